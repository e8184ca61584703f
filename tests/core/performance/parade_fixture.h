#pragma once
// A fresh parade for each test: a simulated clock, views that record what they are drawn
// with (or draw nothing, for long runs), and a catalogue of the built-in figures that counts
// how often each one is parsed.

#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <string>
#include <vector>

#include "draw/memory_bitmap_maker.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/performer.h"
#include "performance/monitor_view.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "support/recording_surface.h"

namespace quill::test {

// Records one frame at a time: Present keeps the frame's calls and starts the next one.
class RecordingTarget final : public FrameTarget {
 public:
  DrawingSurface& Surface() override { return surface; }
  void Present(const DrawnAreas& areas) override;

  RecordingSurface surface;
  std::vector<SurfaceCall> lastFrame;  // the calls of the frame presented last
  DrawnAreas lastAreas;                // and what of it was copied
  std::vector<std::string> misuses;    // of every frame
  int presents = 0;
};

// The built-in figures, counting the texts read and failing a test that parses a figure
// whose body is still loaded.
class CountingFigures final : public BuiltinFigures {
 public:
  explicit CountingFigures(const Catalogue& catalogue) : catalogue_(catalogue) {}
  bool Text(int id, std::string& text) override;
  bool Name(int id, std::string& name) override { return builtins_.Name(id, name); }

  std::map<int, int> parses;  // by id

 private:
  const Catalogue& catalogue_;
  EmbeddedFigures builtins_;
};

class ParadeTest : public ::testing::Test {
 protected:
  ParadeTest();
  ~ParadeTest() override;

  // A view of the given size for monitor index i (views are added in monitor order).
  MonitorView& AddRecordingView(int width, int height);
  MonitorView& AddNullView(int width, int height);
  // The first `count` built-in figures as the catalogue (all by default); short names
  // ("1001") are copied without allocating.
  void UseBuiltinCatalogue(int count = 99, bool shortNames = false);
  void Frame(std::uint32_t ms);  // advances the clock by ms, then one frame
  void Run(double seconds, double fps);

  // The lanes as (state, position) of each performer, for comparing runs.
  std::string Describe() const;

  SimulatedClock clock;
  Parade parade{clock};
  CountingFigures figures{parade.catalogue};
  MemoryBitmapMaker bitmaps;
  std::unique_ptr<JpegDecoder> jpeg;
  std::unique_ptr<FigureServices> services;
  std::vector<std::unique_ptr<FrameTarget>> targets;
  std::vector<std::unique_ptr<MonitorView>> views;
  std::vector<std::string> debugLines;
};

RecordingTarget& RecordingOf(MonitorView& view);

}  // namespace quill::test
