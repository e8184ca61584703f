// Reading stick text: a 10240-limb figure with its lines in the usual order and reversed,
// and the 15-limb example figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "body/body.h"
#include "body/random.h"
#include "body/stick_reader.h"

namespace {

std::vector<std::string> ChainFigureLines(int limbs) {
  std::vector<std::string> lines = {"nlimbs=" + std::to_string(limbs), "nshapes=1", "root=0",
                                    "version=3.74"};
  for (int i = 0; i < limbs; ++i) {
    // Two limbs hang from each earlier one, so 5 and 6 both have root 2, and limb 0 names itself.
    // The depth stays near 13 for 10240 limbs, and a root's line comes before those of its limbs.
    const int root = i == 0 ? 0 : (i - 1) / 2;
    lines.push_back("limb(" + std::to_string(i) + ")= line root(" + std::to_string(root) +
                    ") ang(0.1,0.5) length(0.3) freq(" + std::to_string(i % 4) +
                    ",1) col(255,128,0) thickness(1)");
  }
  lines.push_back("shape(0)= limbs");
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The text is built by the caller, so only the reading is timed, along with making the generator
// and the body. Seeding with 1 on every pass gives each read the same random numbers.
void ReadText(benchmark::State& state, const std::string& text) {
  std::string message;
  for (auto _ : state) {
    quill::RandomGenerator random;
    random.Seed(1);
    quill::Body body;
    const bool ok = quill::ReadStickText(text.c_str(), body, message, random);
    if (!ok) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(body.limbs.data());
  }
  // Passes times text length lets the library report bytes per second, which makes figures of
  // different sizes comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void BM_Read10240LimbsUsualOrder(benchmark::State& state) {
  ReadText(state, Join(ChainFigureLines(10240)));
}

// Here the shape comes first, every limb precedes its root, and the nlimbs line comes last, so the
// reader meets limb 10239 before it is told how many there are.
void BM_Read10240LimbsReversed(benchmark::State& state) {
  std::vector<std::string> lines = ChainFigureLines(10240);
  std::reverse(lines.begin(), lines.end());
  ReadText(state, Join(lines));
}

void BM_ReadExample15Limbs(benchmark::State& state) {
  std::ifstream in(std::string(QUILL_FIXTURES) + "/sticks/example15.stk", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ReadText(state, text.str());
}

}  // namespace

BENCHMARK(BM_Read10240LimbsUsualOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10240LimbsReversed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadExample15Limbs)->Unit(benchmark::kMicrosecond);
