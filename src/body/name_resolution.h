#pragma once
// The look-ups from the names that a figure's colours use to the indices of its bitmaps and
// effects, which the pose update and the renderer go through.

#include "body/body.h"

namespace quill {

// Sorts the bitmaps by name (byte order) and points the bitmap fills of shapes and effect
// keyframes at them, by name without regard to case; a missing name is reported.
void ResolveBitmapNames(Body& body);

// Points the effect colours of shapes and limbs at their effects, by name without regard to
// case, and starts each such colour where its effect starts; a missing name is reported.
void ResolveEffectNames(Body& body);

}  // namespace quill
