#pragma once
// What one figure may cost. Figures come from strangers, and the saver keeps every figure on
// stage and the ten it released last loaded at once, in a 32-bit process with one GUI
// thread: these bounds keep forty such figures well inside its address space and its
// drawing-object quota, keep one load short and keep one frame of the worst figure within the
// music's frame period. Real figures stay far below every one of them.

#include <cstddef>
#include <cstdint>

#include "body/body.h"

namespace quill {

inline constexpr int kMaxFigureShapes = 1024;
inline constexpr int kMaxFigureShapePoints = 16384;  // all shapes together
inline constexpr int kMaxFigureEffects = 1024;
inline constexpr int kMaxFigureKeyframes = 16384;  // all effects together
// The records, names and lists a Body holds, pictures aside.
inline constexpr std::size_t kMaxFigureBytes = 8u << 20;
// A package's images: each costs two drawing objects (picture and mask) and its pixels.
inline constexpr int kMaxFigureImages = 64;
inline constexpr std::int64_t kMaxFigurePixels = 4 << 20;

// The heap a record holds: its own size and what its strings and lists hold beyond it.
std::size_t HeldBytes(const Limb& limb);
std::size_t HeldBytes(const Shape& shape);
std::size_t HeldBytes(const Effect& effect);

}  // namespace quill
