#include "body/trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace quill {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// How many doubles apart a and b are; a zero's sign and a NaN must match exactly.
std::uint64_t UlpsApart(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : ~0ull;
  if (a == 0 && b == 0) return std::signbit(a) == std::signbit(b) ? 0 : ~0ull;
  // Doubles in order as integers: negatives counted down from zero.
  auto ordered = [](double v) {
    const std::int64_t bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
  };
  const std::int64_t ia = ordered(a), ib = ordered(b);
  return ia > ib ? static_cast<std::uint64_t>(ia) - static_cast<std::uint64_t>(ib)
                 : static_cast<std::uint64_t>(ib) - static_cast<std::uint64_t>(ia);
}

struct OneArgument {
  const char* what;
  double x, sin, cos;
};

struct TwoArguments {
  const char* what;
  double a, b, expected;
};

// The expected values are the exact results rounded to the nearest double, worked out with
// 1400 bits of precision; an infinite angle or a NaN must give a NaN, zeros keep their signs.
const OneArgument kAngles[] = {
    {"zero", 0.0, 0.0, 0x1.0000000000000p+0},
    {"negative zero", -0.0, -0.0, 0x1.0000000000000p+0},
    {"the smallest subnormal", 0x0.0000000000001p-1022, 0x0.0000000000001p-1022,
     0x1.0000000000000p+0},
    {"tiny", 0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},
    {"just below the tiny cut", 0x1.fffffffffffffp-28, 0x1.fffffffffffffp-28, 0x1.0000000000000p+0},
    {"the tiny cut", 0x1.0000000000000p-27, 0x1.0000000000000p-27, 0x1.0000000000000p+0},
    {"pi/4", 0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
    {"just above pi/4", 0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
    {"pi/2", 0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
    {"pi", 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
    {"-pi", -0x1.921fb54442d18p+1, -0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
    {"3 pi/2", 0x1.2d97c7f3321d2p+2, -0x1.0000000000000p+0, -0x1.a79394c9e8a0ap-53},
    {"2 pi", 0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0},
    {"a limb turned 100 times", 0x1.3a28c59d5433bp+9, 0x1.1b19140c0c0d5p-48, 0x1.0000000000000p+0},
    {"100000 pi/2, reduced again exactly", 0x1.32cbd0fba43a8p+17, 0x1.aa8ecfb27878ap-37,
     0x1.0000000000000p+0},
    {"the last of the medium reduction", 0x1.921faffffffffp+20, -0x1.4b02e5c25af00p-2,
     0x1.e483125700ac3p-1},
    {"the first of the exact reduction", 0x1.921fb00000000p+20, -0x1.4b02e5be91e9ep-2,
     0x1.e4831257a62dap-1},
    {"1e22", 0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
    {"1e300", 0x1.7e43c8800759cp+996, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1},
    {"-1e300", -0x1.7e43c8800759cp+996, 0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1},
    {"the double nearest a multiple of pi/2", 0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0,
     -0x1.14ae72e6ba22fp-61},
    {"the largest double", 0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
    {"the largest negative double", -0x1.fffffffffffffp+1023, -0x1.452fc98b34e97p-8,
     -0x1.fffe62ecfab75p-1},
    {"one", 0x1.0000000000000p+0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
    {"ten", 0x1.4000000000000p+3, -0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
    {"-2.5", -0x1.4000000000000p+1, -0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1},
    {"infinity", kInf, kNaN, kNaN},
    {"negative infinity", -kInf, kNaN, kNaN},
    {"not a number", kNaN, kNaN, kNaN},
};
const TwoArguments kAngleOf[] = {
    {"+0 over +0", 0.0, 0.0, 0.0},
    {"-0 over +0", -0.0, 0.0, -0.0},
    {"+0 over -0", 0.0, -0.0, 0x1.921fb54442d18p+1},
    {"-0 over -0", -0.0, -0.0, -0x1.921fb54442d18p+1},
    {"+0 over -1", 0.0, -0x1.0000000000000p+0, 0x1.921fb54442d18p+1},
    {"-0 over -1", -0.0, -0x1.0000000000000p+0, -0x1.921fb54442d18p+1},
    {"1 over 0", 0x1.0000000000000p+0, 0.0, 0x1.921fb54442d18p+0},
    {"-1 over -0", -0x1.0000000000000p+0, -0.0, -0x1.921fb54442d18p+0},
    {"inf over inf", kInf, kInf, 0x1.921fb54442d18p-1},
    {"inf over -inf", kInf, -kInf, 0x1.2d97c7f3321d2p+1},
    {"-inf over -inf", -kInf, -kInf, -0x1.2d97c7f3321d2p+1},
    {"1 over inf", 0x1.0000000000000p+0, kInf, 0.0},
    {"-1 over inf", -0x1.0000000000000p+0, kInf, -0.0},
    {"1 over -inf", 0x1.0000000000000p+0, -kInf, 0x1.921fb54442d18p+1},
    {"-inf over 5", -kInf, 0x1.4000000000000p+2, -0x1.921fb54442d18p+0},
    {"NaN over 1", kNaN, 0x1.0000000000000p+0, kNaN},
    {"1 over NaN", 0x1.0000000000000p+0, kNaN, kNaN},
    {"1 over 1", 0x1.0000000000000p+0, 0x1.0000000000000p+0, 0x1.921fb54442d18p-1},
    {"1 over -1", 0x1.0000000000000p+0, -0x1.0000000000000p+0, 0x1.2d97c7f3321d2p+1},
    {"-1 over -1", -0x1.0000000000000p+0, -0x1.0000000000000p+0, -0x1.2d97c7f3321d2p+1},
    {"just under 1/16", 0x1.fffffffffffffp-5, 0x1.0000000000000p+0, 0x1.ff55bb72cfde9p-5},
    {"1/16", 0x1.0000000000000p+0, 0x1.0000000000000p+4, 0x1.ff55bb72cfdeap-5},
    {"between two steps of the table", 0x1.3b33333333333p-2, 0x1.0000000000000p+0,
     0x1.31c67c53afcfcp-2},
    {"tiny over huge", 0x1.56e1fc2f8f359p-997, 0x1.7e43c8800759cp+996, 0.0},
    {"huge over tiny", 0x1.7e43c8800759cp+996, -0x1.56e1fc2f8f359p-997, 0x1.921fb54442d18p+0},
    {"subnormal over subnormal", 0x0.0000000000001p-1022, 0x0.0000000000003p-1022,
     0x1.4978fa3269ee1p-2},
    {"subnormal over one", 0x0.012688b70e62bp-1022, 0x1.0000000000000p+0, 0x0.012688b70e62bp-1022},
    {"the largest doubles", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, 0x1.921fb54442d18p-1},
    {"a steep one", 0x1.c000000000000p+2, 0x1.3333333333333p-2, 0x1.8728bd75310fdp+0},
    {"a steep one backward", -0x1.c000000000000p+2, -0x1.3333333333333p-2, -0x1.9d16ad1354933p+0},
    {"nearly flat backward", 0x1.70ef54646d497p-57, -0x1.0000000000000p+0, 0x1.921fb54442d18p+1},
};
const TwoArguments kLengthOf[] = {
    {"3 4 5", 0x1.8000000000000p+1, 0x1.0000000000000p+2, 0x1.4000000000000p+2},
    {"zeros", 0.0, -0.0, 0.0},
    {"one side zero", -0x1.4000000000000p+1, 0.0, 0x1.4000000000000p+1},
    {"inf beside NaN", kInf, kNaN, kInf},
    {"NaN beside -inf", kNaN, -kInf, kInf},
    {"NaN beside one", kNaN, 0x1.0000000000000p+0, kNaN},
    {"the largest doubles overflow", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, kInf},
    {"huge but in range", 0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023,
     0x1.92c80954c51f5p+1023},
    {"squares would underflow", 0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997,
     0x1.e4e8d12762225p-997},
    {"subnormals", 0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x0.0000000000001p-1022},
    {"subnormal and normal", 0x0.012688b70e62bp-1022, 0x1.59283684dba77p-1022,
     0x1.5928b42fbd8c3p-1022},
    {"a side too small to count", 0x1.0000000000000p+0, 0x1.0000000000000p-30,
     0x1.0000000000000p+0},
    {"a side that counts", 0x1.0000000000000p+0, 0x1.0000000000000p-20, 0x1.0000000000800p+0},
    {"one and one", 0x1.0000000000000p+0, 0x1.0000000000000p+0, 0x1.6a09e667f3bcdp+0},
    {"a limb", 0x1.6e8da0a9ac054p-1, -0x1.c170531e14e83p-2, 0x1.adf41d4b1e59ap-1},
    {"very unequal", 0x1.4e718d7d7625ap+664, 0x1.1f48eaf234ad4p+631, 0x1.4e718d7d7625ap+664},
};

TEST(Trig, SineAndCosineOfHardAnglesAreWithinAnUlp) {
  for (const OneArgument& c : kAngles) {
    EXPECT_LE(UlpsApart(Sin(c.x), c.sin), 1u) << "sin of " << c.what << ": " << Sin(c.x);
    EXPECT_LE(UlpsApart(Cos(c.x), c.cos), 1u) << "cos of " << c.what << ": " << Cos(c.x);
  }
}

TEST(Trig, AnglesOfHardPointsAreWithinAnUlp) {
  for (const TwoArguments& c : kAngleOf)
    EXPECT_LE(UlpsApart(Atan2(c.a, c.b), c.expected), 1u) << c.what << ": " << Atan2(c.a, c.b);
}

TEST(Trig, LengthsOfHardSidesAreWithinAnUlp) {
  for (const TwoArguments& c : kLengthOf) {
    EXPECT_LE(UlpsApart(Hypot(c.a, c.b), c.expected), 1u) << c.what << ": " << Hypot(c.a, c.b);
    EXPECT_EQ(UlpsApart(Hypot(c.b, -c.a), Hypot(c.a, c.b)), 0u) << c.what;
  }
}

// Arguments across every size a figure could hold: raw 64-bit patterns (all exponents, a few
// infinities and NaNs among them) and angles and lengths of the sizes figures use.
double SweepArgument(std::mt19937_64& bits, int i) {
  const std::uint64_t word = bits();
  if (i % 2 == 0) return std::bit_cast<double>(word);
  // -64 to 64, in steps small enough to land between all of a double's last digits.
  return (static_cast<double>(word >> 11) * 0x1p-53 - 0.5) * 128;
}

#if defined(__GLIBC__)
// The C library's long double functions carry eleven more bits than a double: where they are
// good to the last of them (glibc's are; the Windows build's C library loses many bits near
// multiples of pi), they tell a double's rounding apart.
TEST(Trig, AgreesWithTheLongDoubleLibraryToAnUlp) {
  std::mt19937_64 bits(27);
  std::uint64_t worst[4] = {};
  for (int i = 0; i < 200000; ++i) {
    const double x = SweepArgument(bits, i), y = SweepArgument(bits, i / 2);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    const std::uint64_t apart[4] = {
        UlpsApart(Sin(x), static_cast<double>(std::sin(static_cast<long double>(x)))),
        UlpsApart(Cos(x), static_cast<double>(std::cos(static_cast<long double>(x)))),
        UlpsApart(Atan2(y, x), static_cast<double>(std::atan2(static_cast<long double>(y), x))),
        UlpsApart(Hypot(x, y), static_cast<double>(std::hypot(static_cast<long double>(x), y)))};
    for (int f = 0; f < 4; ++f) worst[f] = std::max(worst[f], apart[f]);
  }
  EXPECT_LE(worst[0], 1u) << "sin";
  EXPECT_LE(worst[1], 1u) << "cos";
  EXPECT_LE(worst[2], 1u) << "atan2";
  EXPECT_LE(worst[3], 1u) << "hypot";
}
#endif

// Both builds must give the same bits for the same arguments, so that a figure poses alike
// everywhere: the results of a fixed sweep are folded into one number, which each build must
// reproduce. A change to the functions that moves any last bit changes it, and the recorded
// number with it.
TEST(Trig, GivesTheSameBitsInEveryBuild) {
  std::mt19937_64 bits(1);
  std::uint64_t fold = 14695981039346656037ull;
  // Every NaN counts as one: which NaN comes out is the processor's business, not ours.
  auto add = [&](double v) {
    fold = (fold ^ (std::isnan(v) ? 1 : std::bit_cast<std::uint64_t>(v))) * 1099511628211ull;
  };
  for (int i = 0; i < 100000; ++i) {
    const double x = SweepArgument(bits, i), y = SweepArgument(bits, i / 2);
    const SineCosine both = SinCos(x);
    add(both.sin);
    add(both.cos);
    add(Atan2(y, x));
    add(Hypot(x, y));
  }
  EXPECT_EQ(fold, 13923079385215124967ull);
}

}  // namespace
}  // namespace quill
