/*
 * Parses a colour specification into a ColourSpec, and an effect line into an Effect with its
 * keyframes. Items are found by searching for their keywords rather than by position. Numbers go
 * through ScanFormat into variables that already hold defaults, while names are cut out by
 * RunUntil and unpacked by DecodeName. Neither parser returns a failure: a missing item leaves its
 * default.
 */
#include "body/colour_spec.h"

#include <algorithm>
#include <array>

#include "body/number_scan.h"
#include "body/report_sites.h"

namespace quill {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The colour of an "rgb(" item or keyframe; a component that cannot be read keeps the grey
// of a new ColourSpec.
constexpr int kUnreadComponent = 128;

// From `from` up to the first of `stops`, or to the end.
std::string_view RunUntil(std::string_view text, std::size_t from, std::string_view stops) {
  const std::size_t end = text.find_first_of(stops, from);
  // `from` may equal the text's length, which gives an empty run, but past it substr throws.
  return text.substr(from, end == npos ? npos : end - from);
}

// Reads a name of "type(" starting at p; moves p past its separator when it has one.
ColourKind NextKindName(std::string_view text, std::size_t& p, std::string_view stops) {
  const std::string_view name = RunUntil(text, p, stops);
  const ColourKind kind = ColourKindFromName(name);
  // Without a separator p stays put and the next call reads the same name again: "type(ctRGB"
  // gives ctRGB for both kinds.
  if (p + name.size() < text.size()) p += name.size() + 1;
  return kind;
}

}  // namespace

ColourKind ColourKindFromName(std::string_view name) {
  // The index is cast to ColourKind, so this order must match the enum's values: ctRGB sits at 2.
  static constexpr std::array<std::string_view, 5> kNames = {"ctNone", "ctDefault", "ctRGB",
                                                             "ctBitmap", "ctEffect"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<ColourKind>(i);
  }
  ReportError(kUnrecognisedColourKind, "unrecognised ct");
  return ctDefault;
}

std::string DecodeName(std::string_view coded) {
  std::string name;
  name.reserve(coded.size() / 2);
  // Keeps the first character of each pair and drops an unpaired last one, so "a1b2c" becomes
  // "ab".
  for (std::size_t i = 0; i + 1 < coded.size(); i += 2) name += coded[i];
  return name;
}

void ParseColourSpec(ColourSpec& cs, std::string_view text) {
  // sscanf needs a terminated copy.
  const std::string copy(text);

  cs.kind = ctNone;
  cs.shownKind = ctNone;
  if (const std::size_t type = text.find("type("); type != npos) {
    std::size_t p = type + 5;
    cs.kind = NextKindName(text, p, ",)");
    // The middle name's kind is dropped, but the call moves p on to the third:
    // "type(ctRGB,ctNone,ctBitmap)" gives kind ctRGB and shownKind ctBitmap.
    NextKindName(text, p, ",)");
    cs.shownKind = ColourKindFromName(RunUntil(text, p, ")"));
  }

  int red = kUnreadComponent, green = kUnreadComponent, blue = kUnreadComponent;
  if (const std::size_t rgb = text.find("rgb("); rgb != npos) {
    ScanFormat(copy.c_str() + rgb + 3, "(%i,%i,%i)", {&red, &green, &blue});
  }
  // Components are not clamped: MakeColour keeps their low 8 bits, so 300 becomes 44.
  cs.rgb = MakeColour(red, green, blue);

  cs.fade = text.find("fade(") != npos;

  cs.bitmapName.clear();
  if (const std::size_t cbmp = text.find("cbmp("); cbmp != npos) {
    cs.bitmapName = DecodeName(RunUntil(text, cbmp + 5, ")"));
  }

  cs.effectFrac = 0.4;
  cs.effectDir = 0;
  cs.effectName.clear();
  if (const std::size_t effect = text.find("effect("); effect != npos) {
    ScanFormat(copy.c_str() + effect + 6, "(%lg,", {&cs.effectFrac});
    // A bracket found first means there is no name; in "effect(0.5)rgb(1,2,3)" the later commas
    // are thus not taken for its separator.
    const std::size_t comma = text.find_first_of(",)", effect + 7);
    if (comma != npos && text[comma] == ',') {
      cs.effectName = DecodeName(RunUntil(text, comma + 1, ")"));
    }
  }
}

void ParseEffect(Effect& e, std::string_view value) {
  // The explicit length 3 makes the NUL one of the stops; without it the set would end before the
  // NUL.
  const std::string line(RunUntil(value, 0, std::string_view("\r\n\0", 3)));
  const std::string_view view(line);

  e = Effect{};
  const std::size_t equals = view.find('=');
  if (equals == npos) return;
  e.name = line.substr(0, equals);
  e.chan = 0;
  e.band = 0;
  e.cumSpeed = 1.0;
  e.startFrac = 0.1;

  const std::size_t freq = view.find("freq");
  if (freq == npos) return;
  int negative = 0, cum = 0;
  ScanFormat(line.c_str() + freq + 4, "(%i,%i,%i,%i,%lg,%lg)(%i)",
             {&e.chan, &e.band, &negative, &cum, &e.cumSpeed, &e.startFrac, &e.startDir});
  e.negative = negative != 0;
  e.cum = cum != 0;

  static constexpr std::array<std::string_view, 3> kWords = {"rgb", "bmp", "none"};
  // The next occurrence of each word, searched again only once passed, so a long line costs
  // one pass per word.
  std::array<std::size_t, 3> next;
  for (std::size_t w = 0; w < kWords.size(); ++w) next[w] = view.find(kWords[w], freq);
  for (std::size_t pos = freq;;) {
    std::size_t first = npos;
    std::string_view word;
    for (std::size_t w = 0; w < kWords.size(); ++w) {
      // With rgb at 30 and none at 50, taking rgb sets pos to 31, so only rgb is searched again.
      if (next[w] != npos && next[w] < pos) next[w] = view.find(kWords[w], pos);
      // npos is the largest size_t, so an absent word never wins, and first stays npos once no
      // word is left.
      if (next[w] < first) {
        first = next[w];
        word = kWords[w];
      }
    }
    if (first == npos) return;

    const std::size_t argument = first + word.size();
    const char* text = line.c_str() + argument;
    ColourSpec keyframe;
    double duration = 0;
    if (word == "rgb") {
      int fade = 0, red = kUnreadComponent, green = kUnreadComponent, blue = kUnreadComponent;
      ScanFormat(text, "(%lg,%i,%i,%i,%i)", {&duration, &fade, &red, &green, &blue});
      keyframe.kind = ctRGB;
      keyframe.fade = fade != 0;
      keyframe.rgb = MakeColour(red, green, blue);
    } else if (word == "bmp") {
      ScanFormat(text, "(%lg,", {&duration});
      keyframe.kind = ctBitmap;
      if (const std::size_t comma = view.find(',', argument); comma != npos) {
        keyframe.bitmapName = DecodeName(RunUntil(view, comma + 1, ")"));
      }
    } else {
      ScanFormat(text, "(%lg", {&duration});
      keyframe.kind = ctNone;
    }
    e.keyframes.push_back(std::move(keyframe));
    e.durations.push_back(duration);
    pos = first + 1;
  }
}

}  // namespace quill
