/*
 * Turns the key=value lines of a stick text into limbs, shapes and effects. StickReader takes the
 * limb count first, because limb roots and shape points are checked against it, and the version
 * before the records, because several defaults depend on it. Each record line is found by key,
 * copied, parsed through KeywordLine and weighed against budgets that run over the whole figure.
 * The records gather in local lists and move into the Body only after the last of them is
 * accepted, so an earlier failure leaves the Body untouched.
 */
#include "body/stick_reader.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "body/colour_spec.h"
#include "body/figure_budget.h"
#include "body/number_scan.h"
#include "body/stick_lines.h"

namespace quill {
namespace {

// Lower than every version the reader compares with (3.44 to 3.7), so a text without a version
// line gets all the rules for old formats.
constexpr double kVersionWithoutLine = 3.4;

// The value of a key, cut to its first 1023 bytes.
std::string WorkingCopy(std::string_view value) {
  // substr clamps the count, so a short value comes through whole, line break included; a cut one
  // loses its tail.
  return std::string(value.substr(0, kStickValueSize - 1));
}

std::string_view WithoutLineBreak(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

// One limb or shape line: its keywords and their arguments.
class KeywordLine {
 public:
  // Keeps a reference, not a copy: the string must outlive this object and the pointers and views
  // its methods return.
  explicit KeywordLine(const std::string& value) : value_(value) {}

  bool Has(std::string_view keyword) const { return FindToken(value_, keyword).has_value(); }

  // The text from a keyword's "(" (its last character) on, or null when it is absent.
  const char* Argument(std::string_view keyword) const {
    // Keywords are passed with their "(", which the scan formats expect to see first. With "root("
    // found at 4, the result points at 4 + 5 - 1 = 8, the bracket itself.
    const std::optional<std::size_t> at = FindToken(value_, keyword);
    return at ? value_.c_str() + *at + keyword.size() - 1 : nullptr;
  }

  // Between a keyword's "(" and the ")" that matches it, nesting counted; an unmatched "("
  // takes the rest of the line.
  std::optional<std::string_view> NestedArgument(std::string_view keyword) const {
    const std::optional<std::size_t> at = FindToken(value_, keyword);
    if (!at) return std::nullopt;
    const std::string_view view(value_);
    // Starts on the opening bracket, so the first pass raises depth to 1. For "unicol(a(b)c)" the
    // inner ")" only brings depth back from 2 to 1, and the result is "a(b)c".
    const std::size_t open = *at + keyword.size() - 1;
    int depth = 0;
    for (std::size_t i = open; i < view.size(); ++i) {
      if (view[i] == '(') ++depth;
      if (view[i] == ')' && --depth == 0) return view.substr(open + 1, i - open - 1);
    }
    return WithoutLineBreak(view.substr(open + 1));
  }

  // From after a keyword to the first ")", or to the end of the line.
  std::optional<std::string_view> TextToClose(std::string_view keyword) const {
    const std::optional<std::size_t> at = FindToken(value_, keyword);
    if (!at) return std::nullopt;
    const std::string_view rest = std::string_view(value_).substr(*at + keyword.size());
    const std::size_t close = rest.find(')');
    return close == std::string_view::npos ? WithoutLineBreak(rest) : rest.substr(0, close);
  }

 private:
  const std::string& value_;
};

// Reads comma-separated integers from p up to the end of the text (or a ")" when
// stopAtClose): each is read with format, then p moves past the next comma. False at an
// entry that is no number.
template <class Add>
bool ReadIntegerList(const char* p, bool stopAtClose, const char* format, Add add) {
  // An empty list is a success that adds nothing, and a comma right before the end is accepted
  // too. Entries read before a bad one have already been passed to add, so the caller must discard
  // them on false.
  while (*p != '\0' && !(stopAtClose && *p == ')')) {
    int entry = 0;
    if (ScanFormat(p, format, {&entry}) != 1) return false;
    add(entry);
    while (*p != '\0' && *p != ',' && !(stopAtClose && *p == ')')) ++p;
    if (*p == ',') ++p;
  }
  return true;
}

// The state of one read: the line cursor, the version and the running totals. Nothing resets the
// totals, so a reader serves a single text. Its table points into that text, which must stay alive
// as long as the reader.
class StickReader {
 public:
  StickReader(const char* text, std::string& message, RandomGenerator& random)
      : table_(BuildLineTable(text)), message_(message), random_(random) {}

  bool Read(Body& body);

 private:
  // Advances the table's cursor on a match, so records written in order are each found from where
  // the last one ended. The owned copy gives the scanners a terminated string.
  std::optional<std::string> Find(std::string_view key) {
    const std::optional<std::string_view> value = FindKey(table_, key);
    if (!value) return std::nullopt;
    return WorkingCopy(*value);
  }

  // Reads the lines name(0) to name(count - 1) into records with readOne, which returns
  // null or the message for the line. Records are appended only as their lines are found,
  // so a huge count allocates nothing, and each is weighed as it comes, so a figure over its
  // budget stops being read at the record that crosses it.
  template <class Record, class ReadOne>
  bool ReadRecords(const char* name, int count, std::vector<Record>& records, ReadOne readOne) {
    for (int i = 0; i < count; ++i) {
      // Room for the longest name used, "effect", with a ten-digit index: 18 characters and the
      // terminator.
      char key[32];
      std::snprintf(key, sizeof key, "%s(%i)", name, i);
      const std::optional<std::string> value = Find(key);
      if (!value) return Fail("Unable to find %s", key);
      Record record;
      // The returned problem is itself the format, and its %s takes the line; a message written
      // for readOne may hold no other conversion.
      if (const char* problem = readOne(*value, record)) return Fail(problem, value->c_str());
      // Admit has already written its message, so only the false is passed on.
      if (!Admit(record)) return false;
      records.push_back(std::move(record));
    }
    return true;
  }

  bool Admit(const Limb& limb) { return Weigh(HeldBytes(limb)); }
  bool Admit(const Shape& shape) {
    // Counted over all shapes so far, so many modest shapes can reach the limit together. The
    // count is tested before the bytes and decides which message appears.
    shapePoints_ += shape.points.size();
    if (shapePoints_ > kMaxFigureShapePoints) {
      return Fail("Figure has too many shape points: more than %i in all", kMaxFigureShapePoints);
    }
    return Weigh(HeldBytes(shape));
  }
  bool Admit(const Effect& effect) {
    keyframes_ += effect.keyframes.size();
    if (keyframes_ > kMaxFigureKeyframes) {
      return Fail("Figure has too many effect keyframes: more than %i in all", kMaxFigureKeyframes);
    }
    return Weigh(HeldBytes(effect));
  }
  bool Weigh(std::size_t bytes) {
    // One sum for limbs, shapes and effects together; a figure of exactly kMaxFigureBytes still
    // passes.
    bytes_ += bytes;
    if (bytes_ <= kMaxFigureBytes) return true;
    return Fail("Figure is too large: its limbs, shapes and effects hold more than %u MiB",
                static_cast<unsigned>(kMaxFigureBytes >> 20));
  }

  // Chosen over the template when there are no arguments. The text travels as data, so a percent
  // sign in it is printed and not read as a conversion.
  bool Fail(const char* text) { return Fail("%s", text); }
  template <class... Arguments>
  bool Fail(const char* format, Arguments... arguments) {
    char text[kStickMessageSize];
    std::snprintf(text, sizeof text, format, arguments...);
    message_ = text;
    // False in every case, so that a caller can report and leave with one return statement.
    return false;
  }

  // Null when the line reads, else the message (with %s for the line).
  const char* ReadLimb(const KeywordLine& line, Limb& limb);
  const char* ReadShape(const KeywordLine& line, Shape& shape);
  // A count of records: false when it is negative or overflows.
  bool ReadCount(const char* key, int& count);

  LineTable table_;
  std::string& message_;
  RandomGenerator& random_;
  double version_ = kVersionWithoutLine;
  // Set before any record is read; ReadLimb and ReadShape use it as the upper bound for limb
  // indices.
  int nlimbs_ = 0;
  std::size_t bytes_ = 0;
  std::int64_t shapePoints_ = 0;
  std::int64_t keyframes_ = 0;
};

const char* StickReader::ReadLimb(const KeywordLine& line, Limb& limb) {
  limb.kind = LimbKind::line;
  // The tests run in sequence and the last match wins: a line with both "arc" and "circle" becomes
  // a circle.
  if (line.Has("arc")) limb.kind = LimbKind::arc;
  if (line.Has("spring")) limb.kind = LimbKind::spring;
  if (line.Has("circle")) limb.kind = LimbKind::circle;

  limb.col.kind = line.Has("invisible") ? ctNone : ctRGB;
  limb.col.shownKind = limb.col.kind;
  limb.negative = line.Has("negative");

  const char* root = line.Argument("root(");
  if (!root) return "limb has no root:\r\n%s";
  if (ScanFormat(root, "(%i)", {&limb.root}) != 1) return "limb has invalid root:\r\n%s";
  // A root must name a limb of this figure: the tree is walked by index.
  if (limb.root < 0 || limb.root >= nlimbs_) return "limb has invalid root:\r\n%s";

  const char* angles = line.Argument("angabs(");
  // "angabs(" takes precedence over "ang(", and only its absence makes the limb relative.
  limb.relative = angles == nullptr;
  if (!angles) angles = line.Argument("ang(");
  if (!angles) return "limb has no angle:\r\n%s";
  const int angleCount = ScanFormat(angles, "(%lg,%lg)(%lg)", {&limb.a0, &limb.a1, &limb.a2});
  if (angleCount < 2) return "limb has invalid angles:\r\n%s";
  // The second bracket is optional: "(0.1,0.2)" gives a count of 2 and a2 is 0.
  if (angleCount < 3) limb.a2 = 0;

  const char* length = line.Argument("length(");
  if (!length) return "limb has no length:\r\n%s";
  if (ScanFormat(length, "(%lg)", {&limb.length}) != 1) return "limb has invalid length:\r\n%s";

  // Without "lmin(" the minimum is nine tenths of the length: 45 for a length of 50.
  limb.lmin = limb.length * 0.9;
  if (const char* lmin = line.Argument("lmin(")) {
    if (ScanFormat(lmin, "(%lg)", {&limb.lmin}) != 1) return "limb has invalid lmin:\r\n%s";
  }

  const char* freq = line.Argument("freq(");
  if (!freq) return "limb has no freq:\r\n%s";
  if (ScanFormat(freq, "(%i,%i)", {&limb.chan, &limb.band}) != 2) {
    return "limb has invalid freq:\r\n%s";
  }
  // Must precede the version 3.46 step below, which looks for channel 4: a channel 3 limb of such
  // an old text arrives there as channel 4, band 0.
  if (version_ < 3.7 && limb.chan == 3) {
    limb.chan = 4;
    limb.band = 0;
  }

  limb.cum = false;
  limb.cumSpeed = 1.0;
  limb.cumDir = 0;
  if (const char* cum = line.Argument("cum(")) {
    int flag = 0;
    if (ScanFormat(cum, "(%i,%lg)(%i)", {&flag, &limb.cumSpeed, &limb.cumDir}) < 2) {
      return "limb has invalid cumulative:\r\n%s";
    }
    limb.cum = flag != 0;
  }

  // -1 marks a missing component. One is enough to make a visible limb ctDefault, as in
  // "col(255,-1,0)"; an invisible limb stays ctNone.
  int red = -1, green = -1, blue = -1;
  if (const char* col = line.Argument("col(")) {
    if (ScanFormat(col, "(%i,%i,%i)", {&red, &green, &blue}) != 3) {
      return "limb has invalid color:\r\n%s";
    }
  }
  limb.col.rgb = MakeColour(red, green, blue);
  if ((red == -1 || green == -1 || blue == -1) && limb.col.kind == ctRGB) {
    limb.col.kind = ctDefault;
    limb.col.shownKind = ctDefault;
  }

  limb.thickness = 1.0;
  if (const char* thickness = line.Argument("thickness(")) {
    if (ScanFormat(thickness, "(%lg)", {&limb.thickness}) != 1) {
      return "limb has invalid thickness\r\n%s";
    }
  }

  limb.anchor = 0;
  if (const char* anchor = line.Argument("anchor(")) {
    if (ScanFormat(anchor, "(%i)", {&limb.anchor}) != 1) return "limb has invalid anchor:\r\n%s";
  }

  // Gives 0.25 to 0.745 in steps of 0.005: a draw of 150 leaves 50, hence 0.5. The draw is made
  // even when "frac(" follows, so the numbers later limbs receive do not depend on which limbs
  // carry one.
  limb.frac = (random_.Next() % 100) * 0.005 + 0.25;
  if (const char* frac = line.Argument("frac(")) ScanFormat(frac, "(%lg)", {&limb.frac});

  // Converts the fraction of old channel 4 limbs. Band 1 scales it by a1 (0.5 with a1 = 2 becomes
  // 1); band 0 of a line or arc shifts it by a0 (0.5 with a0 = 0.2 becomes 0.3). The first branch
  // sets band to 0, so without the else a line would be both scaled and shifted.
  if (version_ < 3.46) {
    const bool fixed = limb.kind == LimbKind::line || limb.kind == LimbKind::arc;
    if (limb.chan == 4 && limb.band == 1) {
      limb.band = 0;
      limb.frac *= limb.a1;
    } else if (fixed && limb.chan == 4 && limb.band == 0) {
      limb.frac -= limb.a0;
    }
  }

  // Parsed last, on top of the colour that "col(" and "invisible" have set.
  if (const std::optional<std::string_view> unicol = line.NestedArgument("unicol(")) {
    ParseColourSpec(limb.col, *unicol);
  }
  return nullptr;
}

const char* StickReader::ReadShape(const KeywordLine& line, Shape& shape) {
  // Returns before the points are looked for, as this pseudo-shape needs none.
  if (line.Has("limbs")) {
    shape.isLimbs = true;
    return nullptr;
  }

  int red = -1, green = -1, blue = -1;
  std::string name;
  if (const std::optional<std::string_view> coded = line.TextToClose("bitmap(")) {
    name = DecodeName(*coded);
  }
  const char* brush = line.Argument("brush(");
  if (brush && ScanFormat(brush, "(%i,%i,%i)", {&red, &green, &blue}) != 3) {
    return "shape has invalid brush:\r\n%s";
  }

  shape.alternate = line.Has("alternate") || version_ < 3.48;

  // Before 3.625 a bitmap name alone fills the shape; from then on "brush(" is needed as well. So
  // a bitmap without a brush is ctBitmap at version 3.5 but ctNone at 3.7, though its name is kept
  // either way.
  const bool filled = brush || (!name.empty() && version_ < 3.625);
  ColourSpec& fill = shape.brushColour;
  fill.rgb = MakeColour(red, green, blue);
  fill.bitmapName = name;
  fill.kind = !filled ? ctNone : name.empty() ? ctRGB : ctBitmap;
  fill.shownKind = fill.kind;
  if (const std::optional<std::string_view> unibrush = line.NestedArgument("unibrush(")) {
    ParseColourSpec(fill, *unibrush);
  }

  // Cleared so that the brush's components do not become the outline's when "line(" is absent.
  red = green = blue = -1;
  // An outline whose colour comes from unilinec( alone is one unit wide.
  shape.lineThickness = 1.0;
  const char* outline = line.Argument("line(");
  if (outline &&
      ScanFormat(outline, "(%lg,%i,%i,%i)", {&shape.lineThickness, &red, &green, &blue}) != 4) {
    return "shape has invalid line:\r\n%s";
  }
  shape.lineColour.rgb = MakeColour(red, green, blue);
  shape.lineColour.kind = outline ? ctRGB : ctNone;
  shape.lineColour.shownKind = shape.lineColour.kind;
  if (const std::optional<std::string_view> unilinec = line.NestedArgument("unilinec(")) {
    ParseColourSpec(shape.lineColour, *unilinec);
  }

  const char* points = line.Argument("points(");
  if (!points) return "shape has no points:\r\n%s";
  bool pointsInFigure = true;
  // Starts one past the bracket that Argument returns. An index out of range only clears the flag
  // and the scan goes on, so an unreadable entry later in the list is the error reported.
  const bool pointsRead = ReadIntegerList(points + 1, true, "%i", [&](int limb) {
    pointsInFigure = pointsInFigure && limb >= 0 && limb < nlimbs_;
    shape.points.push_back(ShapePoint{limb, false});
  });
  if (!pointsRead) return "shape has unrecognised points:\r\n%s";
  // Every point is the end of a limb of this figure.
  if (!pointsInFigure) return "shape has points outside the figure:\r\n%s";

  // These are positions in the points list, not limb numbers: with "points(7,3,9)", "arcroots(1)"
  // marks the point on limb 3. The points must therefore be read first.
  if (const char* arcroots = line.Argument("arcroots(")) {
    bool arcrootsInPoints = true;
    const bool arcrootsRead = ReadIntegerList(arcroots + 1, true, "%i,", [&](int position) {
      if (position >= 0 && position < static_cast<int>(shape.points.size())) {
        shape.points[position].arcroot = true;
      } else {
        arcrootsInPoints = false;
      }
    });
    if (!arcrootsRead) return "shape has unrecognised arcroots:\r\n%s";
    if (!arcrootsInPoints) return "shape has arcroots outside its points:\r\n%s";
  }
  return nullptr;
}

bool StickReader::ReadCount(const char* key, int& count) {
  // An absent key leaves count as the caller set it, so callers start it at 0. Overflow is tested
  // on the text, before the scan.
  if (const std::optional<std::string> value = Find(key)) {
    if (IntOverflows(value->c_str())) return false;
    ScanFormat(value->c_str(), "%i", {&count});
  }
  return count >= 0;
}

bool StickReader::Read(Body& body) {
  const std::optional<std::string> nlimbs = Find("nlimbs");
  if (!nlimbs) return Fail("File is not a stick file. Has no nlimbs=");
  // A figure needs its root limb 0.
  if (ScanFormat(nlimbs->c_str(), "%i", {&nlimbs_}) != 1 || nlimbs_ < 1 ||
      nlimbs_ > kMaxStickLimbs) {
    return Fail("File has an invalid nlimbs=");
  }

  // Absent or unreadable counts are 0; a negative one, or one too large for an int, is refused.
  int nshapes = 0, neffects = 0;
  if (!ReadCount("nshapes", nshapes)) return Fail("File has an invalid nshapes=");
  if (!ReadCount("neffects", neffects)) return Fail("File has an invalid neffects=");
  if (nshapes > kMaxFigureShapes) {
    return Fail("File has too many shapes: nshapes= is above %i", kMaxFigureShapes);
  }
  if (neffects > kMaxFigureEffects) {
    return Fail("File has too many effects: neffects= is above %i", kMaxFigureEffects);
  }

  // Only whether this list is empty matters, and only for the final result.
  std::vector<int> roots;
  if (const std::optional<std::string> value = Find("root")) {
    if (!ReadIntegerList(value->c_str(), false, "%i", [&](int root) { roots.push_back(root); })) {
      return Fail("shape has unrecognised roots:\r\n%s", value->c_str());
    }
  }

  // Has to come before the limbs and shapes, whose parsing branches on the version.
  if (const std::optional<std::string> value = Find("version")) {
    ScanFormat(value->c_str(), "%lg", {&version_});
  }

  std::vector<Limb> limbs;
  const auto readLimb = [this](const std::string& value, Limb& limb) {
    // The temporary KeywordLine lasts until ReadLimb returns, and value is held by ReadRecords, so
    // the pointers taken from the line stay valid throughout.
    return ReadLimb(KeywordLine(value), limb);
  };
  if (!ReadRecords("limb", nlimbs_, limbs, readLimb)) return false;
  // Limb 0 exists here: nlimbs_ is at least 1 and ReadRecords has appended that many limbs.
  Limb& root = limbs[0];
  if (version_ < 3.44) {
    root.col.kind = ctRGB;
    root.col.rgb = MakeColour(0, 0, 0);
  }
  root.thickness = 0;
  // Overrides both a "frac(" and the random start.
  if (root.length == 0) root.frac = 0;

  std::vector<Shape> shapes;
  const auto readShape = [this](const std::string& value, Shape& shape) {
    return ReadShape(KeywordLine(value), shape);
  };
  if (!ReadRecords("shape", nshapes, shapes, readShape)) return false;
  // A figure that declares no shapes gets the "limbs" pseudo-shape as its only one.
  if (nshapes == 0) {
    Shape limbsShape;
    limbsShape.isLimbs = true;
    shapes.push_back(std::move(limbsShape));
  }

  std::vector<Effect> effects;
  const auto readEffect = [](const std::string& value, Effect& effect) -> const char* {
    // Parsing reports no problem here, so an effect stops the read only when its line is missing
    // or a budget is crossed.
    ParseEffect(effect, value);
    return nullptr;
  };
  if (!ReadRecords("effect", neffects, effects, readEffect)) return false;

  // The budget weighed the records, not the slack their lists grew with.
  limbs.shrink_to_fit();
  shapes.shrink_to_fit();
  effects.shrink_to_fit();
  // The first change to body. No step that can refuse the text may be placed after this point, or
  // a failure would leave a half-replaced figure.
  body.limbs = std::move(limbs);
  body.nlimbs = nlimbs_;
  body.shapes = std::move(shapes);
  body.effects = std::move(effects);
  // Follows the moves because it works on the body's new limbs.
  BuildChildList(body);
  // Used just to store the message; its false is dropped and the roots decide the result.
  Fail("success!");
  return !roots.empty();
}

}  // namespace

bool ReadStickText(const char* text, Body& body, std::string& message, RandomGenerator& random) {
  StickReader reader(text, message, random);
  return reader.Read(body);
}

}  // namespace quill
