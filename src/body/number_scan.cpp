#include "body/number_scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

// The forms below are the ones the C libraries' %i and %lg accept, with their quirks: a
// dangling exponent mark ("1e", "0x1p+") is consumed but adds nothing, "0x" alone is an
// integer 0 but no floating-point number, "0x." is the number 0, "nan" takes no payload in
// parentheses, and a partial "infinity" fails. Reading them ourselves spares the C library's
// scanner, which measures the whole rest of the text on every call, and gives both builds one
// answer: the Windows C library alone reads "0xp1" as 0.
namespace quill {
namespace {

bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (IsDecimal(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

const char* SkipScanSpace(const char* p) {
  while (IsScanSpace(*p)) ++p;
  return p;
}

// Whether text starts with word, letters in either case.
bool StartsWithWord(const char* text, const char* word) {
  for (; *word; ++text, ++word) {
    if (Lower(*text) != *word) return false;
  }
  return true;
}

// Beyond this a magnitude no longer fits an int either way; capping it keeps the sum small.
constexpr std::int64_t kMagnitudeCap = std::int64_t{1} << 32;

// Reads what %i reads: white space, a sign, then 0x and hexadecimal digits (none is 0), a 0 and
// octal digits, or decimal digits. Returns the end of the integer, or null when there is none;
// a magnitude too large for any int is stored as kMagnitudeCap.
const char* ReadInteger(const char* p, std::int64_t& value) {
  p = SkipScanSpace(p);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int base = 10;
  if (p[0] == '0' && Lower(p[1]) == 'x') {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  } else if (!IsDecimal(*p)) {
    return nullptr;
  }
  std::int64_t magnitude = 0;
  for (; DigitValue(*p) < base; ++p) {
    magnitude = std::min(magnitude * base + DigitValue(*p), kMagnitudeCap);
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

bool FitsInInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The end of a run of digits below base.
const char* SkipDigits(const char* p, int base) {
  while (DigitValue(*p) < base) ++p;
  return p;
}

// The digits of a number's mantissa: from begin to end, with at most one point.
struct Mantissa {
  const char* begin;
  const char* end;
  bool hasDigits;
};

Mantissa ReadMantissa(const char* p, int base) {
  Mantissa m{p, SkipDigits(p, base), false};
  m.hasDigits = m.end != p;
  if (*m.end == '.') {
    const char* fraction = m.end + 1;
    m.end = SkipDigits(fraction, base);
    m.hasDigits = m.hasDigits || m.end != fraction;
  }
  return m;
}

// After a mantissa: an exponent mark (e or p), a sign and decimal digits. The mark and sign
// are consumed even without digits; the exponent counts only with them. Large exponents are
// capped, which keeps their meaning.
struct Exponent {
  const char* valueEnd;  // the end of the number's value, digits of the exponent included
  const char* end;       // the end of what is consumed
  std::int64_t value;
};

Exponent ReadExponent(const char* p, char mark) {
  Exponent e{p, p, 0};
  if (Lower(*p) != mark) return e;
  ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  e.end = p;
  if (!IsDecimal(*p)) return e;
  for (; IsDecimal(*p); ++p) e.value = std::min<std::int64_t>(e.value * 10 + (*p - '0'), 1 << 30);
  if (negative) e.value = -e.value;
  e.valueEnd = e.end = p;
  return e;
}

// Where the mantissa's first non-zero digit stands: 0 for the units digit, 1 for the next
// one up, -1 for the first after the point.
std::int64_t LeadingDigitPlace(const Mantissa& m) {
  const char* point = std::find(m.begin, m.end, '.');
  const char* p = m.begin;
  while (p != m.end && (*p == '0' || *p == '.')) ++p;
  return p < point ? point - p - 1 : point - p;
}

// A value outside double's range: infinity when the number is large, zero when it is tiny.
// placeWeight is how many steps of the exponent's base one digit place is worth.
double OutOfRange(const Mantissa& m, const Exponent& e, int placeWeight) {
  const bool large = LeadingDigitPlace(m) * placeWeight + e.value >= 0;
  return large ? std::numeric_limits<double>::infinity() : 0.0;
}

// Reads the digits from..e.valueEnd of a number whose mantissa is m; false if the digits do
// not make a number, which the checks before rule out.
bool ConvertDigits(const Mantissa& m, const Exponent& e, std::chars_format format, int placeWeight,
                   double& value) {
  const std::from_chars_result result = std::from_chars(m.begin, e.valueEnd, value, format);
  if (result.ptr != e.valueEnd) return false;
  if (result.ec == std::errc::result_out_of_range) {
    value = OutOfRange(m, e, placeWeight);
    return true;
  }
  return result.ec == std::errc();
}

// Reads what %lg reads without the sign: a hexadecimal or decimal number, or infinity or nan.
// Returns the end, or null when there is no number.
const char* ReadUnsignedDouble(const char* p, double& value) {
  if (p[0] == '0' && Lower(p[1]) == 'x') {
    const Mantissa m = ReadMantissa(p + 2, 16);
    if (!m.hasDigits) {
      if (m.end == p + 2) return nullptr;  // no point either
      value = 0;
      return m.end;
    }
    const Exponent e = ReadExponent(m.end, 'p');
    return ConvertDigits(m, e, std::chars_format::hex, 4, value) ? e.end : nullptr;
  }
  const Mantissa m = ReadMantissa(p, 10);
  if (m.hasDigits) {
    const Exponent e = ReadExponent(m.end, 'e');
    return ConvertDigits(m, e, std::chars_format::general, 1, value) ? e.end : nullptr;
  }
  if (StartsWithWord(p, "inf")) {
    value = std::numeric_limits<double>::infinity();
    if (StartsWithWord(p + 3, "inity")) return p + 8;
    return Lower(p[3]) == 'i' ? nullptr : p + 3;
  }
  if (StartsWithWord(p, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return p + 3;
  }
  return nullptr;
}

const char* ReadDouble(const char* p, double& value) {
  p = SkipScanSpace(p);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  double magnitude = 0;
  const char* end = ReadUnsignedDouble(p, magnitude);
  if (end) value = negative ? -magnitude : magnitude;
  return end;
}

// Reads one conversion into target at p; returns the end, or null when it fails.
const char* ReadConversion(const char* p, const ScanTarget& target) {
  if (int* const* number = std::get_if<int*>(&target)) {
    std::int64_t value = 0;
    const char* end = ReadInteger(p, value);
    if (!end || !FitsInInt(value)) return nullptr;
    **number = static_cast<int>(value);
    return end;
  }
  return ReadDouble(p, *std::get<double*>(target));
}

}  // namespace

bool IntOverflows(const char* text) {
  std::int64_t value = 0;
  return ReadInteger(text, value) && !FitsInInt(value);
}

int ScanFormat(const char* text, const char* format, std::initializer_list<ScanTarget> targets) {
  const char* p = text;
  const char* f = format;
  int stored = 0;
  for (const ScanTarget& target : targets) {
    for (; *f && *f != '%'; ++f, ++p) {
      if (*p != *f) return stored;
    }
    const bool isInt = std::strncmp(f, "%i", 2) == 0;
    const bool isDouble = std::strncmp(f, "%lg", 3) == 0;
    if (isInt != std::holds_alternative<int*>(target) || (!isInt && !isDouble)) break;
    p = ReadConversion(p, target);
    if (!p) break;
    f += isInt ? 2 : 3;
    ++stored;
  }
  return stored;
}

}  // namespace quill
