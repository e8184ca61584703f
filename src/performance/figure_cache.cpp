/*
 * Lends catalogue figures to performers: choosing one loads its body into the entry, using and
 * releasing keep a count per index, and released indices pass through a queue before a body is
 * dropped. Choosing counts nothing, so the caller must follow it with a use. Dropping a body does
 * not mark the entry failed, so a later choice loads it again.
 */
#include "performance/figure_cache.h"

#include <memory>
#include <string>

#include "body/random.h"
#include "library/catalogue.h"
#include "performance/stage.h"
#include "platform/debug_log.h"

namespace quill {
namespace {

bool InCatalogue(const Catalogue& catalogue, int index) {
  return index >= 0 && index < static_cast<int>(catalogue.entries.size());
}

// The counts follow the catalogue when it has been built again with more entries.
void FitUseCounts(Parade& parade) {
  Stage& stage = parade.stage;
  if (stage.useCounts.empty()) stage.total = 0;
  // The counts only grow here, so those already held for earlier indices survive.
  if (stage.useCounts.size() < parade.catalogue.entries.size())
    stage.useCounts.resize(parade.catalogue.entries.size(), 0);
}

bool Load(Parade& parade, CatalogueEntry& entry) {
  if (!parade.figures) return false;
  auto body = std::make_unique<Body>();
  std::string message;  // a failure is only marked, never shown
  if (!LoadFigure(body, entry.path, message, *parade.figures, parade.random)) return false;
  entry.body = std::move(body);
  return true;
}

}  // namespace

Performer ChooseFigure(Parade& parade) {
  Performer performer;
  Catalogue& catalogue = parade.catalogue;
  const int n = static_cast<int>(catalogue.entries.size());
  int usable = 0;
  for (const CatalogueEntry& entry : catalogue.entries) usable += entry.failed ? 0 : 1;
  // Each pass either picks a failed entry again or settles one, so this ends once the
  // catalogue has nothing left that loads.
  while (usable > 0) {
    int index;
    if (catalogue.leadIndex >= 0 && catalogue.leadIndex < n) {
      index = catalogue.leadIndex;
      // Cleared as it is taken, so the lead is tried once, even when its figure then fails to
      // load.
      catalogue.leadIndex = -1;
    } else {
      // n cannot be zero here, since usable is above zero only when there are entries.
      index = parade.random.Next() % n;
    }
    CatalogueEntry& entry = catalogue.entries[index];
    if (entry.failed) continue;
    if (!entry.body && !Load(parade, entry)) {
      entry.failed = true;
      --usable;
      continue;
    }
    performer.figure = index;
    performer.name = entry.name;
    break;
  }
  return performer;
}

void UseFigure(Parade& parade, int index) {
  FitUseCounts(parade);
  if (!InCatalogue(parade.catalogue, index)) return;
  ++parade.stage.useCounts[index];
  ++parade.stage.total;
}

void ReleaseFigure(Parade& parade, int index) {
  Stage& stage = parade.stage;
  FitUseCounts(parade);
  if (!InCatalogue(parade.catalogue, index)) return;
  CatalogueEntry& entry = parade.catalogue.entries[index];
  // A release without a matching use stops here, before the counts drop or the queue grows.
  if (stage.useCounts[index] == 0) {
    DebugLog(("*ERR* tried to pop nonexistent " + entry.name).c_str());
    return;
  }
  --stage.useCounts[index];
  --stage.total;
  stage.releasedQueue.Push(index);
  while (stage.releasedQueue.Size() > ReleasedQueue::kKept) {
    const int oldest = stage.releasedQueue.Pop();
    // A figure taken up again while queued has a count above zero and keeps its body; its next
    // release queues it anew.
    if (InCatalogue(parade.catalogue, oldest) && stage.useCounts[oldest] == 0)
      parade.catalogue.entries[oldest].body.reset();
  }
}

}  // namespace quill
