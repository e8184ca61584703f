#include "body/random.h"

namespace quill {

RandomGenerator gRandom;

}  // namespace quill
