#include "performance/backstage.h"

namespace quill {

Backstage gBackstage;

}  // namespace quill
