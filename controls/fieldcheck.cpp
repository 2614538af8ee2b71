/*
 * Judges the text of an edit field in two ways. One gives a German reason for refusing an integer
 * while it is typed and tolerates an unfinished one. The other answers yes or no by field kind: it
 * hands the text to the integer, real or dice check and then holds numbers to their limits.
 */
#include "controls/fieldcheck.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/textutil.h"
#include "controls/dice.h"

namespace ormel {

bool ParseReal(std::string_view text, double& value) {
  if (text.empty()) return false;
  std::string s(text);
  bool digit = false;
  for (char& c : s) {
    if (c == ',') c = '.';
    if (c >= '0' && c <= '9') digit = true;
    // Only plain decimal notation: no blanks, hexadecimal, "inf" or "nan".
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  }
  if (!digit) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole text must be used up: "1.234,5" has become "1.234.5" and stops at the second point.
  // "1e999" comes back infinite and is refused as well. In both cases the caller's value stays
  // untouched.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string IntFieldRefusal(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if ((c == '-' || c == '+') && i == 0) continue;
    // The offending character as the user typed it (a whole UTF-8 sequence).
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string shown(text.substr(i, n));
    if (c == '-' || c == '+') return "Das Vorzeichen steht nur vorn: hier passt nur eine ganze Zahl.";
    return "\"" + shown + "\" ist keine Ziffer: hier passt nur eine ganze Zahl " + FileNumberRange() + ".";
  }
  if (text.empty() || text == "-" || text == "+") return {};
  int value = 0;
  // Only digits with at most one leading sign get this far, so a failure is put down to the size
  // of the number.
  if (!ParseFileInt(text, value))
    return "Die Zahl ist zu groß: hier passt nur eine ganze Zahl " + FileNumberRange() + ".";
  return {};
}

bool IsValidFieldText(Tzapedkinds kind, bool limited, int min, int max, std::string_view text) {
  switch (kind) {
    case Tzapedkinds::tzetext:
      return true;
    case Tzapedkinds::tzeint: {
      int v = 0;
      if (!ParseInt(text, v)) return false;
      return !limited || (min <= v && v <= max);
    }
    case Tzapedkinds::tzereal: {
      double v = 0;
      if (!ParseReal(text, v)) return false;
      return !limited || (min <= v && v <= max);
    }
    case Tzapedkinds::tzedice:
      // The limits play no part here, and an empty text passes, whereas ParseReal refuses one.
      return IsDiceExpression(text);
  }
  return false;
}

}  // namespace ormel
