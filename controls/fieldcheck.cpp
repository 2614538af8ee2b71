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
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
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
      return IsDiceExpression(text);
  }
  return false;
}

}  // namespace ormel
