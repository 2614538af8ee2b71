#include "catalog/fields.h"

#include "base/encoding.h"

namespace ormel {

const std::string& TFields::text(int n) const {
  static const std::string empty;
  return has(n) ? f_[n - 1] : empty;
}

TStatus TFields::AtLeast(int min) const {
  if (count() >= min) return TStatus::Ok();
  if (count() == 0) return TStatus::Fail("leere Zeile");
  return TStatus::Fail("zu wenige Felder (" + std::to_string(count()) + " statt mindestens " + std::to_string(min) +
                       ")");
}

TStatus TFields::Exactly(int n) const {
  if (count() == n) return TStatus::Ok();
  if (count() == 0) return TStatus::Fail("leere Zeile");
  return TStatus::Fail("falsche Anzahl Felder (" + std::to_string(count()) + " statt " + std::to_string(n) + ")");
}

TStatus TFields::Int(int n, int32_t& value) const {
  int v = 0;
  std::string reason;
  if (!ParseFileInt(text(n), v, &reason)) {
    if (IsOutOfRangeNumber(text(n))) return TStatus::Fail("Feld " + std::to_string(n) + ": " + reason);
    return TStatus::Fail("Feld " + std::to_string(n) + " ist keine ganze Zahl: \"" + text(n) + "\"");
  }
  value = v;
  return TStatus::Ok();
}

TStatus TFields::FirstChar(int n, char& value) const {
  ORMEL_RETURN_IF_FAILED(NotEmpty(n));
  value = FirstByte(text(n));
  return TStatus::Ok();
}

TStatus TFields::NotEmpty(int n) const {
  if (!text(n).empty()) return TStatus::Ok();
  return TStatus::Fail("Feld " + std::to_string(n) + " ist leer");
}

char FirstByte(const std::string& text) {
  if (text.empty()) return 0;
  std::string one = Utf8ToCp1252(CharSubstr(text, 0, 1));
  return one.empty() ? 0 : one[0];
}

std::string CharText(char c) {
  if (c == 0) return {};
  return Cp1252ToUtf8(std::string(1, c));
}

}  // namespace ormel
