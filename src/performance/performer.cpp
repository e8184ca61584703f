/*
 * Turns a state into its trace word; a value outside the five enumerators, such as 7 cast to the
 * type, falls through to "Unknown".
 */
#include "performance/performer.h"

namespace quill {

const char* PerformerStateName(PerformerState state) {
  switch (state) {
    case PerformerState::Entered:
      return "Entered";
    case PerformerState::Walking:
      return "Walking";
    case PerformerState::Approaching:
      return "Approaching";
    case PerformerState::Soloing:
      return "Soloing";
    case PerformerState::Returning:
      return "Returning";
  }
  return "Unknown";
}

}  // namespace quill
