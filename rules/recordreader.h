#pragma once
// TRecordReader: reads the one-value-per-line files of templates and heroes; a line that is
// missing or unreadable fails with a reason naming the file, the line and what was expected.
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/status.h"
#include "catalog/textutil.h"

namespace ormel {

/// The version number of a template or hero file's first line: "1.0" is 100, "1.01" is 101,
/// anything else a decimal number. False when the line is none of these.
bool ParseFileVersion(const std::string& line, int& version);

/// A value as one file line: line breaks inside it would shift every following line,
/// so they become blanks. Texts without line breaks are returned unchanged.
std::string OneLine(const std::string& text);

/// Collects the one-value-per-line rows of a template or hero file.
struct TRecordWriter {
  TStrings& out;
  void Text(const std::string& s) { out.push_back(OneLine(s)); }
  void Num(long long v) { out.push_back(IntToStr(v)); }
  void Flag(bool b) { out.push_back(b ? "1" : "0"); }
  /// A count line followed by the texts.
  void List(const TStrings& a) {
    Num(static_cast<long long>(a.size()));
    for (const auto& s : a) Text(s);
  }
};

class TRecordReader {
 public:
  /// Reads the whole file; fails when it cannot be opened.
  TStatus Open(const std::string& path);
  /// Uses lines already in memory (tests, tools); `fileName` is shown in messages.
  void Assign(std::vector<std::string> lines, const std::string& fileName);

  /// The next line taken whole. `what` names the expected content for the message.
  TStatus Line(std::string& out, const char* what);
  /// A decimal integer line.
  TStatus Int(int32_t& out, const char* what);
  /// A flag line: true exactly when it is "1" (never fails except at the end of the file).
  TStatus Flag(bool& out, const char* what);
  /// A count line n (a number of 0 or more) followed by n lines.
  TStatus Strings(TStrings& out, const char* what);
  /// A count line for an item block; the lines themselves are read with Line().
  TStatus Count(int& out, const char* what);
  /// The version line.
  TStatus Version(int& out);

  /// Physical number (from 1) of the line read last.
  int LineNumber() const { return index_; }
  /// A failure of the line read last: the reason with the file and the line in front.
  TStatus Fail(const std::string& reason) const;

 private:
  TStatus Missing(const char* what) const;
  std::vector<std::string> lines_;
  std::string fileName_;
  int index_ = 0;
};

}  // namespace ormel
