/*
 * Finds built-in figures by id in two separate tables, one for texts and one for names, scanning
 * until an id matches. An unknown id leaves the caller's string as it was.
 */
#include "figures/figure_names.h"
#include "platform/builtin_figures.h"
#include "platform/embedded_files.h"

namespace quill {

namespace {

struct FigureName {
  int id;
  const char* name;
};

constexpr FigureName kFigureNames[] = {
    {1001, QUILL_FIGURE_NAME_1001},
    {1002, QUILL_FIGURE_NAME_1002},
    {1003, QUILL_FIGURE_NAME_1003},
};

}  // namespace

bool EmbeddedFigures::Text(int id, std::string& text) {
  for (std::size_t i = 0; i < kEmbeddedFigureTextsCount; ++i) {
    const EmbeddedFile& file = kEmbeddedFigureTexts[i];
    if (file.id != id) continue;
    // The stored size sets the length, so the bytes need no closing zero.
    text.assign(reinterpret_cast<const char*>(file.bytes), file.size);
    return true;
  }
  return false;
}

bool EmbeddedFigures::Name(int id, std::string& name) {
  for (const FigureName& entry : kFigureNames) {
    if (entry.id != id) continue;
    name = entry.name;
    return true;
  }
  return false;
}

}  // namespace quill
