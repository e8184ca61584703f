#include "performance/figure_cache.h"

#include <memory>
#include <string>

#include "body/random.h"
#include "library/catalogue.h"
#include "performance/backstage.h"
#include "performance/stage.h"
#include "platform/debug_log.h"

namespace quill {
namespace {

bool InCatalogue(int index) {
  return index >= 0 && index < static_cast<int>(gCatalogue.entries.size());
}

// The counts follow the catalogue when it has been built again with more entries.
void FitUseCounts() {
  Stage& stage = gStage;
  if (stage.useCounts.empty()) stage.total = 0;
  if (stage.useCounts.size() < gCatalogue.entries.size())
    stage.useCounts.resize(gCatalogue.entries.size(), 0);
}

bool Load(CatalogueEntry& entry) {
  if (!gBackstage.figures) return false;
  auto body = std::make_unique<Body>();
  std::string message;  // a failure is only marked, never shown
  if (!LoadFigure(body, entry.path, message, *gBackstage.figures)) return false;
  entry.body = std::move(body);
  return true;
}

}  // namespace

Performer ChooseFigure() {
  Performer performer;
  Catalogue& catalogue = gCatalogue;
  const int n = static_cast<int>(catalogue.entries.size());
  int usable = 0;
  for (const CatalogueEntry& entry : catalogue.entries) usable += entry.failed ? 0 : 1;
  // Each pass either picks a failed entry again or settles one, so this ends once the
  // catalogue has nothing left that loads.
  while (usable > 0) {
    int index;
    if (catalogue.leadIndex >= 0 && catalogue.leadIndex < n) {
      index = catalogue.leadIndex;
      catalogue.leadIndex = -1;
    } else {
      index = gRandom.Next() % n;
    }
    CatalogueEntry& entry = catalogue.entries[index];
    if (entry.failed) continue;
    if (!entry.body && !Load(entry)) {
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

void UseFigure(int index) {
  FitUseCounts();
  if (!InCatalogue(index)) return;
  ++gStage.useCounts[index];
  ++gStage.total;
}

void ReleaseFigure(int index) {
  Stage& stage = gStage;
  FitUseCounts();
  if (!InCatalogue(index)) return;
  CatalogueEntry& entry = gCatalogue.entries[index];
  if (stage.useCounts[index] == 0) {
    DebugLog(("*ERR* tried to pop nonexistent " + entry.name).c_str());
    return;
  }
  --stage.useCounts[index];
  --stage.total;
  stage.releasedQueue.Push(index);
  while (stage.releasedQueue.Size() > ReleasedQueue::kKept) {
    const int oldest = stage.releasedQueue.Pop();
    if (InCatalogue(oldest) && stage.useCounts[oldest] == 0)
      gCatalogue.entries[oldest].body.reset();
  }
}

}  // namespace quill
