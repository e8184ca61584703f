#pragma once
// Reading a whole file that must be a file on disk. Figure files come from strangers, and a
// name in a figure folder may be a pipe or a device (or be swapped for one after the folder
// was listed): opening or reading such a thing can wait for ever on the one thread that also
// answers the keyboard. So the file is opened without waiting, and the opened handle itself
// must be a regular file before a byte is read.

#include <cstddef>
#include <string>

namespace quill {

enum class FileReadResult { ok, cannotOpen, notRegular, tooLarge, cannotRead };

// Reads the file at path into bytes; tooLarge when it holds more than limit bytes (then
// nothing is read when its size says so at once, and no more than limit + 1 bytes when it
// grows while it is read). Each platform build supplies its own.
FileReadResult ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes);

}  // namespace quill
