// Any bytes loaded as a figure, then posed and drawn for several frames as the parade would:
// silence, loud music, music that changes every frame, short and long frames, boxes from a
// walker's to a soloist's far beyond the picture. Each frame is drawn as a lane draws it,
// through the bounds tracking, and into a small Cairo picture with the figure's images. Every
// frame must end, leave each moving fraction from 0 to 1, and release every drawing object it
// made.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "body/body.h"
#include "body/kinematics.h"
#include "body/music_values.h"
#include "body/pose_frame.h"
#include "body/random.h"
#include "draw/bounds_tracking_surface.h"
#include "draw/cairo_surface.h"
#include "draw/figure_renderer.h"
#include "draw/null_surface.h"
#include "draw/point_list.h"
#include "figure_services.h"
#include "library/package_loader.h"

namespace {

// Hundredths of a second: a frame at 21 a second, none at all, the 100 ms timer, a pause of
// three seconds and one of a day.
constexpr double kSteps[] = {4.76, 0, 10, 300, 8.64e6};
constexpr int kFrames = 8;
constexpr quill::Rect kBoxes[] = {{0, 0, 1, 1}, {100, 50, 220, 170}, {-480, -300, 1440, 1140}};

void Listen(quill::MusicValues& music, int frame, std::uint32_t seed) {
  for (int i = 0; i < quill::MusicValues::kCount; ++i) {
    double v;
    switch (frame % 4) {
      case 0:
        v = 0;  // silence: a drive by a positive speed does not move
        break;
      case 1:
        v = 0.999;  // as loud as the analysis gives
        break;
      case 2:
        v = (i % 2) ? 0.999 : 0;  // left and right apart, for the balance
        break;
      default:
        seed = seed * 214013 + 2531011;
        v = ((seed >> 16) & 0x7FFF) / 32768.0;
        break;
    }
    music.values[i] = v;
  }
}

bool InRange(double f) { return f >= 0 && f <= 1; }

bool EffectFractionInRange(const quill::Body& body, const quill::ColourSpec& cs) {
  const bool shows = cs.kind == quill::ctEffect && cs.effectIndex >= 0 &&
                     static_cast<std::size_t>(cs.effectIndex) < body.effects.size();
  return !shows || InRange(cs.effectFrac);
}

// Channels 4 and above keep the fraction as read; every other limb and every effect colour
// moves its fraction into 0..1 at each frame.
bool FractionsInRange(const quill::Body& body) {
  for (const quill::Limb& limb : body.limbs) {
    if (limb.chan < 4 && !InRange(limb.frac)) return false;
    if (!EffectFractionInRange(body, limb.col)) return false;
  }
  for (const quill::Shape& shape : body.shapes) {
    if (!EffectFractionInRange(body, shape.brushColour) ||
        !EffectFractionInRange(body, shape.lineColour)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  quill::RandomGenerator random;
  FuzzFigureServices loading;
  auto body = std::make_unique<quill::Body>();
  std::string message;
  if (!quill::ParseFigureData(bytes, body, message, loading.services, random)) return 0;

  std::uint32_t seed = 0;
  for (std::size_t i = 0; i < size; ++i) seed = seed * 31 + data[i];
  quill::MusicValues music;
  quill::LimbWalk walk;
  quill::PointList points;
  quill::NullSurface screen;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 48);
  quill::CairoSurface drawn(picture);
  for (int frame = 0; frame < kFrames; ++frame) {
    Listen(music, frame, seed + frame);
    quill::PoseFrame(*body, music, kSteps[frame % std::size(kSteps)], walk);
    if (!FractionsInRange(*body)) __builtin_trap();
    const quill::Rect& box = kBoxes[frame % std::size(kBoxes)];
    quill::BoundsTrackingSurface tracked(screen, {0, 0, 1024, 768}, quill::Outside::black);
    std::string problem;
    quill::DrawFigure(tracked, box, *body, &problem, points);
    quill::DrawFigure(drawn, box, *body, &problem, points);
    drawn.Flush();
    if (screen.LiveObjects() != 0 || drawn.LiveObjects() != 0 || drawn.FailedDeletes() != 0)
      __builtin_trap();
  }
  cairo_surface_destroy(picture);
  return 0;
}
