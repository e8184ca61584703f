#include "performance/shared_state.h"

#include "body/random.h"
#include "library/catalogue.h"
#include "performance/backstage.h"
#include "platform/debug_log.h"

namespace quill {

SharedState gShared;

void AcquireShared() {
  if (++gShared.referenceCount != 1) return;
  gRandom.Seed(gBackstage.Now().NowMs());
  SharedSetup* setup = gBackstage.setup;
  gShared.tryAudio = setup ? setup->ReadTryAudio() : true;
  DestroyCatalogue(gCatalogue);
  if (setup) setup->BuildCatalogue(gCatalogue);
}

void ReleaseShared() {
  if (gShared.referenceCount == 0) {
    DebugLog("*ERR* shared state released more often than acquired");
    return;
  }
  if (--gShared.referenceCount == 0) DestroyCatalogue(gCatalogue);
}

}  // namespace quill
