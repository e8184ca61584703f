/*
 * Copies resources of the module into strings, leaving the caller's string untouched when the
 * result is false.
 */
#include "win32/resource_figures.h"

namespace quill {

bool ResourceFigures::Text(int id, std::string& text) {
  // RT_RCDATA in its ANSI form, whatever UNICODE says.
  HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (!found) return false;
  DWORD size = SizeofResource(module_, found);
  HGLOBAL loaded = LoadResource(module_, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return false;
  // The length comes from SizeofResource, so embedded NULs are kept and no terminator is needed.
  text.assign(static_cast<const char*>(bytes), size);
  return true;
}

bool ResourceFigures::Name(int id, std::string& name) {
  char buffer[260];
  int length = LoadStringA(module_, static_cast<UINT>(id), buffer, sizeof buffer);
  // The length excludes the terminator; a name over 259 bytes is cut.
  if (length <= 0) return false;
  name.assign(buffer, static_cast<std::size_t>(length));
  return true;
}

}  // namespace quill
