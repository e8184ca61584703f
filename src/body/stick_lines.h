#pragma once
// Finding things in a stick text: the table of its lines, keys found by a resuming cursor,
// and keywords inside a value.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quill {

struct LineTable {
  // Enough for the largest figure the format allows (10240 limbs with their header, shapes
  // and effects) while bounding what a hostile text can make us hold.
  static constexpr int kMaxEntries = 65536;
  // The start of every line that ends in a line break (up to kMaxEntries - 1 of them), then
  // the end of the last of those lines; line k runs up to entry k + 1.
  std::vector<const char*> entries;
  // Every line that has the form key, spaces, "=": its key and index, sorted by key and then
  // by index, so that a key is found without walking the whole table.
  struct KeyedLine {
    std::string_view key;
    int line;
  };
  std::vector<KeyedLine> keyedLines;
  // Where the next FindKey starts.
  int cursor = 0;

  int LineCount() const { return entries.empty() ? 0 : static_cast<int>(entries.size()) - 1; }
};

// One pass over a NUL-terminated text. Runs of carriage returns and line feeds are one line
// break; text after the last line break is not a line.
LineTable BuildLineTable(const char* text);

// The value of the line that starts with key, spaces and "=": from after the "=" and its
// spaces to the end of the line, line break included. Of the lines with that key, the first
// at or after the cursor is taken, wrapping to the first line; the cursor moves past a match
// and stays where it is on a miss. key holds no "=" and does not end in a space.
std::optional<std::string_view> FindKey(LineTable& table, std::string_view key);

// Where keyword starts in value: only at the start of a word and never inside parentheses.
std::optional<std::size_t> FindToken(std::string_view value, std::string_view keyword);

}  // namespace quill
