#pragma once
// One figure on stage. A value: it is copied when it moves from lane to lane or into the
// held slot.

#include <cstdint>
#include <string>

namespace quill {

enum class PerformerState : int {
  Entered = 0,      // the newest of its lane; walks and draws as a walker
  Walking = 1,      // walking in the file with someone entered after it
  Approaching = 2,  // the soloist growing on its way to centre stage
  Soloing = 3,      // the soloist dancing alone, with its name beneath it
  Returning = 4,    // the soloist shrinking back into the file
};

// "Entered", "Walking", ... as the trace writes them.
const char* PerformerStateName(PerformerState state);

struct Performer {
  int figure = -1;   // catalogue index; -1 for none
  std::string name;  // the entry's display name, the soloist's caption
  PerformerState state = PerformerState::Entered;
  double position = 0;     // units walked; only a lane's front moves by it
  double fraction = 0;     // growth while approaching, shrinking while returning, 0 to 1
  std::uint32_t mark = 0;  // tick when flagged (approaching) or when it started returning
  double countdown = 0;    // seconds of dance left while soloing
};

}  // namespace quill
