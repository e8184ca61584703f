#include "body/number_scan.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace quill {
namespace {

bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Whether the integer that %i took from text (white space, sign, 0x / 0 / decimal digits)
// lies within int.
bool FitsInInt(const char* text) {
  const char* p = text;
  while (IsScanSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (; DigitValue(*p) < base; ++p) {
    magnitude = magnitude * base + DigitValue(*p);
    if (magnitude > limit) return false;
  }
  return true;
}

}  // namespace

bool IntOverflows(const char* text) {
  int value = 0;
  return std::sscanf(text, "%i", &value) == 1 && !FitsInInt(text);
}

int ScanFormat(const char* text, const char* format, std::initializer_list<ScanTarget> targets) {
  // One conversion at a time, each with the literals before it and a %n, so that every
  // integer can be checked where it stood.
  const char* p = text;
  const char* f = format;
  int stored = 0;
  for (const ScanTarget& target : targets) {
    const char* conversion = std::strchr(f, '%');
    if (!conversion) break;
    const bool isInt = std::strncmp(conversion, "%i", 2) == 0;
    const bool isDouble = std::strncmp(conversion, "%lg", 3) == 0;
    if (isInt != std::holds_alternative<int*>(target) || (!isInt && !isDouble)) break;
    const char* after = conversion + (isInt ? 2 : 3);
    const std::string piece = std::string(f, after) + "%n";
    int used = 0;
    if (isInt) {
      int value = 0;
      if (std::sscanf(p, piece.c_str(), &value, &used) != 1) break;
      if (!FitsInInt(p + (conversion - f))) break;
      *std::get<int*>(target) = value;
    } else {
      double value = 0;
      if (std::sscanf(p, piece.c_str(), &value, &used) != 1) break;
      *std::get<double*>(target) = value;
    }
    p += used;
    f = after;
    ++stored;
  }
  return stored;
}

}  // namespace quill
