/*
 * Turns a command line into a run mode and, where the mode has a parent window, the source of that
 * window. ScanCommandLine moves one pointer past the program name and an optional dash or slash,
 * then picks the mode by a single letter in either case. What follows the letter goes to the
 * number parser or is compared with a name. The helpers stop at the terminating zero, which the
 * text must have.
 */
#include "host/command_line.h"

namespace quill {

namespace {

constexpr const char* kGlimpserArgument = "glimpser";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// ASCII only: the command line is 8-bit text in whatever code page, and only switch letters
// and Glimpser's name are compared.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(const char* text, const char* lowerWord) {
  for (; *text && *lowerWord; ++text, ++lowerWord)
    if (Lower(*text) != *lowerWord) return false;
  return *text == '\0' && *lowerWord == '\0';
}

const char* SkipProgramName(const char* p) {
  // A quoted name may hold spaces; with no closing quote it takes the whole line, leaving no
  // arguments.
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p && *p != ' ') ++p;
  }
  while (*p == ' ') ++p;
  return p;
}

const char* SkipSpacesAndColons(const char* p) {
  while (*p == ' ' || *p == ':') ++p;
  return p;
}

}  // namespace

bool CountsAsExecutable(const std::string& programPath) {
  return programPath.find(".exe") != std::string::npos ||
         programPath.find(".EXE") != std::string::npos;
}

std::uint32_t ParseWindowNumber(const char* text) {
  while (IsSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::uint64_t value = 0;
  for (; IsDigit(*text); ++text) {
    value = value * 10 + static_cast<std::uint64_t>(*text - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the number is.
    if (value > UINT32_MAX) return 0;  // no window has such a number
  }
  const auto number = static_cast<std::uint32_t>(value);
  // "-1" gives 4294967295.
  return negative ? 0u - number : number;  // a negative handle wraps as in 32-bit code
}

CommandLine ScanCommandLine(const char* line, bool isExecutable) {
  CommandLine result;
  const char* p = SkipProgramName(line ? line : "");
  // Taken before the switch is consumed, so it keeps its dash or slash.
  result.arguments = p;
  if (*p == '\0') {
    result.mode = isExecutable ? smInstall : smConfig;
    return result;
  }
  if (*p == '-' || *p == '/') ++p;
  const char letter = Lower(*p);
  // After a lone "-" this stays on the terminator, and the mode becomes smNone.
  if (*p) ++p;
  switch (letter) {
    case 'a':
      result.mode = smPassword;
      result.parentSource = ParentSource::number;
      result.windowNumber = ParseWindowNumber(SkipSpacesAndColons(p));
      break;
    case 'c':
      result.mode = smConfig;
      p = SkipSpacesAndColons(p);
      // "/c" and "/c:" both end here.
      if (*p == '\0') {
        result.parentSource = ParentSource::foreground;
      } else {
        result.parentSource = ParentSource::number;
        result.windowNumber = ParseWindowNumber(p);
      }
      break;
    case 'p':
    case 'l':
      result.mode = smPreview;
      p = SkipSpacesAndColons(p);
      // The whole rest must match: with a trailing space it is read as a number, giving 0.
      if (EqualsIgnoringCase(p, kGlimpserArgument)) {
        result.parentSource = ParentSource::glimpser;
      } else {
        result.parentSource = ParentSource::number;
        result.windowNumber = ParseWindowNumber(p);
      }
      break;
    case 's':
      result.mode = smSaver;
      // Only the character directly after the letter counts, so "/s m" simulates nothing.
      result.simulateMonitors = Lower(*p) == 'm';
      break;
    case 'u':
      result.mode = smUninstall;
      break;
    default:
      result.mode = smNone;
      break;
  }
  return result;
}

}  // namespace quill
