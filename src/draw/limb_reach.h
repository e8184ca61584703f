#pragma once
// How far apart the points of a posed figure can be, whatever the music does: the reach of
// every limb (the distance from its start to its end at the longest) and the farthest two limb
// ends can be from each other along the limb tree. The drawing budget weighs outlines and
// fills with these before the figure is ever posed.

#include <vector>

#include "body/body.h"

namespace quill {

// The largest distance from a limb's start to its end over every pose: a line's or arc's
// length, a spring's or circle's longest length as its fraction moves between 0 and 1, or
// the one length a fraction that never moves gives. Lengths that are not numbers are placed
// as 0, and count so.
double LimbReach(const Limb& limb);

class LimbTree {
 public:
  // The limbs the renderer draws: the first min(nlimbs, limbs) of them.
  explicit LimbTree(const Body& body);

  int Count() const { return count_; }
  double Reach(int limb) const { return reach_[limb]; }
  // The limb at whose end this one starts, or kOrigin for limb 0 and for limbs that hang from
  // nothing placed (a loop of roots): those stay at the origin where limb 0 starts.
  int Parent(int limb) const { return parent_[limb]; }
  // The farthest apart the ends of two limbs can be; kOrigin names the origin. Infinite when
  // the lengths add up beyond what a double holds.
  double Between(int a, int b) const;

  static constexpr int kOrigin = -1;

 private:
  int Node(int limb) const { return limb == kOrigin ? count_ : limb; }
  int CommonAncestor(int a, int b) const;

  int count_ = 0;
  std::vector<double> reach_;
  std::vector<int> parent_;
  // By node (the limbs, then the origin): the reach from the origin to its end along the
  // tree, its depth, and its ancestors 1, 2, 4, ... levels up, level by level.
  std::vector<double> fromOrigin_;
  std::vector<int> depth_;
  std::vector<int> ancestors_;
  int levels_ = 1;
};

}  // namespace quill
