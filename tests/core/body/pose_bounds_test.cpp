// Figures with numbers at the edge of what a double holds: every frame of posing must end, and
// leave every fraction a number from 0 to 1 that the next frame can move on from.

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "body/name_resolution.h"
#include "body/pose_frame.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "pose_fixture.h"

namespace quill {
namespace {

using test::PoseTest;

// A step that never ends would hang the whole run: after the limit the program stops with
// the case's name instead.
void EndsWithin(std::chrono::seconds limit, const std::string& what,
                const std::function<void()>& work) {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread worker([&] {
    work();
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ended.notify_one();
  });
  std::unique_lock<std::mutex> lock(mutex);
  if (!ended.wait_for(lock, limit, [&] { return done; })) {
    std::fprintf(stderr, "posing did not end within %lld s: %s\n",
                 static_cast<long long>(limit.count()), what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  lock.unlock();
  worker.join();
}

// Limb 1 moves by the drive given; limb 2 shows an effect colour with the same drive (its
// name written coded, each letter followed by one more).
std::string FigureText(const std::string& speed, const std::string& frac, int dir) {
  const std::string cum = "cum(1," + speed + ")(" + std::to_string(dir) + ")";
  return "nlimbs=3\nneffects=1\nroot=0\n"
         "limb(0)= line root(0) angabs(0,1) length(1) freq(0,0)\n"
         "limb(1)= line root(0) angabs(0,1) length(1) freq(0,0) frac(" +
         frac + ") " + cum +
         "\n"
         "limb(2)= arc root(1) ang(0,6) length(2) freq(4,0) "
         "unicol(type(ctEffect,ctEffect,ctEffect)effect(0.5,ex))\n"
         "effect(0)=e=freq(0,0,0,1," +
         speed + "," + frac + ")(" + std::to_string(dir) +
         ") rgb(0.5,1,255,0,0) rgb(0.5,1,0,0,255)\n";
}

bool InRange(double f) { return f >= 0 && f <= 1; }
bool IsDirection(int d, int from) { return from == 0 ? d == 0 : (d == 1 || d == -1); }

TEST_F(PoseTest, OddNumbersEndEveryFrameWithTheFractionsInRange) {
  // The first figure is the one that once hung the saver: 1e308 a hundredth of a second
  // overflows at the first frame longer than a hundredth.
  const char* speeds[] = {"1e308", "-1e308", "1e400", "-1e400", "nan", "1e200", "1e-320"};
  const char* fracs[] = {"0.5", "nan", "1e308", "-1e308"};
  const double dts[] = {4.7, 1e200, 1e308, 0};
  for (const char* speed : speeds) {
    for (const char* frac : fracs) {
      for (int dir : {0, 1, -1}) {
        for (const double loudness : {0.0, 0.999}) {
          for (const double dt : dts) {
            const std::string text = FigureText(speed, frac, dir);
            const std::string what =
                text + " with music " + std::to_string(loudness) + " and dt " + std::to_string(dt);
            SCOPED_TRACE(what);
            Body body;
            std::string message;
            RandomGenerator random;
            ASSERT_TRUE(ReadStickText(text.c_str(), body, message, random)) << message;
            ResolveEffectNames(body);
            ASSERT_EQ(body.limbs[2].col.effectIndex, 0);
            MusicValues music;
            for (double& v : music.values) v = loudness;
            LimbWalk walk;
            EndsWithin(std::chrono::seconds(10), what, [&] {
              for (int frame = 0; frame < 4; ++frame) PoseFrame(body, music, dt, walk);
            });
            const ColourSpec& colour = body.limbs[2].col;
            EXPECT_TRUE(InRange(body.limbs[1].frac)) << body.limbs[1].frac;
            EXPECT_TRUE(IsDirection(body.limbs[1].cumDir, dir)) << body.limbs[1].cumDir;
            EXPECT_TRUE(InRange(colour.effectFrac)) << colour.effectFrac;
            EXPECT_TRUE(IsDirection(colour.effectDir, dir)) << colour.effectDir;
            EXPECT_EQ(colour.shownKind, ctRGB);
            for (const Limb& limb : body.limbs) {
              EXPECT_TRUE(std::isfinite(limb.end.x) && std::isfinite(limb.end.y));
              EXPECT_TRUE(std::isfinite(limb.angle) && std::isfinite(limb.baseAngle));
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(reports.empty());
}

// A fraction that cannot be folded starts again from 0 in the direction it had, and moves on
// from there as any fraction does.
TEST_F(PoseTest, OverflowingStepLeavesZeroAndTheDirection) {
  for (int dir : {1, -1}) {
    Body body;
    std::string message;
    RandomGenerator random;
    ASSERT_TRUE(ReadStickText(FigureText("-1e308", "0.5", dir).c_str(), body, message, random));
    ResolveEffectNames(body);
    MusicValues music;
    LimbWalk walk;
    PoseFrame(body, music, 4.7, walk);
    EXPECT_EQ(body.limbs[1].frac, 0) << dir;
    EXPECT_EQ(body.limbs[1].cumDir, dir);
    EXPECT_EQ(body.limbs[2].col.effectFrac, 0) << dir;
    EXPECT_EQ(body.limbs[2].col.effectDir, dir);
  }
}

}  // namespace
}  // namespace quill
