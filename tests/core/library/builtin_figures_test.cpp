// The three figures every new user sees first: what the catalogue promises about them, and
// that they dance to music inside their square with their anchored ends where they belong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "body/body.h"
#include "body/music_values.h"
#include "body/pose_frame.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "names/file_names.h"
#include "performance/invented_music.h"
#include "platform/builtin_figures.h"

namespace quill {
namespace {

std::string BuiltinText(int id) {
  EmbeddedFigures builtins;
  std::string text;
  EXPECT_TRUE(builtins.Text(id, text)) << id;
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Reads a built-in figure with the generator seeded, so fractions the file leaves open are the
// same on every run.
void ReadBuiltin(int id, Body& body) {
  RandomGenerator random;
  random.Seed(7);
  std::string message;
  ASSERT_TRUE(ReadStickText(BuiltinText(id).c_str(), body, message, random)) << message;
  EXPECT_EQ(message, "success!");
}

void Pose(Body& body, const MusicValues& music, int frames) {
  LimbWalk walk;
  for (int frame = 0; frame < frames; ++frame) PoseFrame(body, music, 10.0, walk);
}

TEST(BuiltinFiguresTest, EachIsTheFigureTheCatalogueDescribes) {
  struct Case {
    int id;
    int nlimbs;
    int nshapes;  // -1: any number
    const char* category;
    const char* versionLine;  // empty: the file has none
  };
  const Case cases[] = {
      {1001, 26, 1, "Dancers", "version=3.44"},
      {1002, 91, -1, "Animals", ""},
      {1003, 15, 1, "Animals", ""},
  };
  EmbeddedFigures builtins;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Body body;
    ReadBuiltin(c.id, body);
    EXPECT_EQ(body.nlimbs, c.nlimbs);
    const std::vector<std::string> lines = Lines(BuiltinText(c.id));
    if (c.nshapes >= 0) {
      EXPECT_EQ(body.shapes.size(), static_cast<std::size_t>(c.nshapes));
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("category=") + c.category), 1);
    const auto version = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("version", 0) == 0;
    });
    EXPECT_EQ(version == lines.end() ? "" : *version, c.versionLine);
    // Every limb hangs from an existing limb and every shape point names one.
    for (const Limb& limb : body.limbs) EXPECT_LT(limb.root, body.nlimbs);
    for (const Shape& shape : body.shapes) {
      for (const ShapePoint& point : shape.points) EXPECT_LT(point.limb, body.nlimbs);
    }

    // The display name: its category, then a designer in parentheses at the end.
    std::string name;
    ASSERT_TRUE(builtins.Name(c.id, name));
    EXPECT_EQ(name.rfind(std::string(c.category) + "\\", 0), 0u) << name;
    const std::size_t open = name.rfind(" (");
    ASSERT_NE(open, std::string::npos) << name;
    EXPECT_EQ(name.back(), ')') << name;
    const std::string designer = LowerCase(name.substr(open));
    // Only the dancer's designer makes it the lead figure, and not spelled in lower case.
    EXPECT_EQ(designer.find("tobrin") != std::string::npos, c.id == 1001) << name;
    EXPECT_EQ(name.find("tobrin"), std::string::npos) << name;
  }
}

TEST(BuiltinFiguresTest, TheLobsterFillsItsShellAndTheSpiderBeginsAsTheExample) {
  Body lobster;
  ReadBuiltin(1002, lobster);
  const auto filled =
      std::count_if(lobster.shapes.begin(), lobster.shapes.end(), [](const Shape& shape) {
        return !shape.isLimbs && shape.brushColour.kind == ctRGB && shape.points.size() >= 3;
      });
  EXPECT_GE(filled, 1);
  EXPECT_EQ(std::count_if(lobster.shapes.begin(), lobster.shapes.end(),
                          [](const Shape& s) { return s.isLimbs; }),
            1);

  const std::vector<std::string> example = {
      "nlimbs=15",
      "nshapes=1",
      "root=0",
      "category=Animals",
      "limb(0)= line invisible root(0) angabs(0,3.14159275) lmin(4.46604529) length(4.96227254) "
      "freq(4,0) frac(4.67005334) col(-1,-1,-1) thickness(1)",
      "limb(1)= spring root(14) ang(0,-0.523598792) lmin(3.02654919) length(6.14636297) freq(0,0) "
      "frac(0.333204786) col(-1,-1,-1) thickness(1)",
  };
  const std::vector<std::string> lines = Lines(BuiltinText(1003));
  ASSERT_GE(lines.size(), example.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + example.size()), example);
}

// Each band group of each channel, and the balance, moves some limb of every figure.
TEST(BuiltinFiguresTest, MusicMovesEveryFigure) {
  struct Drive {
    const char* label;
    std::vector<int> loud;  // music value indices set to 0.8; the rest stay 0
  };
  const Drive drives[] = {
      {"left low bands", {0, 1, 2}},
      {"left high bands", {3, 4, 5}},
      {"right low bands", {6, 7, 8}},
      {"right high bands", {9, 10, 11}},
      {"everything", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (int id : {1001, 1002, 1003}) {
    Body still;
    ReadBuiltin(id, still);
    Pose(still, MusicValues{}, 20);
    for (const Drive& drive : drives) {
      SCOPED_TRACE(std::to_string(id) + " " + drive.label);
      MusicValues music;
      for (int index : drive.loud) music.values[index] = 0.8;
      Body moved;
      ReadBuiltin(id, moved);
      Pose(moved, music, 20);
      int changed = 0;
      for (int i = 1; i < still.nlimbs; ++i) {
        const Point2 a = still.limbs[i].end, b = moved.limbs[i].end;
        if (std::hypot(a.x - b.x, a.y - b.y) > 0.05) ++changed;
      }
      EXPECT_GE(changed, 2);
    }
  }
}

// Danced to invented music for two minutes: the anchored ends stay on their edge, nothing
// drifts far out of the figure's square, and the figure does not freeze.
TEST(BuiltinFiguresTest, AnchoredEndsStayOnTheirEdgeWhileDancing) {
  struct Case {
    int id;
    int anchor;
    double edge;  // where the outermost anchored end must stay, in drawn coordinates
  };
  const Case cases[] = {{1001, 3, 5.0}, {1002, 3, 5.0}, {1003, 1, -5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Body body;
    ReadBuiltin(c.id, body);
    RandomGenerator random;
    random.Seed(12345);
    MusicValues music;
    double spread = 0;  // how far the anchored ends wander along the edge's axis
    std::vector<Point2> first;
    for (int frame = 0; frame < 1200; ++frame) {
      InventMusic(music, random);
      Pose(body, music, 1);
      double outermost = c.anchor == 3 ? -1e9 : 1e9;
      for (int i = 1; i < body.nlimbs; ++i) {
        const Limb& limb = body.limbs[i];
        const double x = limb.end.x + body.anchorOffset.x, y = limb.end.y + body.anchorOffset.y;
        if (limb.col.kind != ctNone) {
          ASSERT_LE(std::fabs(x), 5.5) << "limb " << i << " frame " << frame;
          // Nothing sinks through the floor or pokes through the ceiling it hangs from.
          ASSERT_LE(std::fabs(y), 5.0 + 0.1) << "limb " << i << " frame " << frame;
        }
        if (limb.anchor == c.anchor)
          outermost = c.anchor == 3 ? std::max(outermost, y) : std::min(outermost, y);
      }
      ASSERT_NEAR(outermost, c.edge, 1e-9) << "frame " << frame;
      if (frame == 0) {
        for (const Limb& limb : body.limbs) first.push_back(limb.end);
      } else {
        for (int i = 1; i < body.nlimbs; ++i) {
          spread = std::max(spread, std::hypot(body.limbs[i].end.x - first[i].x,
                                               body.limbs[i].end.y - first[i].y));
        }
      }
    }
    EXPECT_GT(spread, 0.5);
  }
}

}  // namespace
}  // namespace quill
