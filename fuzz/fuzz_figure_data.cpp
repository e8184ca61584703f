// Any bytes through the figure loader: plain text, packages and their images. No crash, no
// out-of-range access, no allocation beyond the loader's limits.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "body/body.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "figure_services.h"
#include "library/package_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  quill::RandomGenerator random;
  FuzzFigureServices loading;
  auto body = std::make_unique<quill::Body>();
  quill::Body* original = body.get();
  std::string message;
  const bool ok = quill::ParseFigureData(bytes, body, message, loading.services, random);
  // A failure hands nothing over; whatever the loader keeps, it has released its raw bytes.
  if (!body || (!ok && body.get() != original)) __builtin_trap();
  for (const quill::FigureBitmap& bitmap : body->bitmaps)
    if (!bitmap.raw.empty()) __builtin_trap();
  if (message.size() >= quill::kStickMessageSize) __builtin_trap();
  return 0;
}
