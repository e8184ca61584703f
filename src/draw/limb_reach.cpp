#include "draw/limb_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quill {

namespace {

double FiniteLength(double length) { return std::isfinite(length) ? std::abs(length) : 0.0; }

}  // namespace

double LimbReach(const Limb& limb) {
  const bool changesLength = limb.kind == LimbKind::spring || limb.kind == LimbKind::circle;
  const bool fixed = limb.chan == 4 && limb.band == 0;
  if (!changesLength || fixed) return FiniteLength(limb.length);
  // The pose update moves the fraction of a limb on channels below 4 between 0 and 1, and
  // leaves every other as read.
  if (limb.chan < 4) return std::max(FiniteLength(limb.length), FiniteLength(limb.lmin));
  return FiniteLength((1 - limb.frac) * limb.length + limb.frac * limb.lmin);
}

LimbTree::LimbTree(const Body& body)
    : count_(std::max(0, std::min(body.nlimbs, static_cast<int>(body.limbs.size())))),
      reach_(count_),
      parent_(count_, kOrigin) {
  for (int i = 0; i < count_; ++i) reach_[i] = LimbReach(body.limbs[i]);

  // A limb is placed at its root's end only when its roots lead to limb 0; the walk up from
  // each limb stops at a limb already settled, so the whole takes one pass.
  enum State : char { unknown, walking, placed, unplaced };
  std::vector<State> state(count_, unknown);
  if (count_ > 0) state[0] = placed;
  std::vector<int> path;
  for (int i = 1; i < count_; ++i) {
    path.clear();
    int at = i;
    while (at >= 0 && at < count_ && state[at] == unknown) {
      state[at] = walking;
      path.push_back(at);
      at = body.limbs[at].root;
    }
    const bool reachesRoot = at >= 0 && at < count_ && state[at] == placed;
    for (int limb : path) state[limb] = reachesRoot ? placed : unplaced;
  }
  for (int i = 1; i < count_; ++i) {
    if (state[i] == placed) parent_[i] = body.limbs[i].root;
  }

  // Parents come in any order; each node is settled after its parent, walking up to the
  // nearest settled one.
  const int nodes = count_ + 1;
  fromOrigin_.assign(nodes, 0.0);
  depth_.assign(nodes, -1);
  depth_[count_] = 0;
  std::vector<int> up(nodes, count_);
  for (int i = 0; i < count_; ++i) up[i] = Node(parent_[i]);
  for (int i = 0; i < count_; ++i) {
    path.clear();
    for (int at = i; depth_[at] < 0; at = up[at]) path.push_back(at);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      depth_[*it] = depth_[up[*it]] + 1;
      fromOrigin_[*it] = fromOrigin_[up[*it]] + reach_[*it];
    }
  }
  while ((1 << levels_) < nodes) ++levels_;
  ancestors_.resize(static_cast<std::size_t>(levels_) * nodes);
  std::copy(up.begin(), up.end(), ancestors_.begin());
  for (int level = 1; level < levels_; ++level) {
    const int* below = &ancestors_[static_cast<std::size_t>(level - 1) * nodes];
    int* here = &ancestors_[static_cast<std::size_t>(level) * nodes];
    for (int n = 0; n < nodes; ++n) here[n] = below[below[n]];
  }
}

int LimbTree::CommonAncestor(int a, int b) const {
  const int nodes = count_ + 1;
  const auto ancestor = [&](int level, int n) {
    return ancestors_[static_cast<std::size_t>(level) * nodes + n];
  };
  if (depth_[a] < depth_[b]) std::swap(a, b);
  for (int level = levels_ - 1; level >= 0; --level) {
    if (depth_[a] - (1 << level) >= depth_[b]) a = ancestor(level, a);
  }
  if (a == b) return a;
  for (int level = levels_ - 1; level >= 0; --level) {
    if (ancestor(level, a) != ancestor(level, b)) {
      a = ancestor(level, a);
      b = ancestor(level, b);
    }
  }
  return ancestor(0, a);
}

double LimbTree::Between(int a, int b) const {
  const int na = Node(a);
  const int nb = Node(b);
  const double common = fromOrigin_[CommonAncestor(na, nb)];
  const double distance = (fromOrigin_[na] - common) + (fromOrigin_[nb] - common);
  return std::isfinite(distance) ? distance : std::numeric_limits<double>::infinity();
}

}  // namespace quill
