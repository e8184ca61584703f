#include "body/pose.h"

#include <cmath>
#include <cstddef>

#include "body/report_sites.h"

namespace quill {
namespace {

// Beyond this a wrapping or bouncing fraction is folded in one step, so a huge step from odd
// figure data cannot keep the folding loops running for ages. The step gives exactly what the
// loops would give with exact arithmetic; fmod is exact, and so is every loop step up to 2^53.
constexpr double kFoldLimit = 16.0;

// An index outside the fourteen values reads as silence.
double ValueAt(const MusicValues& music, long long index) {
  return index >= 0 && index < MusicValues::kCount ? music.values[index] : 0.0;
}

// The value of channels 0 to 3. Limbs hear the balance of channel 2 as right minus left,
// effects as left minus right.
double ChannelValue(const MusicValues& music, int chan, int band, bool cum, bool rightMinusLeft) {
  const long long b = band;
  switch (chan) {
    case 0:
    case 1:
      return ValueAt(music, chan * static_cast<long long>(MusicValues::kBandsPerChannel) + b);
    case 2: {
      double balance =
          ValueAt(music, MusicValues::kRight + b) - ValueAt(music, MusicValues::kLeft + b);
      if (!rightMinusLeft) balance = -balance;
      return cum ? balance * 0.5 : (balance + 1) * 0.5;
    }
    default:
      return ValueAt(music, MusicValues::kLoudness + b);
  }
}

struct Drive {
  bool cum;
  double cumSpeed;
  bool negative;
};

// While f < 0 add 1, then while f > 1 take 1 away: a whole number above 1 ends at 1, one
// below 0 at 0. f must be finite.
double Wrap(double f) {
  if (std::fabs(f) > kFoldLimit) {
    const double part = std::fmod(f, 1.0);
    if (f > 0) return part == 0 ? 1.0 : part;
    return part == 0 ? 0.0 : part + 1.0;
  }
  while (f < 0) f += 1;
  while (f > 1) f -= 1;
  return f;
}

// Only the sign of d counts, and any int may come from the file.
int Turned(int d) { return d > 0 ? -1 : 1; }

// Repeat until neither applies: above 1, f = 2 - f; below 0, f = -f; each time d turns.
// f must be finite: an infinite one would turn between +inf and -inf for ever.
void Bounce(double& f, int& d) {
  if (std::fabs(f) > kFoldLimit) {
    // Mirrored up once when below 0, then f in (k, k + 1] ends after k turns at f - k for an
    // even k and k + 1 - f for an odd one; with fmod by 2 that reads off the remainder.
    bool odd = false;
    if (f < 0) {
      f = -f;
      odd = true;
    }
    const double part = std::fmod(f, 2.0);
    bool oddTurns;
    if (part == 0) {
      f = 0;
      oddTurns = true;
    } else if (part <= 1) {
      f = part;
      oddTurns = false;
    } else {
      f = 2 - part;
      oddTurns = true;
    }
    // Every step turned d at least once, which leaves it 1 or -1.
    d = (odd != oddTurns) ? Turned(d) : -Turned(d);
    return;
  }
  for (;;) {
    if (f > 1) {
      f = 2 - f;
    } else if (f < 0) {
      f = -f;
    } else {
      return;
    }
    d = Turned(d);
  }
}

// The one rule by which limbs and effect colours move their fraction f with direction d.
void MoveFraction(double v, const Drive& drive, double dt, double& f, int& d) {
  if (!drive.cum) {
    f = drive.negative ? 1 - v : v;
  } else {
    double sign = drive.negative ? -1 : 1;
    if (d < 0) sign = -sign;
    // A negative speed is a constant speed that ignores the music.
    const double rate = drive.cumSpeed < 0 ? -(drive.cumSpeed * dt) : v * drive.cumSpeed * dt;
    f = f + rate * sign * 0.01;
    // A step that overflows (a speed near the largest double, a long pause), or a fraction or
    // speed that is not a number, leaves nothing to fold: such a fraction becomes 0 below and
    // keeps its direction.
    if (std::isfinite(f)) {
      if (d == 0) {
        f = Wrap(f);
      } else {
        Bounce(f, d);
      }
    }
  }
  if (!std::isfinite(f)) f = 0;
}

const Effect* EffectOf(const Body& body, const ColourSpec& cs) {
  if (cs.kind != ctEffect || cs.effectIndex < 0 ||
      static_cast<std::size_t>(cs.effectIndex) >= body.effects.size()) {
    return nullptr;
  }
  return &body.effects[cs.effectIndex];
}

Colour Blend(Colour from, Colour to, double r) {
  int component[3];
  for (int c = 0; c < 3; ++c) {
    const int a = (from >> (8 * c)) & 0xFF;
    const int b = (to >> (8 * c)) & 0xFF;
    component[c] = static_cast<int>(r * b + (1 - r) * a);
  }
  return MakeColour(component[0], component[1], component[2]);
}

}  // namespace

void UpdateFractions(Body& body, const MusicValues& music, double dt) {
  for (Limb& limb : body.limbs) {
    if (limb.chan >= 4) continue;  // not driven by the music: frac stays as read
    const double v =
        limb.chan < 0 ? 0.0 : ChannelValue(music, limb.chan, limb.band, limb.cum, true);
    MoveFraction(v, {limb.cum, limb.cumSpeed, limb.negative}, dt, limb.frac, limb.cumDir);
  }
  for (Limb& limb : body.limbs) UpdateEffectFraction(body, music, dt, limb.col);
  for (Shape& shape : body.shapes) {
    UpdateEffectFraction(body, music, dt, shape.brushColour);
    UpdateEffectFraction(body, music, dt, shape.lineColour);
  }
}

void UpdateEffectFraction(const Body& body, const MusicValues& music, double dt, ColourSpec& cs) {
  const Effect* effect = EffectOf(body, cs);
  if (!effect) return;
  double v = 0;
  if (effect->chan >= 0 && effect->chan <= 3) {
    v = ChannelValue(music, effect->chan, effect->band, effect->cum, false);
  } else {
    ReportError(kUnknownEffectChannel, "unknown effect chan");
  }
  MoveFraction(v, {effect->cum, effect->cumSpeed, effect->negative}, dt, cs.effectFrac,
               cs.effectDir);
}

void EvaluateColours(Body& body) {
  for (Limb& limb : body.limbs) EvaluateColour(body, limb.col);
  for (Shape& shape : body.shapes) {
    if (shape.isLimbs) continue;
    EvaluateColour(body, shape.brushColour);
    EvaluateColour(body, shape.lineColour);
  }
}

void EvaluateColour(const Body& body, ColourSpec& cs) {
  cs.shownKind = cs.kind;
  if (cs.kind != ctEffect) return;
  const Effect* effect = EffectOf(body, cs);
  const KeyframeSpan span = effect ? FindKeyframe(*effect, cs.effectFrac) : KeyframeSpan{};
  if (span.index < 0) {
    cs.shownKind = ctNone;
    return;
  }
  const std::size_t count = effect->keyframes.size();
  const ColourSpec& key = effect->keyframes[span.index];
  cs.shownKind = key.kind;
  switch (key.kind) {
    case ctNone:
      return;
    case ctRGB: {
      cs.rgb = key.rgb;
      const ColourSpec& next = effect->keyframes[(span.index + 1) % count];
      const double length = span.end - span.start;
      // A span of no length has no point between its ends: show the keyframe unblended.
      if (cs.fade && next.kind == ctRGB && length > 0) {
        const double r = (cs.effectFrac - span.start) / length;
        if (std::isfinite(r)) cs.rgb = Blend(key.rgb, next.rgb, std::fmin(std::fmax(r, 0.0), 1.0));
      }
      return;
    }
    case ctBitmap:
      cs.bitmapIndex = key.bitmapIndex;
      return;
    default:
      ReportError(kUnknownColourKind, "unknown color");
      return;
  }
}

KeyframeSpan FindKeyframe(const Effect& effect, double f) {
  const int count = static_cast<int>(effect.keyframes.size());
  if (count == 0) return {};
  const auto duration = [&effect](int i) {
    return static_cast<std::size_t>(i) < effect.durations.size() ? effect.durations[i] : 0.0;
  };
  double acc = 0;
  int i = 0;
  while (i < count - 1 && acc + duration(i) <= f) {
    acc += duration(i);
    ++i;
  }
  return {i, acc, i == count - 1 ? 1.0 : acc + duration(i)};
}

}  // namespace quill
