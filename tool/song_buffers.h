#pragma once
// A song in a WAV file heard as the saver hears music: buffers of 1024 8-bit stereo frames at
// 22050 a second, one after another.

#include <cstddef>
#include <string>

#include "audio/capture_converter.h"
#include "wav_file.h"

namespace quill::tool {

// Hands the song's whole buffers to the sink, at most maxBuffers of them: a file in the
// capture's own format byte for byte, as the analyse command reads it; any other PCM file of
// 8 to 32 bits, or of 32-bit floating point, through the capture converter. What is left of a
// buffer at the end is dropped. False, with a message naming the format, when the file is in
// none of these.
bool PlaySong(const WavAudio& wav, std::size_t maxBuffers, BufferSink& sink, std::string& message);

}  // namespace quill::tool
