#pragma once
// Brings a figure up to date with the music each frame: first the fractions of its limbs and
// effect colours move, then every colour is resolved into what is shown this frame.

#include "body/body.h"
#include "body/music_values.h"

namespace quill {

// Moves every limb's frac, then the effect fraction of every limb colour, then of every
// shape's brush and line colour. dt is the time since the previous frame in hundredths of a
// second. A fraction that would come out infinite or NaN becomes 0, and its direction stays.
void UpdateFractions(Body& body, const MusicValues& music, double dt);

// Moves cs.effectFrac (and cs.effectDir) by the drive of its effect. Does nothing unless cs
// is a ctEffect colour whose effectIndex names one of the body's effects.
void UpdateEffectFraction(const Body& body, const MusicValues& music, double dt, ColourSpec& cs);

// Resolves every limb colour, then the brush and line colour of every shape but the "limbs"
// pseudo-shape.
void EvaluateColours(Body& body);

// Sets cs.shownKind and, for an effect, the rgb or bitmapIndex of its current keyframe,
// blended toward the next keyframe when cs fades. An effect that cannot be shown (not found,
// or without keyframes) shows nothing: shownKind ctNone.
void EvaluateColour(const Body& body, ColourSpec& cs);

struct KeyframeSpan {
  int index = -1;  // -1 when the effect has no keyframes
  double start = 0;
  double end = 1;
};

// The keyframe that holds fraction f, with the span it covers; the last keyframe runs to 1.
// A keyframe without a duration counts as spanning 0.
KeyframeSpan FindKeyframe(const Effect& effect, double f);

}  // namespace quill
