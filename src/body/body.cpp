#include "body/body.h"

#include <algorithm>

namespace quill {

Body::Body() { ResetBody(*this); }

void DestroyBody(Body& body) {
  // The bitmaps' unique_ptrs release whichever drawing objects exist.
  body.limbs.clear();
  body.nlimbs = 0;
  body.children.clear();
  body.shapes.clear();
  body.effects.clear();
  body.bitmaps.clear();
}

void ResetBody(Body& body) {
  DestroyBody(body);
  body.anchorOffset = Point2{};

  Limb root;
  root.col.kind = ctRGB;
  root.col.rgb = MakeColour(0, 0, 0);
  body.limbs.push_back(root);
  body.nlimbs = 1;
  BuildChildList(body);

  Shape limbsShape;
  limbsShape.isLimbs = true;
  body.shapes.push_back(limbsShape);
}

void BuildChildList(Body& body) {
  // Whatever nlimbs claims, only limbs that exist are entered, and a root that names no
  // limb enters its limb nowhere.
  const int n = std::clamp(body.nlimbs, 0, static_cast<int>(body.limbs.size()));
  body.children.assign(2 * static_cast<std::size_t>(n), -1);
  if (n == 0) return;

  std::vector<int> childCount(n, 0);
  for (int i = 1; i < n; ++i) {
    const int root = body.limbs[i].root;
    if (root >= 0 && root < n) ++childCount[root];
  }
  std::vector<int> next(n);
  int pos = 0;
  for (int j = 0; j < n; ++j) {
    body.limbs[j].firstChild = pos;
    next[j] = pos;
    pos += childCount[j];
    body.children[pos] = 0;
    ++pos;
  }
  for (int i = 1; i < n; ++i) {
    const int root = body.limbs[i].root;
    if (root >= 0 && root < n) body.children[next[root]++] = i;
  }
}

}  // namespace quill
