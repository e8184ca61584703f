// Building the catalogue of a large figure tree, loading the built-in figures, and loading a
// package of 1 MiB with ten images.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "body/error_report.h"
#include "draw/memory_bitmap_maker.h"
#include "library/catalogue_scan.h"
#include "library/package_loader.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// 10000 stick files in 500 folders: 25 categories of 20 folders of 20 files each.
class FigureTree {
 public:
  // The random suffix gives each run its own tree in the temporary folder, so the destructor can
  // delete everything under root_.
  FigureTree()
      : root_(fs::temp_directory_path() /
              ("quill-bench-" + std::to_string(std::random_device()()))) {
    for (int category = 0; category < 25; ++category)
      for (int folder = 0; folder < 20; ++folder) {
        fs::path dir =
            root_ / ("Category " + std::to_string(category)) / ("Set " + std::to_string(folder));
        fs::create_directories(dir);
        // Each temporary stream creates an empty file and closes it at the end of the statement,
        // so the tree has names to list but no figure text.
        for (int file = 0; file < 20; ++file)
          std::ofstream(dir / ("Figure " + std::to_string(file) + ".stk"));
      }
  }
  ~FigureTree() { fs::remove_all(root_); }
  std::string Dir() const { return root_.string() + "/"; }

 private:
  fs::path root_;
};

// The tree is built before the loop, so only the listing is timed. The count is checked afterwards
// against 25 x 20 x 20 = 10000, so a listing that misses folders cannot pass as a fast one.
void BM_ScanFigureFolder(benchmark::State& state) {
  FigureTree tree;
  PortableFolderLister lister;
  std::size_t count = 0;
  for (auto _ : state) {
    count = ScanFigureFolder(tree.Dir(), lister).size();
    benchmark::DoNotOptimize(count);
  }
  if (count != 10000) state.SkipWithError("the tree did not list 10000 figures");
  state.counters["figures"] = static_cast<double>(count);
}
BENCHMARK(BM_ScanFigureFolder)->Unit(benchmark::kMillisecond);

struct Services {
  EmbeddedFigures builtins;
  MemoryBitmapMaker maker;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  // Built from the three members above it. Members are initialised in the order they are declared,
  // so this one must stay below them, and jpeg must not be null here.
  FigureServices figures{builtins, maker, *jpeg};
  RandomGenerator random;
};

void BM_LoadBuiltinFigure(benchmark::State& state) {
  Services services;
  // A star and a number name a built-in figure instead of a file: Arg(1001) gives "*1001".
  std::string path = "*" + std::to_string(state.range(0));
  for (auto _ : state) {
    // A new body for each pass keeps one load from starting with what the last one left; making
    // and destroying it is part of the time measured.
    auto body = std::make_unique<Body>();
    std::string message;
    if (!LoadFigure(body, path, message, services.figures, services.random))
      state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_LoadBuiltinFigure)->Arg(1001)->Arg(1002)->Arg(1003)->Unit(benchmark::kMicrosecond);

// A 24-bit BMP of noise, which deflate cannot shrink much.
std::string NoiseBitmap(int side, std::uint32_t seed) {
  // BMP rows are padded to a multiple of four bytes: for side 186, 558 bytes become 560, so the
  // pixels take 104160 bytes and ten such files come to about 1 MiB.
  int row = (side * 3 + 3) / 4 * 4;
  std::uint32_t pixels = static_cast<std::uint32_t>(row * side);
  std::string bmp(54 + pixels, '\0');
  // Writes the lowest byte first, as BMP fields require, whatever the byte order of the machine.
  auto put32 = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(value >> (8 * i));
  };
  // Only the fields that are not zero are set. The 14-byte file header and the 40-byte info header
  // put the pixels at offset 54; the compression field left at zero means plain pixels.
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(side));
  put32(22, static_cast<std::uint32_t>(side));
  bmp[26] = 1;
  bmp[28] = 24;
  std::minstd_rand noise(seed);
  for (std::size_t i = 54; i < bmp.size(); ++i) bmp[i] = static_cast<char>(noise());
  return bmp;
}

// About 1 MiB: the figure and ten noise images, deflated, written with minizip's zip writer.
std::string MakePackage(const fs::path& file) {
  std::ifstream in(std::string(QUILL_FIXTURES) + "/sticks/modern.stk", std::ios::binary);
  std::stringstream mainstick;
  mainstick << in.rdbuf();
  zipFile zip = zipOpen(file.string().c_str(), APPEND_STATUS_CREATE);
  auto add = [&](const std::string& name, const std::string& bytes) {
    zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  };
  add("mainstick.txt", mainstick.str());
  // Seeds run from 1 to 10, so every image differs; minstd_rand turns a seed of 0 into 1, which
  // would make two images the same.
  for (int i = 0; i < 10; ++i)
    add(i == 0 ? "face.bmp" : "image" + std::to_string(i) + ".bmp", NoiseBitmap(186, i + 1));
  // Closing writes the zip's central directory, so the package can be read only after this.
  zipClose(zip, nullptr);
  return file.string();
}

void BM_LoadPackage(benchmark::State& state) {
  fs::path file = fs::temp_directory_path() /
                  ("quill-bench-" + std::to_string(std::random_device()()) + ".zip");
  std::string path = MakePackage(file);
  Services services;
  for (auto _ : state) {
    auto body = std::make_unique<Body>();
    std::string message;
    if (!LoadFigure(body, path, message, services.figures, services.random))
      state.SkipWithError(message.c_str());
    if (body->bitmaps.size() != 10) state.SkipWithError("the package did not give ten images");
    benchmark::DoNotOptimize(body);
  }
  // The size has to be read before the file is removed.
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
  fs::remove(file);
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill
