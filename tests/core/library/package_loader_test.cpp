/*
 * Checks how a figure is loaded from a path with LoadFigure, or from bytes already in memory with
 * ParseFigureData, and which message each failure leaves. Both are handed the caller's body by its
 * owning pointer, and the tests watch that pointer: stick text and built-in figures fill the body
 * in place, a package that loads puts another body there, and a package that fails leaves the old
 * one as it was. The services, the random generator and the message are shared through one
 * fixture, so body and message are renewed before a load whose results are compared.
 */
#include "library/package_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "body/error_report.h"
#include "body/stick_reader.h"
#include "draw/memory_bitmap_maker.h"
#include "library/catalogue_scan.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quill {
namespace {

using test::FixturePath;
using test::ReadFixture;

class PackageLoaderTest : public ::testing::Test {
 protected:
  // Loads a file into a caller's Body that starts as the empty figure.
  bool Load(const std::string& path) {
    body = std::make_unique<Body>();
    // Kept for comparing addresses only: once a package has replaced the body, this pointer no
    // longer leads to a live object.
    original = body.get();
    message.clear();
    return LoadFigure(body, path, message, services, random);
  }

  EmbeddedFigures builtins;
  MemoryBitmapMaker maker;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  // Declared after builtins, maker and jpeg because members are initialised in the order of
  // declaration, and this initialiser dereferences jpeg.
  FigureServices services{builtins, maker, *jpeg};
  RandomGenerator random;
  ReportList captured;
  // Another name for the list inside captured, which must therefore be declared first. Tests read
  // it to see that a load reported nothing.
  std::vector<std::string>& reports = captured.reports;
  std::unique_ptr<Body> body;
  Body* original = nullptr;
  std::string message;
};

// Every writer's package holds modern.stk as mainstick.txt, face.bmp, IMG/Face.JPG and
// styles.txt, in one order or another; the figure's fill and an effect keyframe name "face".
TEST_F(PackageLoaderTest, PackagesFromRealZipWritersLoadWithTheirImages) {
  // The same expectations hold for all five archives, so neither the order of the members nor the
  // way a writer stores them may show in the loaded figure.
  for (const char* package : {"python-stored.zip", "python-deflated.zip", "python-descriptors.zip",
                              "zip-command.zip", "zip-streamed.zip"}) {
    SCOPED_TRACE(package);
    ASSERT_TRUE(Load(FixturePath(std::string("packages/") + package))) << message;
    // A package is built in a body of its own, which takes the place of the caller's only on
    // success.
    EXPECT_NE(body.get(), original);
    EXPECT_EQ(body->nlimbs, 3);
    ASSERT_EQ(body->bitmaps.size(), 2u);
    // Sorted by name; the folder part stays in the name and styles.txt is not an image.
    EXPECT_EQ(body->bitmaps[0].name, "IMG/Face");
    EXPECT_EQ(body->bitmaps[1].name, "face");
    for (const FigureBitmap& bitmap : body->bitmaps) {
      EXPECT_TRUE(bitmap.image);
      EXPECT_EQ(bitmap.width, 5);
      EXPECT_EQ(bitmap.height, 3);
      EXPECT_TRUE(bitmap.raw.empty());
    }
    // The fill names "face" and must find entry 1. Entry 0 does not match, because its folder part
    // belongs to its name.
    EXPECT_EQ(body->shapes[2].brushColour.bitmapIndex, 1);
    EXPECT_EQ(body->effects[0].keyframes[2].bitmapIndex, 1);
    EXPECT_EQ(body->limbs[2].col.effectIndex, 0);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
  }
}

TEST_F(PackageLoaderTest, BuiltinFiguresComeFromTheirTextsAndNeverTheDisk) {
  for (int id : {1001, 1002, 1003}) {
    SCOPED_TRACE(id);
    // A star followed by the number, such as "*1001", is the path form of a built-in figure.
    ASSERT_TRUE(Load("*" + std::to_string(id))) << message;
    EXPECT_EQ(body.get(), original);
    std::string text;
    builtins.Text(id, text);
    Body expected;
    std::string expectedMessage;
    ASSERT_TRUE(ReadStickText(text.c_str(), expected, expectedMessage, random));
    // Only counts are compared. Both reads draw from the same running generator, so values that
    // the text leaves to chance may differ between the two bodies.
    EXPECT_EQ(body->nlimbs, expected.nlimbs);
    EXPECT_EQ(body->shapes.size(), expected.shapes.size());
  }
  // In turn: a number without a figure, no number, a letter after the digits, a minus sign, and a
  // number too large for a 32-bit int. The message repeats the path as it was given.
  for (const char* path : {"*1004", "*", "*10x", "*-1001", "*99999999999"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Load(path));
    EXPECT_EQ(message, std::string("No built-in figure: ") + path);
  }
  EXPECT_FALSE(Load(""));
  EXPECT_EQ(message, "No figure path");
}

// The version line decides between text and package only within the first 1000 bytes.
TEST_F(PackageLoaderTest, PlainTextVersionScan) {
  const std::string figure = ReadFixture("sticks/example15.stk");
  // The cases are built around this first line, which has to stay in front: data that starts with
  // another key is refused as no figure.
  ASSERT_EQ(figure.compare(0, 4, "nlim"), 0);
  const std::string firstLine = figure.substr(0, figure.find('\n') + 1);
  const std::string rest = figure.substr(firstLine.size());
  // A padding line of a key nobody reads puts the line break before the line at the offset.
  auto withLineAt = [&](std::size_t offset, const std::string& line) {
    // The 4 is the length of "pad=". With a first line of 10 bytes and offset 30, 16 x's fill the
    // pad up to byte 29, its line break is byte 30 and the version line starts at byte 31. The
    // offset must be at least the first line's length plus 4, or the unsigned subtraction wraps
    // round.
    std::string pad = "pad=" + std::string(offset - firstLine.size() - 4, 'x') + "\n";
    return firstLine + pad + line + "\n" + rest;
  };
  struct Case {
    const char* label;
    std::string data;
    bool loads;
    const char* message;
  };
  auto tooNew = [](const char* version) {
    return std::string("Stick file of version ") + version +
           " is not read: plain stick files are read up to version 3.6, newer ones only inside "
           "a figure package";
  };
  // Named strings, because the cases keep only pointers into them; the temporaries that tooNew
  // returns would be gone before the loop runs.
  const std::string v374 = tooNew("3.74"), v37 = tooNew("3.7");
  // The last two rows mark the edge of the scan. Bytes 0 to 999 are searched, so a line break at
  // 999 brings the version into view and 3.74 is refused, while one byte further on the same line
  // goes unnoticed and the text loads.
  const Case cases[] = {
      {"no version line", figure, true, "success!"},
      {"3.44 on the third line", withLineAt(30, "version=3.44"), true, "success!"},
      {"3.6 is still text", withLineAt(30, "version=3.6"), true, "success!"},
      {"3.74 means a package", withLineAt(30, "version=3.74"), false, v374.c_str()},
      {"spaces before the number", withLineAt(30, "version=   3.7"), false, v37.c_str()},
      {"no number keeps 3.4", withLineAt(30, "version=new"), true, "success!"},
      {"line break at byte 999 is seen", withLineAt(999, "version=3.74"), false, v374.c_str()},
      {"line break at byte 1000 is not", withLineAt(1000, "version=3.74"), true, "success!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    body = std::make_unique<Body>();
    original = body.get();
    message.clear();
    EXPECT_EQ(ParseFigureData(c.data, body, message, services, random), c.loads);
    EXPECT_EQ(message, c.message);
    // Holds for the rows that load and for those that fail, since none of them is a package.
    EXPECT_EQ(body.get(), original);
  }
}

// The parade ignores these messages, but an author checking a folder is told why.
TEST_F(PackageLoaderTest, DataThatIsNoFigureFailsAndSaysWhy) {
  const std::string figure = ReadFixture("sticks/example15.stk");
  const std::string tooShort = "File is too short to be a figure";
  const std::string notAFigure =
      "File is not a figure: it neither starts with nlimbs= nor is a zip package";
  // The first two rows start as a figure or a package should, yet are refused for their 10 and 4
  // bytes, so length is judged before kind. The next two hold a whole figure that something
  // precedes. The last is given its length of 24 because it contains a zero byte, where a plain C
  // string would end.
  const std::pair<std::string, std::string> cases[] = {
      {"nlimbs=1\n\n", tooShort},
      {std::string("PK\x03\x04", 4), tooShort},
      {"nshapes=1\n" + figure, notAFigure},
      {"\xEF\xBB\xBF" + figure, notAFigure},
      {std::string("MZ\x90\x00 not a figure at all", 24), notAFigure},
  };
  for (const auto& [data, expected] : cases) {
    body = std::make_unique<Body>();
    message.clear();
    EXPECT_FALSE(ParseFigureData(data, body, message, services, random));
    EXPECT_EQ(message, expected);
  }
}

TEST_F(PackageLoaderTest, DamagedAndHostilePackagesFailAndLeaveTheCallersBody) {
  Body rejected;
  std::string readerMessage;
  // Reads the bad stick text directly to learn the reader's own message, which the package holding
  // a bad mainstick must pass on unchanged.
  ReadStickText(ReadFixture("sticks/invalid-missing-limb.stk").c_str(), rejected, readerMessage,
                random);
  const std::string mismatch =
      "Figure package is damaged: a member's header does not match its directory entry";
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {FixturePath("packages/bad-mainstick.zip"), readerMessage},
      {FixturePath("packages/truncated.zip"),
       "File is not a figure package: its archive cannot be opened"},
      {FixturePath("packages/corrupt-mainstick.zip"), "Package member is damaged"},
      {FixturePath("packages/bomb-mainstick.zip"), "Package member is damaged"},
      {FixturePath("packages/short-mainstick.zip"),
       "Package member does not hold the size it claims"},
      {FixturePath("packages/huge-claim-mainstick.zip"),
       "Figure package's mainstick.txt is too large"},
      {FixturePath("packages/cut-end-record.zip"),
       "Figure package is damaged: its end record is cut short"},
      {FixturePath("packages/renamed-entry.zip"), mismatch},
      {FixturePath("packages/two-end-records.zip"),
       "Figure package is damaged: it has more than one end record"},
      {FixturePath("packages/unfilled-directory.zip"),
       "Figure package is damaged: its directory entries do not fill the directory"},
      {FixturePath("packages/method-12-mainstick.zip"),
       "Package member uses compression method 12, which is not read"},
      {FixturePath("packages/encrypted-mainstick.zip"), "Package member is encrypted"},
      // Member counts that wrap at 65,536 without zip64, to 0 and to 34,465.
      {test::GeneratedFixturePath("packages/crowded-65536.zip"),
       "Figure package holds 65536 members, more than a directory without zip64 can count"},
      {test::GeneratedFixturePath("packages/crowded-100001.zip"),
       "Figure package holds 100001 members, more than a directory without zip64 can count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(Load(c.path));
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(body.get(), original);
    // The address alone would not reveal a body that was partly filled before the failure, so its
    // contents are checked as well.
    EXPECT_EQ(body->nlimbs, 1);
    EXPECT_TRUE(body->bitmaps.empty());
  }
  // Begins like a package and, at 44 bytes, gets past the length check that stops the bare
  // four-byte signature, so it is the opening of the archive that fails.
  const std::string garbage = std::string("PK\x03\x04", 4) + std::string(40, '\xFF');
  EXPECT_FALSE(ParseFigureData(garbage, body, message, services, random));
  EXPECT_EQ(message, "File is not a figure package: its archive cannot be opened");
}

// Whatever one byte of a small package is changed to, or wherever it is cut, it either fails
// or still loads as the whole figure: never as the empty figure or with a member lost.
TEST_F(PackageLoaderTest, DamagedBytesNeverLoadAsAnotherFigure) {
  const std::string package = ReadFixture("packages/small.zip");
  auto parse = [&](const std::string& data) {
    // A new body for each attempt, so that limbs or bitmaps from an earlier success cannot pass
    // for the result of this one.
    body = std::make_unique<Body>();
    message.clear();
    return ParseFigureData(data, body, message, services, random);
  };
  ASSERT_TRUE(parse(package)) << message;
  const int limbs = body->nlimbs;
  // The empty figure has one limb, so a count above one is needed to tell the whole figure from
  // it.
  ASSERT_GT(limbs, 1);
  // Runs from no bytes at all to one byte short of the package; no cut may load, not even one that
  // takes only the last byte.
  for (std::size_t length = 0; length < package.size(); ++length)
    EXPECT_FALSE(parse(package.substr(0, length))) << "cut to " << length << " bytes";
  int loaded = 0;
  for (std::size_t at = 0; at < package.size(); ++at) {
    // Made unsigned first, since a char may be negative and would then be widened with its sign
    // into the values below. This local hides the fixture's pointer of the same name.
    const auto original = static_cast<unsigned char>(package[at]);
    // Lowest bit flipped, highest bit flipped, all clear, all set, and one more. The byte 0x50
    // gives 0x51, 0xD0, 0x00, 0xFF and 0x51 again; for 0xFF, one more is 0x100, which the cast
    // below cuts to 0x00.
    for (unsigned value : {original ^ 0x01u, original ^ 0x80u, 0x00u, 0xFFu, original + 1u}) {
      // A byte that is already 0x00 or 0xFF would leave the package unchanged. It would then load
      // and be counted, and the final check on loaded would prove nothing.
      if ((value & 0xFF) == original) continue;
      std::string mutated = package;
      mutated[at] = static_cast<char>(value);
      if (!parse(mutated)) continue;
      ++loaded;
      EXPECT_EQ(body->nlimbs, limbs) << "byte " << at << " set to " << value;
      // Asserted, because the next line reads the first entry.
      ASSERT_EQ(body->bitmaps.size(), 1u) << "byte " << at << " set to " << value;
      EXPECT_EQ(body->bitmaps[0].name, "face");
    }
  }
  // Time stamps, attributes and the like may change without harm.
  EXPECT_GT(loaded, 0);
}

// Images that cannot be had are kept without a picture; the figure still loads.
TEST_F(PackageLoaderTest, HostileImagesAreSkippedWithoutAPicture) {
  struct Case {
    const char* package;
    std::vector<std::string> bitmaps;
    std::vector<bool> decoded;
  };
  // An image that cannot be unpacked costs the figure only that picture: its name stays in the
  // list with no image. Method 12 shows the difference, as it fails the whole package when
  // mainstick.txt uses it.
  const Case cases[] = {
      {"bomb-image.zip", {"bomb"}, {false}},
      {"huge-claim-image.zip", {"huge"}, {false}},
      {"long-names.zip", {std::string(255, 'n')}, {true}},
      {"method-12-image.zip", {"face"}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    ASSERT_TRUE(Load(FixturePath(std::string("packages/") + c.package))) << message;
    EXPECT_EQ(body->nlimbs, 3);
    ASSERT_EQ(body->bitmaps.size(), c.bitmaps.size());
    for (std::size_t i = 0; i < c.bitmaps.size(); ++i) {
      EXPECT_EQ(body->bitmaps[i].name, c.bitmaps[i]);
      EXPECT_EQ(static_cast<bool>(body->bitmaps[i].image), c.decoded[i]);
    }
  }
}

// More than 65,535 members are fine where a zip64 directory counts them.
TEST_F(PackageLoaderTest, AZip64DirectoryCountsEveryMember) {
  ASSERT_TRUE(Load(test::GeneratedFixturePath("packages/crowded-zip64.zip"))) << message;
  EXPECT_EQ(body->nlimbs, 3);
}

TEST_F(PackageLoaderTest, PackageWithoutMainstickIsTheEmptyFigureWithItsImages) {
  ASSERT_TRUE(Load(FixturePath("packages/images-only.zip"))) << message;
  // The body is replaced even though no stick text was read, so a package that loads behaves the
  // same with or without a mainstick.
  EXPECT_NE(body.get(), original);
  EXPECT_EQ(body->nlimbs, 1);
  ASSERT_EQ(body->shapes.size(), 1u);
  // What remains is the default figure: one limb, and one shape that stands for the limbs.
  EXPECT_TRUE(body->shapes[0].isLimbs);
  ASSERT_EQ(body->bitmaps.size(), 1u);
  EXPECT_EQ(body->bitmaps[0].width, 5);
}

TEST_F(PackageLoaderTest, FilesThatCannotBeReadSayWhy) {
  test::TempFolder folder;
  std::string missing = folder.Dir() + "missing.stk";
  std::string empty = folder.AddFile("empty.stk");
  std::string huge = folder.AddFile("huge.zip", "PK\x03\x04");
  // Growing a file this way fills it with zeros, so these four bytes of signature start a file
  // that looks like a package but holds no archive. One byte over the limit is refused for its
  // size; exactly at the limit it gets as far as the archive check.
  std::filesystem::resize_file(huge, kMaxFigureFileSize + 1);
  std::string largest = folder.AddFile("largest.zip", "PK\x03\x04");
  std::filesystem::resize_file(largest, kMaxFigureFileSize);
  EXPECT_FALSE(Load(missing));
  EXPECT_EQ(message, "Unable to open file: " + missing);
  EXPECT_FALSE(Load(empty));
  EXPECT_EQ(message, "File is empty: " + empty);
  EXPECT_FALSE(Load(huge));
  EXPECT_EQ(message, "File is too large: " + huge);
  // At the limit the file is read, and found to be no archive.
  EXPECT_FALSE(Load(largest));
  EXPECT_EQ(message, "File is not a figure package: its archive cannot be opened");
  EXPECT_TRUE(Load(FixturePath("sticks/example15.stk"))) << message;
  EXPECT_EQ(body.get(), original);
  // Never opened, on either platform: on Windows these names open devices.
  for (const char* device : {"COM1.stk", "aux.stk", "Con.tar.stk"}) {
    const std::string path = folder.Dir() + device;
    // No such file was made in the folder, yet the message is not the one for a missing file: the
    // name is judged before the disk is asked. Letter case does not matter, nor does a second
    // extension.
    EXPECT_FALSE(Load(path));
    EXPECT_EQ(message, "File name is reserved for a device: " + path);
  }
}

#ifndef _WIN32
// A pipe where a figure should be, there when the folder is listed or put there afterwards:
// refused at once, where reading it would wait for a writer for ever.
TEST_F(PackageLoaderTest, APipeIsRefusedWithoutWaiting) {
  test::TempFolder folder;
  const std::string pipe = folder.Dir() + "pipe.stk";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Starts as a real figure so that the listing takes it in, and is exchanged for a pipe
  // afterwards.
  const std::string swapped = folder.AddFile("swapped.stk", ReadFixture("sticks/example15.stk"));
  PortableFolderLister lister;
  const std::vector<FigurePair> pairs = ScanFigureFolder(folder.Dir(), lister);
  // Both are listed, so the scan does not keep pipes out and the loader has to refuse them itself.
  ASSERT_EQ(pairs.size(), 2u);
  // Removed first because mkfifo fails when the name is already taken.
  std::filesystem::remove(swapped);
  ASSERT_EQ(mkfifo(swapped.c_str(), 0600), 0);
  for (const FigurePair& pair : pairs) {
    SCOPED_TRACE(pair.path);
    // Loads on another thread so that a load stuck on the pipe shows up as a timeout here. That
    // thread writes body and message, which must not be touched until get() has returned.
    auto load = std::async(std::launch::async, [&] { return Load(pair.path); });
    // The waiting load has to be released as well as reported, since get() would otherwise block
    // for ever. Opening for writing with O_NONBLOCK returns at once, whether or not a reader is
    // there.
    if (load.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "the load waits on the pipe";
      // A writer lets the waiting open and read go on, so the test can end.
      close(open(pair.path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(load.get());
    EXPECT_EQ(message, "File is not a regular file: " + pair.path);
  }
}
#endif

}  // namespace
}  // namespace quill
