// The number scanner against the C library's sscanf, on many generated texts and on numbers
// chosen for their rounding, range and form. Both builds run it, so it checks agreement with
// each platform's C library.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "body/number_scan.h"

namespace quill {
namespace {

constexpr int kMaxConversions = 4;
constexpr int kUnsetInt = -12345;
constexpr double kUnsetDouble = -12345.25;

// What one scan gave: the count and every target's bits, set or not.
struct Outcome {
  int count = 0;
  int ints[kMaxConversions] = {kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt};
  std::uint64_t doubles[kMaxConversions] = {};
  int misrounded = 0;  // values the C library's sscanf gave otherwise than its strtod
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.count == b.count && std::memcmp(a.ints, b.ints, sizeof a.ints) == 0 &&
         std::memcmp(a.doubles, b.doubles, sizeof a.doubles) == 0;
}

std::uint64_t Bits(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// The conversions of a format, in order: true for %i, false for %lg.
std::vector<bool> Conversions(const std::string& format) {
  std::vector<bool> isInt;
  for (std::size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 1)) {
    isInt.push_back(format.compare(at, 2, "%i") == 0);
  }
  return isInt;
}

Outcome Scanned(const std::string& text, const std::string& format) {
  const std::vector<bool> isInt = Conversions(format);
  int ints[kMaxConversions] = {kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt};
  double doubles[kMaxConversions] = {kUnsetDouble, kUnsetDouble, kUnsetDouble, kUnsetDouble};
  ScanTarget t[kMaxConversions];
  for (std::size_t i = 0; i < isInt.size(); ++i) {
    t[i] = isInt[i] ? ScanTarget(&ints[i]) : ScanTarget(&doubles[i]);
  }
  Outcome o;
  const char* s = text.c_str();
  const char* f = format.c_str();
  switch (isInt.size()) {
    case 1:
      o.count = ScanFormat(s, f, {t[0]});
      break;
    case 2:
      o.count = ScanFormat(s, f, {t[0], t[1]});
      break;
    case 3:
      o.count = ScanFormat(s, f, {t[0], t[1], t[2]});
      break;
    default:
      o.count = ScanFormat(s, f, {t[0], t[1], t[2], t[3]});
      break;
  }
  for (int i = 0; i < kMaxConversions; ++i) {
    o.ints[i] = ints[i];
    o.doubles[i] = Bits(doubles[i]);
  }
  return o;
}

// The C library's answer: one sscanf per conversion, each with the literals before it and a
// %n, and an integer that does not fit an int (as strtoll tells) taken as unreadable.
Outcome CLibrary(const std::string& text, const std::string& format) {
  Outcome o;
  for (std::uint64_t& bits : o.doubles) bits = Bits(kUnsetDouble);
  const char* p = text.c_str();
  std::size_t from = 0;
  for (int i = 0; from < format.size(); ++i) {
    const std::size_t at = format.find('%', from);
    if (at == std::string::npos) break;
    const bool isInt = format.compare(at, 2, "%i") == 0;
    const std::size_t after = at + (isInt ? 2 : 3);
    const std::string piece = format.substr(from, after - from) + "%n";
    int used = 0;
    if (isInt) {
      int value = 0;
      if (std::sscanf(p, piece.c_str(), &value, &used) != 1) break;
      errno = 0;
      const long long wide = std::strtoll(p + (at - from), nullptr, 0);
      if (errno == ERANGE || wide < std::numeric_limits<int>::min() ||
          wide > std::numeric_limits<int>::max()) {
        break;
      }
      o.ints[i] = value;
    } else {
      double value = 0;
      if (std::sscanf(p, piece.c_str(), &value, &used) != 1) break;
      // The value of what sscanf took, as strtod reads it: glibc's scanner gives the same
      // bits, the Windows one rounds some long numbers wrongly.
      const double exact = std::strtod(std::string(p + (at - from), p + used).c_str(), nullptr);
      if (Bits(value) != Bits(exact)) ++o.misrounded;
      o.doubles[i] = Bits(exact);
    }
    p += used;
    from = after;
    ++o.count;
  }
  return o;
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\t') {
      shown += "\\t";
    } else {
      shown += c;
    }
  }
  return "\"" + shown + "\"";
}

#ifdef _WIN32
// The Windows C library's sscanf rounds some numbers of many digits wrongly (its strtod does
// not), and it alone reads a hexadecimal number without digits before the exponent ("0xp1",
// "0x.p1") as 0. The scanner reads these as glibc does; the table further down holds them.
constexpr bool kSscanfRoundsExactly = false;
bool SscanfReadsOtherwise(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("0xp") != std::string::npos || text.find("0x.p") != std::string::npos;
}
#else
constexpr bool kSscanfRoundsExactly = true;
bool SscanfReadsOtherwise(const std::string&) { return false; }
#endif

// Counts disagreements, showing the first few.
class Agreement {
 public:
  void Check(const std::string& text, const std::string& format) {
    if (SscanfReadsOtherwise(text)) {
      ++skipped_;
      return;
    }
    ++checked_;
    const Outcome expected = CLibrary(text, format);
    misrounded_ += expected.misrounded;
    if (Scanned(text, format) == expected) return;
    if (++failures_ <= 20) {
      ADD_FAILURE() << "format " << format << " disagrees with sscanf on " << Shown(text);
    }
  }
  ~Agreement() {
    EXPECT_EQ(failures_, 0) << "of " << checked_ << " scans";
    if (kSscanfRoundsExactly) {
      EXPECT_EQ(misrounded_, 0);
    }
    std::printf("%d scans agree; %d skipped; sscanf rounded %d values otherwise than strtod\n",
                checked_, skipped_, misrounded_);
  }

 private:
  int checked_ = 0;
  int skipped_ = 0;
  int failures_ = 0;
  int misrounded_ = 0;
};

const char* const kFormats[] = {
    "%i",     "%lg",   "%i%i",           "%lg%lg",       "%i%lg",
    "%lg%i",  "(%lg)", "(%lg,%lg)(%lg)", "(%i,%lg)(%i)", "(%lg,%i,%i,%i)",
    "(%i,%i)"};

// Numbers chosen for their rounding, their range and their form.
const char* const kEdgeCases[] = {
    "0",
    "-0",
    "+0",
    "-0.0",
    "-0x0",
    "0e0",
    "-0e999999999999999999",
    "1.7976931348623157e308",
    "1.7976931348623158e308",
    "1.7976931348623159e308",
    "-1.7976931348623159e308",
    "1e308",
    "1e309",
    "1e400",
    "-1e400",
    "1e99999999999999999999",
    "2.2250738585072014e-308",
    "2.2250738585072011e-308",
    "4.9406564584124654e-324",
    "2.4703282292062327e-324",
    "2.4703282292062328e-324",
    "1e-320",
    "1e-324",
    "1e-400",
    "-1e-400",
    "1e-99999999999999999999",
    "0.000000000000000000000000000001e-300",
    "100000000000000000000000000000000e-340",
    "9007199254740993",
    "9007199254740993.000000000000000000000000000001",
    "9007199254740992.999999999999999999",
    "0.1",
    "0.2",
    "0.30000000000000004",
    "123456789012345678901234567890",
    "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899",
    "0x1p-1074",
    "0x1p-1075",
    "0x1.8p-1074",
    "0x3p-1076",
    "0x1.fffffffffffffp1023",
    "0x1.fffffffffffff8p1023",
    "0x1p1024",
    "0x1.00000000000008p0",
    "0x1.00000000000008000001p0",
    "0x1.000000000000080000000000000000000000000000000000001p0",
    "0xffffffffffffffffffffff",
    "0x.0000000000000000000000000000001p-900",
    "0x1p99999999999",
    "0x1p-99999999999",
    "inf",
    "-INF",
    "Infinity",
    "-infinityx",
    "infin",
    "infx",
    "nan",
    "-NaN",
    "nan(1)",
    "nanx",
    "2147483647",
    "-2147483648",
    "2147483648",
    "-2147483649",
    "0x7fffffff",
    "-0x80000000",
    "0x80000000",
    "017777777777",
    "-020000000000",
    "020000000000",
    "4294967296",
    "18446744073709551617",
    "-18446744073709551617",
    "99999999999999999999999",
    "0x",
    "0X",
    "0x.",
    "-0x.",
    "0xg",
    "0x.g",
    "0x1p",
    "0x1p+",
    "0x1p-x",
    "0x1.",
    "0x.8",
    "1e",
    "1e+",
    "1e-",
    "1E+x",
    ".5e",
    ".",
    "-.",
    "+",
    "-",
    "e5",
    ".e5",
    "08",
    "019",
    "0x1G",
    "  \t 1",
    "\r\n-7",
    "\v\f3",
    "- 1",
    "+-1",
    "--1",
    "1,2",
    "(1,2)(3)",
    "(1,2) (3)",
    "( 1, 2)( 3)",
    "(1 ,2)",
};

TEST(ScanAgreement, EdgeCasesReadAsSscanfReadsThem) {
  Agreement agreement;
  for (const char* text : kEdgeCases) {
    for (const char* format : kFormats) {
      agreement.Check(text, format);
      // Inside the parentheses of a format too, and followed by more.
      agreement.Check(std::string("(") + text + ")", format);
      agreement.Check(std::string("(") + text + "," + text + ")(" + text + ")", format);
    }
  }
}

// Where the Windows C library reads otherwise, both builds read as glibc does; natively the
// answers are checked against sscanf as well.
TEST(ScanAgreement, FormsTheCLibrariesReadDifferentlyReadAsGlibcReadsThem) {
  struct Case {
    const char* text;
    const char* format;
    int count;
    std::uint64_t bits[2];
  };
  const std::uint64_t unset = Bits(kUnsetDouble);
  const Case cases[] = {
      {"9007199254740993.0000001", "%lg", 1, {0x4340000000000001, unset}},
      {"900719925474099300000000000000000001e-20", "%lg", 1, {0x4340000000000001, unset}},
      {"0x1.00000000000008000001p0", "%lg", 1, {0x3ff0000000000001, unset}},
      {"-0x1.0000000000000801p0", "%lg", 1, {0xbff0000000000001, unset}},
      {"0xp1", "%lg", 0, {unset, unset}},
      {"-0XP", "%lg", 0, {unset, unset}},
      {"(0x.p1)(2)", "(%lg)(%lg)", 1, {0, unset}},
      {"(0x.,0xp)", "(%lg,%lg)", 1, {0, unset}},
  };
  for (const Case& c : cases) {
    Outcome expected;
    expected.count = c.count;
    for (std::uint64_t& bits : expected.doubles) bits = unset;
    expected.doubles[0] = c.bits[0];
    expected.doubles[1] = c.bits[1];
    EXPECT_TRUE(Scanned(c.text, c.format) == expected) << Shown(c.text);
    if (kSscanfRoundsExactly) {
      EXPECT_TRUE(CLibrary(c.text, c.format) == expected) << Shown(c.text);
    }
  }
}

std::string RandomText(std::mt19937& random, const std::vector<std::string>& pieces, int most) {
  std::string text;
  const int count = std::uniform_int_distribution<int>(0, most)(random);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  for (int i = 0; i < count; ++i) text += pieces[pick(random)];
  return text;
}

std::vector<std::string> Letters(const std::string& alphabet) {
  std::vector<std::string> letters;
  for (char c : alphabet) letters.emplace_back(1, c);
  return letters;
}

const std::string kAlphabet = "0123456789+-.eExXpPabcdefABCDEFinfty(), \t";

// Pieces that make numbers, or nearly, more often than single letters do.
const std::vector<std::string> kPieces = {
    "0",        "1",          "7",
    "9",        "0x",         "0X",
    ".",        "-",          "+",
    "e",        "E",          "p",
    "P-",       "e+",         "e-3",
    "p4",       "ff",         "a",
    "inf",      "INF",        "in",
    "inity",    "na",         "nan",
    "(",        ")",          ",",
    " ",        "\t",         "00000",
    "e308",     "e-324",      "5",
    "p1023",    "p-1074",     "2147483648",
    "7fffffff", "4294967295", "1234567890123456789",
};

TEST(ScanAgreement, RandomTextsReadAsSscanfReadsThem) {
  std::mt19937 random(20261218);
  const std::vector<std::string> letters = Letters(kAlphabet);
  Agreement agreement;
  for (int i = 0; i < 40000; ++i) {
    const std::string fromLetters = RandomText(random, letters, 12);
    const std::string fromPieces = RandomText(random, kPieces, 6);
    for (const char* format : kFormats) {
      agreement.Check(fromLetters, format);
      agreement.Check(fromPieces, format);
    }
  }
}

// Texts shaped like a format's own: its literals, now and then altered, around random numbers.
TEST(ScanAgreement, RandomTextsInAFormatsShapeReadAsSscanfReadsThem) {
  std::mt19937 random(1812);
  const std::vector<std::string> letters = Letters(kAlphabet);
  std::uniform_int_distribution<int> percent(0, 99);
  Agreement agreement;
  for (int i = 0; i < 20000; ++i) {
    for (const char* format : kFormats) {
      std::string text;
      for (const char* f = format; *f; ++f) {
        if (*f == '%') {
          text += RandomText(random, percent(random) < 50 ? letters : kPieces, 5);
          f += f[1] == 'i' ? 1 : 2;
        } else if (percent(random) < 5) {
          text += RandomText(random, letters, 1);
        } else {
          text += *f;
        }
      }
      agreement.Check(text, format);
    }
  }
}

}  // namespace
}  // namespace quill
