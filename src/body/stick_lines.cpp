/*
 * Cuts a text into lines once, then answers key lookups by binary search rather than by walking
 * the lines. The table and the values returned point into the caller's text, which must outlive
 * them unchanged. Lookups share the cursor in the table, so a key that occurs several times yields
 * its lines in turn. A separate word scan finds keywords inside one value.
 */
#include "body/stick_lines.h"

#include <algorithm>

namespace quill {
namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The value when line starts with key, spaces and "=".
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return std::nullopt;
  std::size_t p = key.size();
  while (p < line.size() && line[p] == ' ') ++p;
  if (p == line.size() || line[p] != '=') return std::nullopt;
  ++p;
  while (p < line.size() && line[p] == ' ') ++p;
  return line.substr(p);
}

}  // namespace

LineTable BuildLineTable(const char* text) {
  LineTable table;
  const char* lineStart = text;
  const char* p = text;
  while (*p != '\0') {
    if (!IsLineBreak(*p)) {
      ++p;
      continue;
    }
    // Leaves room for the end entry pushed after the loop, so entries never grows past
    // kMaxEntries; the text beyond is ignored.
    if (static_cast<int>(table.entries.size()) == LineTable::kMaxEntries - 1) break;
    while (IsLineBreak(*p)) ++p;
    table.entries.push_back(lineStart);
    lineStart = p;
  }
  table.entries.push_back(lineStart);

  for (int k = 0; k < table.LineCount(); ++k) {
    const std::string_view line(table.entries[k],
                                static_cast<std::size_t>(table.entries[k + 1] - table.entries[k]));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::size_t keyEnd = equals;
    while (keyEnd > 0 && line[keyEnd - 1] == ' ') --keyEnd;
    table.keyedLines.push_back({line.substr(0, keyEnd), k});
  }
  // Stable, so lines with equal keys stay in text order; FindKey's second search, by line within
  // one key, relies on that.
  std::stable_sort(
      table.keyedLines.begin(), table.keyedLines.end(),
      [](const LineTable::KeyedLine& a, const LineTable::KeyedLine& b) { return a.key < b.key; });
  return table;
}

std::optional<std::string_view> FindKey(LineTable& table, std::string_view key) {
  const auto byKey = [](const LineTable::KeyedLine& a, const LineTable::KeyedLine& b) {
    return a.key < b.key;
  };
  const LineTable::KeyedLine probe{key, 0};
  const auto [first, last] =
      std::equal_range(table.keyedLines.begin(), table.keyedLines.end(), probe, byKey);
  if (first == last) return std::nullopt;
  auto match =
      std::lower_bound(first, last, table.cursor,
                       [](const LineTable::KeyedLine& a, int line) { return a.line < line; });
  if (match == last) match = first;
  const int k = match->line;
  table.cursor = k + 1 == table.LineCount() ? 0 : k + 1;
  return ValueOf(std::string_view(table.entries[k], static_cast<std::size_t>(table.entries[k + 1] -
                                                                             table.entries[k])),
                 key);
}

// Whole words and parenthesised parts are skipped: in "unicol(1) col(2)", col( is found at 10, not
// at 3. An unclosed "(" ends the search with nothing, since all after it counts as inside.
std::optional<std::size_t> FindToken(std::string_view value, std::string_view keyword) {
  if (keyword.empty()) return value.empty() ? std::nullopt : std::optional<std::size_t>(0);
  std::size_t i = 0;
  while (i < value.size()) {
    // The first character decides most places without a comparison of the whole keyword.
    if (value[i] == keyword[0] && value.substr(i).starts_with(keyword)) return i;
    if (value[i] == '(') {
      const std::size_t close = value.find(')', i);
      if (close == std::string_view::npos) return std::nullopt;
      i = close + 1;
    } else if (IsWordCharacter(value[i])) {
      while (i < value.size() && IsWordCharacter(value[i])) ++i;
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

}  // namespace quill
