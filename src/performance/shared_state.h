#pragma once
// The state that saver windows and configuration pages share and count: the catalogue and
// the listening flag, built by the first holder and destroyed by the last.

namespace quill {

struct SharedState {
  int referenceCount = 0;
  bool tryAudio = true;  // listen to the sound card
};

// The process's one shared state. Tests replace it with a fresh value.
extern SharedState gShared;

// The first acquisition seeds the random generator with the tick count, reads "TryAudio"
// and builds the catalogue through gBackstage.setup.
void AcquireShared();
// The last release destroys the catalogue and every loaded figure. The parade's stage stays.
// A release without an acquisition does nothing.
void ReleaseShared();

}  // namespace quill
