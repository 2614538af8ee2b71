/*
 * Cuts a data line once into views of its fields; the checks then read those views and turn a
 * failure into a German reason for the caller. Two helpers convert between a single Windows-1252
 * byte and UTF-8 text.
 */
#include "catalog/fields.h"

#include "base/encoding.h"

namespace ormel {

TFields::TFields(const std::string& line, char sep) {
  // As Split: a field after the last separator only when it is not empty.
  // One pass over the line; the data lines have up to about a dozen fields.
  const std::string_view text(line);
  f_.reserve(16);
  size_t start = 0;
  // Empty inner fields count: with ';' the line "a;;b;" gives "a", "" and "b". An empty line gives
  // no field at all.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != sep) continue;
    f_.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  if (start < text.size()) f_.push_back(text.substr(start));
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
  const std::string_view field = view(n);
  // `value` is written only after a successful parse, so a failure leaves the caller's variable as
  // it was. The parser's own reason is used just for numbers out of range; other failures quote
  // the field.
  if (!ParseFileInt(field, v, &reason)) {
    if (IsOutOfRangeNumber(field)) return TStatus::Fail("Feld " + std::to_string(n) + ": " + reason);
    return TStatus::Fail("Feld " + std::to_string(n) + " ist keine ganze Zahl: \"" + std::string(field) + "\"");
  }
  value = v;
  return TStatus::Ok();
}

TStatus TFields::FirstChar(int n, char& value) const {
  // A missing field reads as "" and so fails here as well.
  ORMEL_RETURN_IF_FAILED(NotEmpty(n));
  value = FirstByte(text(n));
  return TStatus::Ok();
}

TStatus TFields::NotEmpty(int n) const {
  if (!view(n).empty()) return TStatus::Ok();
  return TStatus::Fail("Feld " + std::to_string(n) + " ist leer");
}

char FirstByte(const std::string& text) {
  if (text.empty()) return 0;
  // Takes a whole character before converting, since "ä" is two bytes in UTF-8 but one in
  // Windows-1252.
  std::string one = Utf8ToCp1252(CharSubstr(text, 0, 1));
  return one.empty() ? 0 : one[0];
}

std::string CharText(char c) {
  if (c == 0) return {};
  return Cp1252ToUtf8(std::string(1, c));
}

}  // namespace ormel
