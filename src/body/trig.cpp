#include "body/trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quill {
namespace {

// An unevaluated sum hi + lo, with lo below half a unit in the last place of hi: twice a
// double's precision where a rounding would cost the last bit.
struct Double2 {
  double hi = 0;
  double lo = 0;
};

constexpr Double2 kPiOver2{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Double2 kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr double kPiOver4 = 0x1.921fb54442d18p-1;
constexpr double kThreePiOver4 = 0x1.2d97c7f3321d2p+1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// a + b exactly, whatever their sizes.
Double2 TwoSum(double a, double b) {
  const double sum = a + b;
  const double bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a + b exactly, for |a| >= |b|.
Double2 FastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

// a × b exactly, by halves of 26 bits (no fused multiply-add, which one build may lack):
// exact while the product and its halves' products stay in the normal range.
Double2 TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ca = kSplitter * a;
  const double aHi = ca - (ca - a);
  const double aLo = a - aHi;
  const double cb = kSplitter * b;
  const double bHi = cb - (cb - b);
  const double bLo = b - bHi;
  const double product = a * b;
  return {product, ((aHi * bHi - product) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

Double2 Subtract(const Double2& a, const Double2& b) {
  const Double2 head = TwoSum(a.hi, -b.hi);
  return FastTwoSum(head.hi, head.lo + (a.lo - b.lo));
}

// ---- Sine and cosine ----

// The Taylor series of sine to r^17 and of cosine to r^16: on |r| <= pi/4 the first term
// left out is below 2^-60 of the result.
constexpr double kSin[] = {
    -1.0 / 6,        1.0 / 120,        -1.0 / 5040,          1.0 / 362880,
    -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000};
constexpr double kCos[] = {1.0 / 24,        -1.0 / 720,         1.0 / 40320,         -1.0 / 3628800,
                           1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};

// c[0] + c[1] z + ... + c[6] z^6, in pairs (Estrin's scheme) rather than one term after
// another: a shorter chain of dependent steps, which is what a series costs.
double Series7(const double* c, double z, double z2) {
  const double z4 = z2 * z2;
  return (c[0] + z * c[1]) + z2 * (c[2] + z * c[3]) + z4 * ((c[4] + z * c[5]) + z2 * c[6]);
}

// sin(r + t) for |r| <= pi/4 and t a rounding's worth of r.
double SinKernel(double r, double t) {
  const double z = r * r;
  const double tail = Series7(kSin + 1, z, z * z);
  return r + (z * r * (kSin[0] + z * tail) + t * (1 - 0.5 * z));
}

// cos(r + t) likewise. 1 - r^2/2 is formed so that its rounding is carried into the sum.
double CosKernel(double r, double t) {
  const double z = r * r;
  const double z2 = z * z;
  const double half = 0.5 * z;
  const double head = 1 - half;
  return head + (((1 - head) - half) + (z2 * Series7(kCos, z, z2) - r * t));
}

// An angle as quadrant × pi/2 + r + t (modulo 2 pi), |r + t| <= pi/4 or a hair more.
struct Reduced {
  int quadrant = 0;
  double r = 0;
  double t = 0;
};

// pi/2 in three parts; the first two have few enough bits that n × part is exact for
// n <= 2^20. What the three leave out is below 2^-121.
constexpr double kPiOver2Part1 = 0x1.921fb544p+0;
constexpr double kPiOver2Part2 = 0x1.0b4611a6p-34;
constexpr double kPiOver2Part3 = 0x1.3198a2e037073p-69;
// 1.5 × 2^52: added to any number of magnitude below 2^51, it leaves no digit after the point.
constexpr double kRoundToUnits = 0x1.8p52;
// Below this n stays under 2^20.
constexpr double kMediumBelow = 0x1.921fbp+20;
// A medium reduction's error is below 2^-100; a remainder smaller than this, from an angle
// very near a multiple of pi/2, is reduced again exactly.
constexpr double kMediumSmallest = 0x1p-30;

Reduced ReduceMedium(double x) {
  // The nearest whole number, by the rounding of a sum whose last digit is the units.
  const double n = (x * kTwoOverPi + kRoundToUnits) - kRoundToUnits;
  const double head = x - n * kPiOver2Part1;  // exact: x and n × part1 are this close
  const Double2 sum = TwoSum(head, -(n * kPiOver2Part2));
  const Double2 r = TwoSum(sum.hi, sum.lo - n * kPiOver2Part3);
  return {static_cast<int>(static_cast<long long>(n) & 3), r.hi, r.lo};
}

// The binary digits of 2/pi after the point, 32 to a word, most significant first: enough
// for the largest double and 190 bits of fraction beyond its last digit.
constexpr std::uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB};

// The product of the angle's 53-bit integer and 192 bits of 2/pi, 32 bits to a word, least
// significant first.
constexpr int kWindowWords = 6;
constexpr int kProductWords = kWindowWords + 2;
using Product = std::uint32_t[kProductWords];

// The 32 bits of the product from bit `low` up; low + 31 lies inside the product.
std::uint32_t ProductBits(const Product& p, int low) {
  const int word = low / 32, shift = low % 32;
  if (shift == 0) return p[word];
  return (p[word] >> shift) | (p[word + 1] << (32 - shift));
}

int ProductBit(const Product& p, int bit) { return (p[bit / 32] >> (bit % 32)) & 1; }

std::uint64_t ProductBits64(const Product& p, int low) {
  return static_cast<std::uint64_t>(ProductBits(p, low + 32)) << 32 | ProductBits(p, low);
}

// v < 2^53 as a double, exactly, without relying on how a build converts 64-bit integers.
double ExactDouble(std::uint64_t v) {
  return static_cast<double>(static_cast<std::uint32_t>(v >> 32)) * 0x1p32 +
         static_cast<double>(static_cast<std::uint32_t>(v));
}

double PowerOfTwo(int e) {  // e within the normal exponents
  return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// Any angle from pi/4 up, reduced exactly: x × 2/pi is formed from the digits of 2/pi that
// reach the quadrant and the fraction, and the rest, which make whole turns, are never read.
Reduced ReduceExactly(double ax) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(ax);
  const int e = static_cast<int>(bits >> 52) - 1075;  // ax = m × 2^e, ax normal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  // Digit i of 2/pi (from 1) weighs m × 2^(e - i): those before e - 1 make multiples of 4.
  const int first = e - 1 > 1 ? e - 1 : 1;
  const int word = (first - 1) / 32, shift = (first - 1) % 32;
  std::uint32_t window[kWindowWords];  // least significant first
  for (int j = 0; j < kWindowWords; ++j) {
    const std::uint32_t high = kTwoOverPiBits[word + j];
    const std::uint32_t next = kTwoOverPiBits[word + j + 1];
    window[kWindowWords - 1 - j] = shift == 0 ? high : (high << shift) | (next >> (32 - shift));
  }
  const std::uint32_t mWords[2] = {static_cast<std::uint32_t>(m),
                                   static_cast<std::uint32_t>(m >> 32)};
  Product p = {};
  for (int i = 0; i < kWindowWords; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 2; ++j) {
      const std::uint64_t cur =
          p[i + j] + static_cast<std::uint64_t>(window[i]) * mWords[j] + carry;
      p[i + j] = static_cast<std::uint32_t>(cur);
      carry = cur >> 32;
    }
    p[i + 2] = static_cast<std::uint32_t>(carry);
  }
  // The product holds `fraction` bits after the point (190 to 245); above them, the quadrant.
  const int fraction = first + kWindowWords * 32 - 1 - e;
  int quadrant = ProductBit(p, fraction) | ProductBit(p, fraction + 1) << 1;
  // The fraction's first 128 bits.
  std::uint64_t high = ProductBits64(p, fraction - 64);
  std::uint64_t low = ProductBits64(p, fraction - 128);
  bool negative = false;
  if (high >> 63) {  // half a quadrant or more: count from the next one, backwards
    ++quadrant;
    negative = true;
    high = ~high;
    low = ~low + 1;
    if (low == 0) ++high;
  }
  if (high == 0 && low == 0) return {quadrant & 3, 0, 0};
  int lead = 0;
  if (high == 0) {
    high = low;
    low = 0;
    lead = 64;
  }
  const int s = std::countl_zero(high);
  if (s > 0) {
    high = high << s | low >> (64 - s);
    low <<= s;
  }
  lead += s;
  // The fraction is 0.(high low) × 2^-lead; as two doubles of 53 bits each:
  const double fHi = ExactDouble(high >> 11) * PowerOfTwo(-53 - lead);
  const double fLo = ExactDouble((high & 0x7FF) << 42 | low >> 22) * PowerOfTwo(-106 - lead);
  const Double2 product = TwoProduct(fHi, kPiOver2.hi);
  const Double2 r = FastTwoSum(product.hi, product.lo + (fHi * kPiOver2.lo + fLo * kPiOver2.hi));
  return negative ? Reduced{quadrant & 3, -r.hi, -r.lo} : Reduced{quadrant & 3, r.hi, r.lo};
}

Reduced Reduce(double x) {
  const double ax = std::fabs(x);
  if (ax <= kPiOver4) return {0, x, 0};
  if (ax < kMediumBelow) {
    const Reduced r = ReduceMedium(x);
    if (std::fabs(r.r) >= kMediumSmallest) return r;
  }
  const Reduced r = ReduceExactly(ax);
  return x < 0 ? Reduced{(4 - r.quadrant) & 3, -r.r, -r.t} : r;
}

// Below this sin x rounds to x and cos x to 1.
constexpr double kTinyAngle = 0x1p-27;

// ---- Arc tangent ----

// atan(j/64) for j = 0 to 64.
constexpr Double2 kAtanOfSixtyFourths[] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff50p-61},
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59},
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56},
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},
    {0x1.614840309cfe2p-2, -0x1.a725715711f00p-56},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca5040p-56},
    {0x1.c0db4c94ec9f0p-2, -0x1.cc1ce70934c34p-56},
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55},
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644f0p-56},
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a950p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57},
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},
    {0x1.78f6bbd5d315ep-1, 0x1.406a089803740p-55},
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(t + tl) for 0 <= t <= 1 and tl a rounding's worth of t.
Double2 AtanUnit(double t, double tl) {
  if (t < 0x1p-4) {
    // The Taylor series to t^15: the next term is below 2^-68 of t.
    const double z = t * t;
    const double series =
        -1.0 / 3 +
        z * (1.0 / 5 +
             z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 + z * (-1.0 / 15))))));
    return FastTwoSum(t, tl + t * z * series);
  }
  // atan t = atan c + atan u, with c the nearest 64th and u = (t - c) / (1 + t c), |u| <= 1/128:
  // its series to u^7 leaves out less than 2^-66.
  const int j = static_cast<int>(t * 64 + 0.5);
  const double c = j / 64.0;
  const double u = ((t - c) + tl) / (1 + t * c);
  const double z = u * u;
  const Double2& atanC = kAtanOfSixtyFourths[j];
  return FastTwoSum(atanC.hi, atanC.lo + (u + u * z * (-1.0 / 3 + z * (1.0 / 5 - z / 7))));
}

}  // namespace

SineCosine SinCos(double x) {
  if (!std::isfinite(x)) return {x - x, x - x};
  if (std::fabs(x) < kTinyAngle) return {x, 1};
  const Reduced r = Reduce(x);
  const double s = SinKernel(r.r, r.t);
  const double c = CosKernel(r.r, r.t);
  // Chosen and signed by the quadrant without branching: limbs turn every way, and a
  // mispredicted branch would cost as much as the series.
  const bool odd = r.quadrant & 1;
  const double sine = odd ? c : s;
  const double cosine = odd ? s : c;
  return {r.quadrant & 2 ? -sine : sine, (r.quadrant + 1) & 2 ? -cosine : cosine};
}

double Sin(double x) { return SinCos(x).sin; }

double Cos(double x) { return SinCos(x).cos; }

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (std::isinf(ax) && std::isinf(ay)) return std::copysign(x > 0 ? kPiOver4 : kThreePiOver4, y);
  if (std::isinf(ay)) return std::copysign(kPiOver2.hi, y);
  if (std::isinf(ax)) return std::copysign(x > 0 ? 0.0 : kPi.hi, y);
  if (ay == 0) return std::copysign(std::signbit(x) ? kPi.hi : 0.0, y);
  if (ax == 0) return std::copysign(kPiOver2.hi, y);
  // The smaller over the larger, in [0, 1], and then the angle's octant.
  const bool steep = ay > ax;
  const double num = steep ? ax : ay;
  const double den = steep ? ay : ax;
  const double t = num / den;
  double tl = 0;
  if (t >= 0x1p-28) {
    // The division's rounding, found exactly once both are scaled so that den is near 1 and
    // every product is in range.
    int e = 0;
    std::frexp(den, &e);
    const double n = std::ldexp(num, -e), d = std::ldexp(den, -e);
    const Double2 q = TwoProduct(t, d);
    tl = ((n - q.hi) - q.lo) / d;
  }
  Double2 angle = AtanUnit(t, tl);
  if (steep) angle = Subtract(kPiOver2, angle);
  if (x < 0) angle = Subtract(kPi, angle);
  return std::copysign(angle.hi + angle.lo, y);
}

double Hypot(double x, double y) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  // Infinite even beside a NaN.
  if (std::isinf(ax) || std::isinf(ay)) return std::numeric_limits<double>::infinity();
  if (std::isnan(ax) || std::isnan(ay)) return ax + ay;
  const double a = ax > ay ? ax : ay;
  const double b = ax > ay ? ay : ax;
  // Beside a 2^28 times larger side, the smaller one changes nothing.
  if (b == 0 || a > b * 0x1p28) return a;
  // Both sides scaled so that the larger is in [0.5, 1): nothing overflows or underflows, and
  // the squares are kept exactly.
  int e = 0;
  const double sa = std::frexp(a, &e);
  const double sb = std::ldexp(b, -e);
  const Double2 a2 = TwoProduct(sa, sa);
  const Double2 b2 = TwoProduct(sb, sb);
  const Double2 sum = FastTwoSum(a2.hi, b2.hi);
  const double sumLo = sum.lo + (a2.lo + b2.lo);
  // The square root of the rounded sum, then corrected by what the sum and the root's own
  // rounding left out.
  const double root = std::sqrt(sum.hi);
  const Double2 square = TwoProduct(root, root);
  const double corrected = root + (((sum.hi - square.hi) - square.lo) + sumLo) / (2 * root);
  return std::ldexp(corrected, e);
}

}  // namespace quill
