#pragma once
// TRecordReader: reads the one-value-per-line files of templates and heroes; a line that is
// missing or unreadable fails with a reason naming the file, the line and what was expected.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"

namespace ormel {

/// The version number of a template or hero file's first line: "1.0" is 100, "1.01" is 101,
/// else the decimal numbers 100, 101 and 102, the versions the program knows. False for any other line.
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

/// The most entries a counted list or item block of a template or hero file may have: far more
/// than any real file holds (a hero lists every talent of the catalog, a few hundred).
inline constexpr int kMaxListEntries = 5000;

class TRecordReader {
 public:
  /// Reads the whole file; fails when it cannot be opened.
  TStatus Open(const std::string& path);
  /// Uses lines already in memory (tests, tools); `fileName` is shown in messages.
  void Assign(std::vector<std::string> lines, const std::string& fileName);

  /// The next line taken whole. `what` names the expected content for the message.
  TStatus Line(std::string& out, const char* what);
  /// A decimal integer line within the range of numbers from files (ParseFileInt).
  TStatus Int(int32_t& out, const char* what);
  /// A flag line: true exactly when it is "1" (never fails except at the end of the file).
  TStatus Flag(bool& out, const char* what);
  /// A count line n (a number from 0 to kMaxListEntries) followed by n lines.
  TStatus Strings(TStrings& out, const char* what);
  /// A count line for an item block; the lines themselves are read with Line().
  TStatus Count(int& out, const char* what);
  /// The version line.
  TStatus Version(int& out);

  /// Physical number (from 1) of the line read last.
  int LineNumber() const { return index_; }
  /// A failure of the line read last: the reason with the file and the line in front.
  TStatus Fail(const std::string& reason) const;
  /// Checks the texts read last (a list, or the one line) with `problem`, which gives a German
  /// reason or nothing; the first reason fails with the line of its text.
  TStatus Check(const TStrings& texts, const std::function<std::string(const std::string&)>& problem) const;

 private:
  TStatus Missing(const char* what) const;
  std::vector<std::string> lines_;
  std::string fileName_;
  int index_ = 0;
};

}  // namespace ormel
