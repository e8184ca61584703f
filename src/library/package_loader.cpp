#include "library/package_loader.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>

#include "body/figure_budget.h"
#include "body/name_resolution.h"
#include "body/number_scan.h"
#include "body/stick_reader.h"
#include "draw/drawing_budget.h"
#include "draw/figure_images.h"
#include "library/memory_archive.h"
#include "names/file_names.h"
#include "platform/regular_file.h"

namespace quill {

namespace {

constexpr std::size_t kShortestFigure = 10;
constexpr std::size_t kVersionScanLimit = 1000;
constexpr double kTextVersion = 3.4;
constexpr double kNewestPlainVersion = 3.6;
constexpr char kZipSignature[] = "PK\x03\x04";

// A message that names a file ends with its path after a colon, so that the path reads apart
// from the words whatever it holds. Cut to what the message buffer holds.
std::string WithPath(const char* text, const std::string& path) {
  std::string message = std::string(text) + ": " + path;
  if (message.size() >= kStickMessageSize) message.resize(kStickMessageSize - 1);
  return message;
}

std::string WithNumber(const char* format, int number) {
  char text[kStickMessageSize];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The version of a plain stick text, from a "version=" line within its first 1000 bytes.
double TextVersion(const std::string& data) {
  static constexpr std::string_view kVersionLine = "\nversion=";
  std::size_t end = std::min(data.size() - kShortestFigure, kVersionScanLimit);
  for (std::size_t at = 0; at < end; ++at) {
    if (data.compare(at, kVersionLine.size(), kVersionLine) != 0) continue;
    const char* value = data.c_str() + at + kVersionLine.size();
    while (*value == ' ') ++value;
    double version = kTextVersion;
    if (*value != '\0') ScanFormat(value, "%lg", {&version});
    return version;
  }
  return kTextVersion;
}

// A figure that reads but would cost too much to draw every frame fails as well.
bool ReadText(const char* text, std::unique_ptr<Body>& body, std::string& message,
              RandomGenerator& random) {
  if (!body) body = std::make_unique<Body>();
  return ReadStickText(text, *body, message, random) && WithinDrawingBudget(*body, message);
}

bool IsImageMember(const std::string& lowerName) {
  std::string_view extension = Extension(lowerName);
  return extension == ".bmp" || extension == ".jpg" || extension == ".jpeg";
}

// Reads the members of a package into a new Body. The extraction budget and the pixel budget
// bound what one package can make the loader hold, however many members it has.
class PackageReader {
 public:
  PackageReader(const FigureServices& services, RandomGenerator& random, std::string& message)
      : services_(services), random_(random), message_(message) {}

  bool Read(const std::string& data, Body& body) {
    MemoryArchive archive(data);
    if (!archive.IsOpen()) {
      message_ = archive.Problem();
      return false;
    }
    std::uint64_t count = archive.ItemCount();
    for (std::uint64_t i = 0; i < count; ++i) {
      ArchiveItem item;
      if ((i > 0 && !archive.NextItem()) || !archive.CurrentItem(item)) {
        message_ = "Figure package is damaged: its directory ends early";
        return false;
      }
      if (item.nameTooLong) continue;
      std::string lowerName = LowerCase(item.name);
      if (lowerName == "mainstick.txt") {
        if (!ReadMainStick(archive, item, body)) return false;
      } else if (IsImageMember(lowerName)) {
        if (!ReadImage(archive, item, body)) return false;
      }
    }
    return true;
  }

 private:
  bool Claim(std::uint64_t size) {
    if (size > kMaxMemberSize || size > kMaxPackageExtracted - extracted_) return false;
    extracted_ += size;
    return true;
  }

  bool ReadMainStick(MemoryArchive& archive, const ArchiveItem& item, Body& body) {
    if (!Claim(item.size)) {
      message_ = "Figure package's mainstick.txt is too large";
      return false;
    }
    std::string text(item.size, '\0');
    if (!archive.Extract(text.data(), item.size, message_)) return false;
    return ReadStickText(text.c_str(), body, message_, random_);
  }

  // An image that cannot be extracted or decoded stays in the list without a picture, so the
  // names that refer to it still resolve. One more image than a figure may hold, or pixels
  // beyond its budget as the header claims them, fail the figure before anything is decoded.
  bool ReadImage(MemoryArchive& archive, const ArchiveItem& item, Body& body) {
    if (body.bitmaps.size() == static_cast<std::size_t>(kMaxFigureImages)) {
      message_ = WithNumber("Figure package has too many images: more than %i", kMaxFigureImages);
      return false;
    }
    FigureBitmap& bitmap = body.bitmaps.emplace_back();
    bitmap.name = WithoutExtension(item.name);
    if (!Claim(item.size)) return true;
    bitmap.raw.resize(item.size);
    std::string ignored;
    if (archive.Extract(bitmap.raw.data(), item.size, ignored)) {
      if (ClaimedPixels(bitmap) > kMaxFigurePixels - pixels_) {
        message_ = WithNumber("Figure package's images are too large: more than %i pixels in all",
                              static_cast<int>(kMaxFigurePixels));
        return false;
      }
      DecodeFigureBitmap(bitmap, services_.bitmaps, services_.jpeg);
    }
    pixels_ += static_cast<std::int64_t>(bitmap.width) * bitmap.height;
    bitmap.raw = {};
    return true;
  }

  const FigureServices& services_;
  RandomGenerator& random_;
  std::string& message_;
  std::uint64_t extracted_ = 0;
  std::int64_t pixels_ = 0;
};

bool ParsePackage(const std::string& data, std::unique_ptr<Body>& body, std::string& message,
                  const FigureServices& services, RandomGenerator& random) {
  auto package = std::make_unique<Body>();
  if (!PackageReader(services, random, message).Read(data, *package)) return false;
  // Names are resolved only now, so members may come in any order.
  ResolveBitmapNames(*package);
  ResolveEffectNames(*package);
  if (!WithinDrawingBudget(*package, message)) return false;
  body = std::move(package);
  return true;
}

}  // namespace

bool ParseFigureData(const std::string& data, std::unique_ptr<Body>& body, std::string& message,
                     const FigureServices& services, RandomGenerator& random) {
  // The parade never shows these; a figure author checking files needs them.
  if (data.size() <= kShortestFigure) {
    message = "File is too short to be a figure";
    return false;
  }
  if (data.compare(0, 4, kZipSignature) == 0)
    return ParsePackage(data, body, message, services, random);
  if (data.compare(0, 4, "nlim") != 0) {
    message = "File is not a figure: it neither starts with nlimbs= nor is a zip package";
    return false;
  }
  const double version = TextVersion(data);
  if (!(version > kNewestPlainVersion)) return ReadText(data.c_str(), body, message, random);
  // Newer stick text is read only from inside a package; plain text is no archive, so this
  // fails, and the author is told why rather than that an archive did not open.
  if (ParsePackage(data, body, message, services, random)) return true;
  char text[kStickMessageSize];
  std::snprintf(text, sizeof text,
                "Stick file of version %g is not read: plain stick files are read up to version "
                "3.6, newer ones only inside a figure package",
                version);
  message = text;
  return false;
}

namespace {

bool ReadFigureFile(const std::string& path, std::unique_ptr<Body>& body, std::string& message,
                    const FigureServices& services, RandomGenerator& random) {
  // A device name is never opened: on Windows it names the device, wherever the file lies.
  if (IsDeviceName(NameOf(path))) {
    message = WithPath("File name is reserved for a device", path);
    return false;
  }
  std::string data;
  switch (ReadRegularFile(path, kMaxFigureFileSize, data)) {
    case FileReadResult::ok:
      break;
    case FileReadResult::cannotOpen:
      message = WithPath("Unable to open file", path);
      return false;
    case FileReadResult::notRegular:
      message = WithPath("File is not a regular file", path);
      return false;
    case FileReadResult::tooLarge:
      message = WithPath("File is too large", path);
      return false;
    case FileReadResult::cannotRead:
      message = WithPath("Unable to read file", path);
      return false;
  }
  if (data.empty()) {
    message = WithPath("File is empty", path);
    return false;
  }
  return ParseFigureData(data, body, message, services, random);
}

bool LoadFigureFrom(std::unique_ptr<Body>& body, const std::string& path, std::string& message,
                    const FigureServices& services, RandomGenerator& random) {
  if (path.empty()) {
    message = "No figure path";
    return false;
  }
  if (path[0] != '*') return ReadFigureFile(path, body, message, services, random);
  int id = 0;
  const char* digits = path.c_str() + 1;
  const char* end = path.c_str() + path.size();
  auto [stop, error] = std::from_chars(digits, end, id);
  std::string text;
  if (error != std::errc() || stop != end || !services.builtins.Text(id, text)) {
    message = WithPath("No built-in figure", path);
    return false;
  }
  return ReadText(text.c_str(), body, message, random);
}

// Within its budget a figure still needs memory that a long-running 32-bit process may not
// have: then that figure fails, and whatever it had built is released.
template <class Load>
bool FailingWithoutMemory(const std::string& path, std::string& message, Load load) {
  try {
    return load();
  } catch (const std::bad_alloc&) {
    message = WithPath("Not enough memory to load", path);
    return false;
  }
}

}  // namespace

bool LoadFigureFile(const std::string& path, std::unique_ptr<Body>& body, std::string& message,
                    const FigureServices& services, RandomGenerator& random) {
  return FailingWithoutMemory(
      path, message, [&] { return ReadFigureFile(path, body, message, services, random); });
}

bool LoadFigure(std::unique_ptr<Body>& body, const std::string& path, std::string& message,
                const FigureServices& services, RandomGenerator& random) {
  return FailingWithoutMemory(
      path, message, [&] { return LoadFigureFrom(body, path, message, services, random); });
}

}  // namespace quill
