// Any bytes through the stick reader: no crash, no out-of-range access, no unbounded work.

#include <cstddef>
#include <cstdint>
#include <string>

#include "body/body.h"
#include "body/error_report.h"
#include "body/random.h"
#include "body/stick_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // NUL added by c_str()
  quill::RandomGenerator random;
  quill::Body body;
  std::string message;
  const bool ok = quill::ReadStickText(text.c_str(), body, message, random);
  // What a successful read leaves must hold the invariants every later step relies on.
  if (ok) {
    if (body.nlimbs < 1 || static_cast<int>(body.limbs.size()) != body.nlimbs) __builtin_trap();
    for (const quill::Limb& limb : body.limbs) {
      if (limb.root < 0 || limb.root >= body.nlimbs) __builtin_trap();
    }
    for (const quill::Shape& shape : body.shapes) {
      for (const quill::ShapePoint& point : shape.points) {
        if (point.limb < 0 || point.limb >= body.nlimbs) __builtin_trap();
      }
    }
  }
  if (message.size() > 999) __builtin_trap();
  return 0;
}
