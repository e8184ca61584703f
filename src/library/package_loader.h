#pragma once
// Turns a catalogue entry into a loaded Body: a built-in figure, a plain stick file, or a
// figure package (a zip archive holding mainstick.txt and the figure's images).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "body/body.h"
#include "body/random.h"
#include "draw/bitmap_maker.h"
#include "draw/jpeg_decoder.h"
#include "platform/builtin_figures.h"

namespace quill {

// Packages come from strangers; nothing they claim is allocated beyond these.
inline constexpr std::size_t kMaxFigureFileSize = 64u << 20;
inline constexpr std::uint64_t kMaxMemberSize = 32u << 20;
// All members extracted from one package together.
inline constexpr std::uint64_t kMaxPackageExtracted = 128u << 20;

// What the loader reads figures through, supplied by the platform.
struct FigureServices {
  BuiltinFigures& builtins;
  BitmapMaker& bitmaps;
  JpegDecoder& jpeg;
};

// Loads the entry's figure: "*" and a resource id for a built-in figure, else a file. For a
// package the loader replaces the caller's Body by a new one; on failure the caller's Body
// stays as it was. The message says why, where there is anything to say. A figure beyond
// what one figure may cost fails, and so does one that memory runs out for. Limbs without a
// starting fraction draw theirs from random.
bool LoadFigure(std::unique_ptr<Body>& body, const std::string& path, std::string& message,
                const FigureServices& services, RandomGenerator& random);
bool LoadFigureFile(const std::string& path, std::unique_ptr<Body>& body, std::string& message,
                    const FigureServices& services, RandomGenerator& random);
// Data longer than 10 bytes starting with "nlim" is stick text (or a package, when its version
// line, within the first 1000 bytes, says above 3.6); with the zip signature it is a package.
bool ParseFigureData(const std::string& data, std::unique_ptr<Body>& body, std::string& message,
                     const FigureServices& services, RandomGenerator& random);

}  // namespace quill
