/*
 * Splits, cuts and replaces text, turns text into numbers and back, and rounds, keeping no state
 * between calls. Number reading is layered: ParseInt accepts what fits into an int, ParseFileInt
 * narrows that to the file range and words the failure, and SafeInt turns a failure into 0.
 * Functions that take a string or list by non-const reference change it in place, while returned
 * strings own their bytes and outlive the viewed text. Positions count bytes; LastChar and
 * LowerCase are the ones that look at UTF-8 sequences.
 */
#include "base/textutil.h"

#include <algorithm>

#include <charconv>
#include <climits>
#include <cmath>

#include "base/encoding.h"

namespace ormel {

TStrings Split(std::string_view text, char sep) {
  TStrings fields;
  // One allocation for the list: every line of every data file passes through here.
  fields.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), sep)) + 1);
  size_t start = 0;
  while (true) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) break;
    fields.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  // Only text left after the last separator becomes a field: "a;;b" gives "a", "" and "b", but
  // "a;" gives just "a", and ";" a single empty field.
  if (start < text.size()) fields.emplace_back(text.substr(start));
  return fields;
}

std::pair<std::string, std::string> SplitFirst(std::string_view text, char ch) {
  size_t pos = text.find(ch);
  if (pos == std::string_view::npos) return {std::string(), std::string(text)};
  return {std::string(text.substr(0, pos)), std::string(text.substr(pos + 1))};
}

std::pair<std::string, std::string> SplitDetail(std::string_view text) {
  size_t pos = text.find('[');
  // A "[" at the very start opens no detail: "[x]" comes back whole as the ID, so the ID is empty
  // only for an empty text.
  if (pos == std::string_view::npos || pos < 1) return {std::string(text), std::string()};
  // The closing character is dropped unchecked; it is one byte ("]") in every sound code.
  std::string_view inner = text.substr(pos + 1);
  if (!inner.empty()) inner.remove_suffix(LastChar(inner).size());
  return {std::string(text.substr(0, pos)), std::string(inner)};
}

std::string CutBetween(std::string& text, std::string_view marker) {
  if (marker.empty()) return {};
  size_t first = text.find(marker);
  if (first == std::string::npos) return {};
  size_t innerStart = first + marker.size();
  size_t second = text.find(marker, innerStart);
  std::string inner;
  // An unpaired marker takes everything to the end: "a#b" with "#" returns "b" and leaves "a",
  // while "a#b#c" returns "b" and leaves "ac".
  if (second == std::string::npos) {
    inner = text.substr(innerStart);
    text.erase(first);
  } else {
    inner = text.substr(innerStart, second - innerStart);
    text.erase(first, second + marker.size() - first);
  }
  return inner;
}

void ReplaceText(std::string& text, std::string_view oldText, std::string_view newText, bool all) {
  // An empty search text is found at every position, so with `all` the loop below would never end.
  if (oldText.empty()) return;
  // With `all`, a replacement containing the searched text would never end; such a call
  // replaces each original occurrence once instead of looping.
  bool restart = all && newText.find(oldText) == std::string_view::npos;
  size_t pos = text.find(oldText);
  while (pos != std::string::npos) {
    text.replace(pos, oldText.size(), newText);
    if (!all) return;
    // Searching from the start also catches occurrences that a replacement has just formed: four
    // spaces, with two replaced by one, shrink to a single space instead of two.
    pos = restart ? text.find(oldText) : text.find(oldText, pos + newText.size());
  }
}

int CountAndRemove(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  std::string copy(text);
  int count = 0;
  size_t pos;
  while ((pos = copy.find(part)) != std::string::npos) {
    // Erasing can join the halves of a further occurrence, which then counts too: "aabb" with "ab"
    // gives 2.
    copy.erase(pos, part.size());
    ++count;
  }
  return count;
}

void AppendText(TStrings& array, const std::string& text) { array.push_back(text); }
void CopyTexts(TStrings& array, const TStrings& source) { array = source; }
// `source` must be another list than `array`, because vector::insert does not accept a range from
// the vector it grows.
void AppendTexts(TStrings& array, const TStrings& source) { array.insert(array.end(), source.begin(), source.end()); }
void DeleteText(TStrings& array, int index) {
  if (index < 0 || index >= static_cast<int>(array.size())) return;
  array.erase(array.begin() + index);
}

bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i >= text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Stopping here keeps `v` from overflowing however many digits follow. One more than INT_MAX
    // must still pass, since the sign is applied later and "-2147483648" is valid.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

std::string FileNumberRange() { return "von " + IntToStr(-kFileNumberLimit) + " bis " + IntToStr(kFileNumberLimit); }

bool IsOutOfRangeNumber(std::string_view text) {
  // Digits that do not fit into 32 bits are a number too, only too large.
  size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i >= text.size() || text.find_first_not_of("0123456789", i) != std::string_view::npos) return false;
  int v = 0;
  // Only a sign and digits get this far, so a failed ParseInt can only mean overflow:
  // "99999999999" fails there, "10000000" fails the limit, and both count as out of range.
  return !ParseInt(text, v) || v < -kFileNumberLimit || v > kFileNumberLimit;
}

// On failure `value` keeps what the caller put there; on success `reason` is left untouched.
bool ParseFileInt(std::string_view text, int& value, std::string* reason) {
  int v = 0;
  if (ParseInt(text, v) && v >= -kFileNumberLimit && v <= kFileNumberLimit) {
    value = v;
    return true;
  }
  if (reason) {
    if (IsOutOfRangeNumber(text)) {
      *reason = "die Zahl " + std::string(text) + " liegt außerhalb des erlaubten Bereichs " + FileNumberRange();
    } else {
      *reason = "\"" + std::string(text) + "\" ist keine ganze Zahl";
    }
  }
  return false;
}

int SafeInt(std::string_view text) {
  int v = 0;
  return ParseFileInt(text, v) ? v : 0;
}

namespace {
// A whole number as a 32-bit integer; beyond that range (or not a number) the nearest end.
int WholeToInt(double whole) {
  // The negated comparison also catches NaN, which compares false with everything and gives 0.
  // Both ends are handled before the cast because converting a double outside the int range is
  // undefined.
  if (!(whole > static_cast<double>(INT_MIN))) return whole != whole ? 0 : INT_MIN;
  if (!(whole < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(whole);
}
}  // namespace

int RoundUp(double number) {
  double whole = std::trunc(number);
  // The comparison is exact, without the tolerance of RoundHalfUp: 2.0 stays 2, but even 2.0000001
  // becomes 3.
  if (whole == number) return WholeToInt(whole);
  return WholeToInt(whole + 1);
}

int RoundHalfUp(double number) {
  double whole = std::trunc(number);
  // For a negative number the fraction is negative or zero, so nothing is added below: 1.5 gives
  // 2, but -1.7 gives -1.
  double frac = number - whole;
  // A tiny tolerance keeps values such as 109.2 computed as 109.19999... on the right side.
  return WholeToInt(whole + (frac >= 0.5 - 1e-9 ? 1 : 0));
}

std::string LastChar(std::string_view text) {
  if (text.empty()) return {};
  // Walks back over UTF-8 continuation bytes to the lead byte: in "aß" from index 2 to 1, so both
  // bytes of "ß" are returned.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return std::string(text.substr(i));
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    // Unsigned, because a plain char may be negative and would then never equal 0xC3.
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0 ... U+00DE without U+00D7 (the multiplication sign): the lower case is 0x20 further on
      const unsigned char d = static_cast<unsigned char>(out[i + 1]);
      // "Ä" is C3 84 and becomes C3 A4: only the second byte changes, so the byte length stays the
      // same.
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return out;
}

}  // namespace ormel
