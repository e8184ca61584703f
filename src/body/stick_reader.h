#pragma once
// Reads a stick text (key=value lines, format 3.74 and older) into a Body.

#include <cstddef>
#include <string>

#include "body/body.h"
#include "body/random.h"

namespace quill {

// A message is cut to 999 bytes, one less than this.
constexpr std::size_t kStickMessageSize = 1000;
// A value is cut to 1023 bytes, one less than this.
constexpr std::size_t kStickValueSize = 1024;
constexpr int kMaxStickLimbs = 10240;

// Replaces the limbs, shapes and effects of body with those of text (NUL-terminated). True
// when everything was read and the "root" line lists at least one limb; the message is then
// "success!". A failure writes why into message and leaves the body as it was, except for
// the one case of a figure read without roots: false, "success!" and the new figure. A limb
// without a "frac(" starts at a fraction drawn from random.
bool ReadStickText(const char* text, Body& body, std::string& message, RandomGenerator& random);

}  // namespace quill
