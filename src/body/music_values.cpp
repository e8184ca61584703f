#include "body/music_values.h"

namespace quill {

MusicValues gMusic;

}  // namespace quill
