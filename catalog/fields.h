#pragma once
// Reading the fields of one data line: strict integers, first characters, German reasons.
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"

namespace ormel {

/// The fields of a data line with the checks every layout needs. Field numbers count from 1,
/// as the layouts do; a failed check gives a German reason.
class TFields {
 public:
  /// The fields are cut as Split cuts them and point into `line`, which must outlive this object.
  TFields(const std::string& line, char sep);
  TFields(std::string&&, char) = delete;

  int count() const { return static_cast<int>(f_.size()); }
  bool has(int n) const { return n >= 1 && n <= count(); }
  /// Field n, or "" when the line has fewer fields.
  std::string text(int n) const { return std::string(view(n)); }
  /// Field n without a copy, or "" when the line has fewer fields.
  std::string_view view(int n) const { return has(n) ? f_[n - 1] : std::string_view(); }

  /// At least `min` fields; else the reason names how many there were.
  TStatus AtLeast(int min) const;
  TStatus Exactly(int n) const;
  /// Field n as a strict integer within the range of numbers from files (ParseFileInt).
  TStatus Int(int n, int32_t& value) const;
  /// First character of field n as a single Windows-1252 byte; the field must not be empty.
  TStatus FirstChar(int n, char& value) const;
  /// Field n must not be empty.
  TStatus NotEmpty(int n) const;

 private:
  std::vector<std::string_view> f_;
};

/// The first character of a UTF-8 text as a Windows-1252 byte (0 for an empty text).
char FirstByte(const std::string& text);
/// A one-character text from a Windows-1252 byte (empty for 0).
std::string CharText(char c);

}  // namespace ormel
