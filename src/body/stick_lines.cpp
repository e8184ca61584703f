#include "body/stick_lines.h"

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
    if (static_cast<int>(table.entries.size()) == LineTable::kMaxEntries - 1) break;
    while (IsLineBreak(*p)) ++p;
    table.entries.push_back(lineStart);
    lineStart = p;
  }
  table.entries.push_back(lineStart);
  return table;
}

std::optional<std::string_view> FindKey(LineTable& table, std::string_view key) {
  const int lines = table.LineCount();
  if (lines == 0) return std::nullopt;
  int k = table.cursor % lines;
  for (int tried = 0; tried < lines; ++tried) {
    const char* start = table.entries[k];
    const char* end = table.entries[k + 1];
    k = k + 1 == lines ? 0 : k + 1;
    if (!key.empty() && *start != key[0]) continue;  // the usual miss, cheaply
    if (std::optional<std::string_view> value =
            ValueOf(std::string_view(start, static_cast<std::size_t>(end - start)), key)) {
      table.cursor = k;
      return value;
    }
  }
  table.cursor = k;
  return std::nullopt;
}

std::optional<std::size_t> FindToken(std::string_view value, std::string_view keyword) {
  std::size_t i = 0;
  while (i < value.size()) {
    if (value.substr(i).starts_with(keyword)) return i;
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
