/*
 * Counts the holders of the parade's shared state: the step from 0 to 1 builds it, the step back
 * to 0 destroys the catalogue.
 */
#include "performance/shared_state.h"

#include "library/catalogue.h"
#include "performance/parade.h"
#include "platform/debug_log.h"

namespace quill {

void AcquireShared(Parade& parade) {
  if (++parade.shared.referenceCount != 1) return;
  parade.random.Seed(parade.clock.NowMs());
  SharedSetup* setup = parade.setup;
  parade.shared.tryAudio = setup ? setup->ReadTryAudio() : true;
  DestroyCatalogue(parade.catalogue);
  if (setup) setup->FillCatalogue(parade.catalogue);
}

void ReleaseShared(Parade& parade) {
  // Going to -1 here would make the next acquisition reach 0, not 1, and build nothing.
  if (parade.shared.referenceCount == 0) {
    DebugLog("*ERR* shared state released more often than acquired");
    return;
  }
  if (--parade.shared.referenceCount == 0) DestroyCatalogue(parade.catalogue);
}

}  // namespace quill
