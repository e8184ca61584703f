// One pose step of a 91-limb figure, as the parade runs it for every performer in every
// frame: the fractions move with the music, the colours resolve, the joints are placed.
// Also each of the three on its own.

#include <benchmark/benchmark.h>

#include "body/body.h"
#include "body/kinematics.h"
#include "body/music_values.h"
#include "body/pose.h"
#include "body/pose_frame.h"

namespace {

using namespace quill;

constexpr int kLimbs = 91;
constexpr int kChains = 6;  // two arms, two legs, a tail and a neck, each 15 limbs long

ColourSpec Rgb(int red, int green, int blue) {
  ColourSpec cs;
  cs.kind = ctRGB;
  cs.rgb = MakeColour(red, green, blue);
  return cs;
}

ColourSpec UsesEffect(int index, double frac) {
  ColourSpec cs;
  cs.kind = ctEffect;
  cs.effectIndex = index;
  cs.effectFrac = frac;
  cs.fade = true;
  return cs;
}

Effect MakeEffect(int chan, int band, bool cum, int keyframes) {
  Effect effect;
  effect.name = cum ? "pulse" : "glow";
  effect.chan = chan;
  effect.band = band;
  effect.cum = cum;
  effect.cumSpeed = 1.5;
  for (int k = 0; k < keyframes; ++k) {
    effect.keyframes.push_back(Rgb(60 * k, 255 - 60 * k, 128));
    effect.durations.push_back(1.0 / keyframes);
  }
  return effect;
}

// Limb 0 carries six chains of 15; along a chain the kinds, channels and drives vary as they
// do in drawn figures: mostly relative lines and arcs, some springs and circles, a quarter
// cumulative (some bouncing, some at constant speed), a few fixed.
void BuildDancer(Body& body) {
  ResetBody(body);
  const LimbKind kinds[] = {LimbKind::line,   LimbKind::arc,  LimbKind::line,
                            LimbKind::spring, LimbKind::line, LimbKind::circle};
  for (int i = 1; i < kLimbs; ++i) {
    const int along = (i - 1) / kChains;
    Limb limb;
    limb.root = along == 0 ? 0 : i - kChains;
    limb.kind = kinds[i % 6];
    limb.chan = i % 5;
    limb.band = limb.chan == 3 ? i % 2 : i % 6;
    limb.relative = along > 0;
    limb.a0 = along == 0 ? 6.2831853 * i / kChains : 0.3 - 0.05 * (i % 7);
    limb.a1 = 0.8 - 0.2 * (i % 5);
    limb.a2 = 0.1 * (i % 3);
    limb.length = 0.4 + 0.05 * (i % 4);
    limb.lmin = 0.2;
    limb.frac = 0.1 * (i % 10);
    if (i % 4 == 0) {
      limb.cum = true;
      limb.cumSpeed = i % 12 == 0 ? -0.8 : 1.2;
      limb.cumDir = i % 8 == 0 ? 1 : 0;
    }
    limb.negative = i % 7 == 0;
    limb.anchor = along == 14 && i % kChains < 2 ? 3 : 0;
    limb.col = i % 10 == 0 ? UsesEffect(i % 20 == 0 ? 0 : 1, 0.05 * (i % 20)) : Rgb(i, 2 * i, 200);
    limb.thickness = 1 + i % 3;
    body.limbs.push_back(limb);
  }
  body.nlimbs = kLimbs;
  BuildChildList(body);
  body.effects = {MakeEffect(0, 1, false, 4), MakeEffect(3, 0, true, 3)};
  for (int s = 0; s < 3; ++s) {
    Shape shape;
    for (int p = 0; p < 5; ++p) shape.points.push_back({1 + s + kChains * p, false});
    shape.lineColour = Rgb(255, 255, 255);
    shape.lineThickness = 1;
    shape.brushColour = UsesEffect(s % 2, 0.3 * s);
    body.shapes.push_back(shape);
  }
}

// Music that changes a little every frame, as heard music does.
void NextMusic(MusicValues& music, int frame) {
  for (int v = 0; v < MusicValues::kCount; ++v)
    music.values[v] = ((frame * 7 + v * 13) % 97) / 97.0;
}

constexpr double kFrameDt = 4.64;  // 1024 frames at 22050 per second, in hundredths

void PoseStep(Body& body, const MusicValues& music, LimbWalk& walk) {
  PoseFrame(body, music, kFrameDt, walk);
}

void Fractions(Body& body, const MusicValues& music, LimbWalk&) {
  UpdateFractions(body, music, kFrameDt);
}
void Colours(Body& body, const MusicValues&, LimbWalk&) { EvaluateColours(body); }
void Joints(Body& body, const MusicValues&, LimbWalk& walk) { PlaceJoints(body, walk); }

void TimeSteps(benchmark::State& state, void (*steps)(Body&, const MusicValues&, LimbWalk&)) {
  Body body;
  BuildDancer(body);
  MusicValues music;
  LimbWalk walk;
  int frame = 0;
  for (auto _ : state) {
    NextMusic(music, frame++);
    steps(body, music, walk);
    benchmark::DoNotOptimize(body.anchorOffset);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(TimeSteps, PoseStep, PoseStep);
BENCHMARK_CAPTURE(TimeSteps, UpdateFractions, Fractions);
BENCHMARK_CAPTURE(TimeSteps, EvaluateColours, Colours);
BENCHMARK_CAPTURE(TimeSteps, PlaceJoints, Joints);

}  // namespace
