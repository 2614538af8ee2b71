#include "catalog/fields.h"

#include "catalog/encoding.h"

namespace ormel {

const std::string& TFields::text(int n) const {
  static const std::string empty;
  return has(n) ? f_[n - 1] : empty;
}

bool TFields::AtLeast(int min) {
  if (count() >= min) return true;
  if (count() == 0) {
    error = "leere Zeile";
  } else {
    error = "zu wenige Felder (" + std::to_string(count()) + " statt mindestens " + std::to_string(min) + ")";
  }
  return false;
}

bool TFields::Exactly(int n) {
  if (count() == n) return true;
  if (count() == 0) {
    error = "leere Zeile";
  } else {
    error = "falsche Anzahl Felder (" + std::to_string(count()) + " statt " + std::to_string(n) + ")";
  }
  return false;
}

bool TFields::Int(int n, int32_t& value) {
  int v = 0;
  if (!ParseInt(text(n), v)) {
    error = "Feld " + std::to_string(n) + " ist keine ganze Zahl: \"" + text(n) + "\"";
    return false;
  }
  value = v;
  return true;
}

bool TFields::FirstChar(int n, char& value) {
  if (!NotEmpty(n)) return false;
  value = FirstByte(text(n));
  return true;
}

bool TFields::NotEmpty(int n) {
  if (!text(n).empty()) return true;
  error = "Feld " + std::to_string(n) + " ist leer";
  return false;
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
