#pragma once
// The built-in figures as resources of a module: RCDATA for the texts, the string table for
// the display names (resources/quillopade.rc).

#include "win32/windows_api.h"

#include "platform/builtin_figures.h"

namespace quill {

class ResourceFigures final : public BuiltinFigures {
 public:
  explicit ResourceFigures(HMODULE module) : module_(module) {}
  bool Text(int id, std::string& text) override;
  bool Name(int id, std::string& name) override;

 private:
  HMODULE module_;
};

}  // namespace quill
