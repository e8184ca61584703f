#pragma once
// The objects of a drawing surface that keeps its own pens, brushes and fonts. The id of
// object i is i + 1 (0 is none), and a deleted object's id is handed out again, so that a
// caller making and deleting the same objects every frame never makes the table grow.
// Object is a struct whose `kind` has a value `free`, its default: a free slot.

#include <cstddef>
#include <vector>

#include "draw/drawing_surface.h"

namespace quill {

template <typename Object>
class SurfaceObjectTable {
 public:
  SurfaceObject Add(const Object& object) {
    if (!freeIds_.empty()) {
      const SurfaceObject id = freeIds_.back();
      freeIds_.pop_back();
      objects_[id - 1] = object;
      return id;
    }
    objects_.push_back(object);
    return objects_.size();
  }

  // Null for 0, an id never handed out, or a deleted one.
  Object* Find(SurfaceObject id) {
    if (id < 1 || id > objects_.size() || IsFree(objects_[id - 1])) return nullptr;
    return &objects_[id - 1];
  }
  const Object* Find(SurfaceObject id) const {
    return const_cast<SurfaceObjectTable*>(this)->Find(id);
  }

  // The id of the first object that match accepts; 0 when none does.
  template <typename Match>
  SurfaceObject FindIf(Match match) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (!IsFree(objects_[i]) && match(objects_[i])) return i + 1;
    return 0;
  }

  void Free(SurfaceObject id) {
    Object* object = Find(id);
    if (!object) return;
    *object = Object{};
    freeIds_.push_back(id);
  }

 private:
  static bool IsFree(const Object& object) { return object.kind == decltype(object.kind)::free; }

  std::vector<Object> objects_;
  std::vector<SurfaceObject> freeIds_;
};

}  // namespace quill
