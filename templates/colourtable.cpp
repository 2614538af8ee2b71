#include "templates/colourtable.h"

#include "base/encoding.h"

namespace ormel {
namespace {

// The leading decimal digits of `text` from `pos` on; false when there are none (or too many to
// be a table entry, which counts as above 20).
bool ReadNumber(const std::string& text, size_t& pos, int& number) {
  size_t start = pos;
  number = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (number <= 1000) number = number * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos > start;
}

}  // namespace

TStrings ColourTableLines(const TColourTable& table) {
  TStrings lines;
  int first = 1;
  while (first <= 20) {
    int last = first;
    while (last < 20 && table[last + 1] == table[first]) ++last;
    const std::string numbers = first == last ? IntToStr(first) : IntToStr(first) + "-" + IntToStr(last);
    if (!table[first].empty() || last == 20) lines.push_back(numbers + " " + table[first]);
    first = last + 1;
  }
  return lines;
}

std::optional<TColourTable> ParseColourTable(const TStrings& lines) {
  TColourTable table;
  std::array<bool, 21> set{};
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const std::string& line = *it;
    size_t pos = 0;
    int first = 0;
    if (!ReadNumber(line, pos, first) || first > 20) continue;
    int second = first;
    if (pos < line.size() && line[pos] == '-') {
      ++pos;
      int number = 0;
      if (ReadNumber(line, pos, number)) second = number > 20 ? 20 : number;
    }
    if (second < first) second = first;
    // Exactly one character separates the numbers from the colour (a whole UTF-8 character).
    if (pos < line.size()) {
      char32_t cp = 0;
      size_t len = DecodeUtf8At(line, pos, cp);
      pos += len > 0 ? len : 1;
    }
    const std::string colour = line.substr(pos);
    // Entry 0 is no roll of the d20; a line starting at 0 sets from 1 on.
    for (int n = first < 1 ? 1 : first; n <= second; ++n) {
      if (set[n]) return std::nullopt;
      set[n] = true;
      table[n] = colour;
    }
  }
  for (int n = 1; n <= 20; ++n)
    if (!set[n] || table[n].empty()) return std::nullopt;
  return table;
}

}  // namespace ormel
