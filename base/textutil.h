#pragma once
// The small text and number helpers that every parser of the data files uses.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ormel {

using TStrings = std::vector<std::string>;

/// Cuts a line into fields at `sep`. A trailing separator gives no empty last field;
/// an empty text gives no fields at all.
TStrings Split(std::string_view text, char sep);

/// Text before and after the first `ch`; without `ch` the left part is empty and the right part is the text.
std::pair<std::string, std::string> SplitFirst(std::string_view text, char ch);

/// "ID[detail]" into ID and detail when "[" stands at position 2 or later (the last character is dropped unchecked).
std::pair<std::string, std::string> SplitDetail(std::string_view text);

/// Takes out the text between the first `marker` and the next one, removing both markers.
std::string CutBetween(std::string& text, std::string_view marker);

/// Replaces the first occurrence (or, with `all`, every occurrence, searching again from the start).
void ReplaceText(std::string& text, std::string_view oldText, std::string_view newText, bool all);

/// Number of occurrences of `part` in `text` (removing each one before searching on).
int CountAndRemove(std::string_view text, std::string_view part);

void AppendText(TStrings& array, const std::string& text);
void CopyTexts(TStrings& array, const TStrings& source);
void AppendTexts(TStrings& array, const TStrings& source);
/// Removes the element at `index`; an index outside the array does nothing.
void DeleteText(TStrings& array, int index);

/// Strict integer conversion: optional sign and decimal digits only; false on anything else or overflow.
bool ParseInt(std::string_view text, int& value);

/// The largest magnitude of a number read from a file (catalog, template, hero, index, settings).
/// Far beyond every value of the rules, and small enough that the sums and products the rules form
/// from such numbers stay within 32 bits.
inline constexpr int kFileNumberLimit = 9999999;
/// A number from a file: a strict integer (ParseInt) from -kFileNumberLimit to kFileNumberLimit.
/// On failure `reason` (when given) says in German what is wrong with the text.
bool ParseFileInt(std::string_view text, int& value, std::string* reason = nullptr);
/// The integer value of the text, or 0 when it is not an integer or lies outside the range of
/// numbers from files (ParseFileInt).
int SafeInt(std::string_view text);
/// True for a text that is a whole number (sign and digits) outside the range of ParseFileInt.
bool IsOutOfRangeNumber(std::string_view text);
/// "von -9999999 bis 9999999", the range of numbers from files for messages.
std::string FileNumberRange();

/// Whole part, plus one when there is a fraction (truncating toward zero first: -1.5 gives 0).
/// Results beyond 32 bits are held at the nearest end of that range.
int RoundUp(double number);
/// Whole part, plus one when the fraction is at least 0.5 (held within 32 bits as RoundUp).
int RoundHalfUp(double number);

inline int Max(int a, int b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }

/// The last character of a text (a whole UTF-8 character), or "" for an empty text.
std::string LastChar(std::string_view text);

/// The decimal digit at byte `pos` of the text as a number, or -1 when none stands there.
inline int DigitAt(std::string_view text, size_t pos) {
  return pos < text.size() && text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1;
}
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
std::string IntToStr(long long value);

/// The text with "A" to "Z" and the upper-case letters "À" to "Þ" (UTF-8) in lower case; every other
/// byte stays as it is.
std::string LowerCase(std::string_view text);

}  // namespace ormel
