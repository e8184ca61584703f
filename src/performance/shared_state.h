#pragma once
// The state that saver windows and configuration pages share and count: the catalogue and
// the listening flag, built by the first holder and destroyed by the last.

namespace quill {

struct Catalogue;
struct Parade;

// How the first AcquireShared builds the shared state.
class SharedSetup {
 public:
  virtual ~SharedSetup() = default;
  // The saver's "TryAudio" setting, true when it is missing.
  virtual bool ReadTryAudio() = 0;
  // Fills the catalogue from the figure folder, or with the built-in figures.
  virtual void FillCatalogue(Catalogue& catalogue) = 0;
};

struct SharedState {
  int referenceCount = 0;
  bool tryAudio = true;  // listen to the sound card
};

// The first acquisition seeds the random generator with the tick count, reads "TryAudio"
// and builds the parade's catalogue through its setup.
void AcquireShared(Parade& parade);
// The last release destroys the catalogue and every loaded figure. The parade's stage stays.
// A release without an acquisition does nothing.
void ReleaseShared(Parade& parade);

}  // namespace quill
