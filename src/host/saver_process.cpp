#include "host/saver_process.h"

namespace quill {

SaverProcess gSaverProcess;

}  // namespace quill
