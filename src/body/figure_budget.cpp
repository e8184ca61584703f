/*
 * Adds up a record's memory as its own size plus the capacity, not the length, of its strings and
 * lists, so slack left by growth counts too.
 */
#include "body/figure_budget.h"

namespace quill {
namespace {

// A short string lives inside the object; only a longer one holds heap of its own.
std::size_t StringHeap(const std::string& text) {
  // The extra byte is the terminating NUL, which capacity leaves out.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

template <class Item>
std::size_t ListHeap(const std::vector<Item>& items) {
  return items.capacity() * sizeof(Item);
}

std::size_t ColourHeap(const ColourSpec& colour) {
  return StringHeap(colour.bitmapName) + StringHeap(colour.effectName);
}

}  // namespace

std::size_t HeldBytes(const Limb& limb) { return sizeof limb + ColourHeap(limb.col); }

std::size_t HeldBytes(const Shape& shape) {
  return sizeof shape + ListHeap(shape.points) + ColourHeap(shape.lineColour) +
         ColourHeap(shape.brushColour);
}

std::size_t HeldBytes(const Effect& effect) {
  std::size_t bytes = sizeof effect + StringHeap(effect.name) + ListHeap(effect.keyframes) +
                      ListHeap(effect.durations);
  // ListHeap has already counted the keyframe records themselves, so only the heap of their
  // strings is added.
  for (const ColourSpec& keyframe : effect.keyframes) bytes += ColourHeap(keyframe);
  return bytes;
}

}  // namespace quill
