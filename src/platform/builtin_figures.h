#pragma once
// The figures built into the program, so that it always has something to show: stick texts
// and display names under the ids 1001, 1002, ... (resources of the .scr; the same files
// compiled in as byte arrays elsewhere).

#include <string>

namespace quill {

inline constexpr int kFirstBuiltinFigure = 1001;

class BuiltinFigures {
 public:
  virtual ~BuiltinFigures() = default;
  // Each returns false when there is no figure of that id.
  virtual bool Text(int id, std::string& text) = 0;
  virtual bool Name(int id, std::string& name) = 0;
};

// The figure texts compiled into the program as byte arrays.
class EmbeddedFigures final : public BuiltinFigures {
 public:
  bool Text(int id, std::string& text) override;
  bool Name(int id, std::string& name) override;
};

}  // namespace quill
