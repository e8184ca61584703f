// Any bytes through the colour-specification and effect-line parsers.

#include <cstddef>
#include <cstdint>
#include <string>

#include "body/body.h"
#include "body/colour_spec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  quill::ColourSpec colour;
  quill::ParseColourSpec(colour, text);
  quill::Effect effect;
  quill::ParseEffect(effect, text);
  // ParseEffect appends a duration with every keyframe, and its early returns leave both lists
  // empty, so unequal lengths show that this pairing was broken.
  if (effect.keyframes.size() != effect.durations.size()) __builtin_trap();
  quill::DecodeName(text);
  return 0;
}
