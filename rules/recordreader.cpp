#include "rules/recordreader.h"

#include "base/paths.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/daten.h"

namespace ormel {

bool ParseFileVersion(const std::string& line, int& version) {
  if (line == "1.0") {
    version = kFileVersion100;
    return true;
  }
  if (line == "1.01") {
    version = kFileVersion101;
    return true;
  }
  // Only the versions the program knows: a file of a later version would be read wrongly.
  int v = 0;
  if (!ParseInt(line, v) || v < 100 || v > 102) return false;
  version = v;
  return true;
}

TStatus TRecordReader::Open(const std::string& path) {
  fileName_ = BaseName(path);
  index_ = 0;
  lines_.clear();
  // The message names the file without its folder, as every message of these files does; a file
  // that is there but cannot be read (no regular file, too large) says why.
  if (TStatus read = ReadLines(path, lines_); !read) {
    const std::string message = "Die Datei \"" + fileName_ + "\" konnte nicht geöffnet werden";
    if (!PathExists(path)) return TStatus::Fail(message + ".");
    return TStatus::Fail(message + ": " + ReadFailureReason(read) + ".");
  }
  return TStatus::Ok();
}

void TRecordReader::Assign(std::vector<std::string> lines, const std::string& fileName) {
  lines_ = std::move(lines);
  fileName_ = fileName;
  index_ = 0;
}

TStatus TRecordReader::Check(const TStrings& texts,
                             const std::function<std::string(const std::string&)>& problem) const {
  const int first = index_ - static_cast<int>(texts.size()) + 1;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string reason = problem(texts[i]);
    if (!reason.empty()) {
      return TStatus::Fail("Fehler beim Einlesen von " + fileName_ + " in Zeile " +
                           IntToStr(first + static_cast<long long>(i)) + ": " + reason + ".");
    }
  }
  return TStatus::Ok();
}

// index_ already stands one past the line just read, which is that line's number counted from 1.
TStatus TRecordReader::Fail(const std::string& reason) const {
  return TStatus::Fail("Fehler beim Einlesen von " + fileName_ + " in Zeile " + IntToStr(index_) + ": " + reason);
}

TStatus TRecordReader::Missing(const char* what) const {
  return TStatus::Fail("Fehler beim Einlesen von " + fileName_ + " in Zeile " + IntToStr(index_ + 1) +
                       ": die Datei endet vorzeitig, erwartet wurde " + what + ".");
}

TStatus TRecordReader::Line(std::string& out, const char* what) {
  if (index_ >= static_cast<int>(lines_.size())) return Missing(what);
  out = lines_[index_++];
  return TStatus::Ok();
}

TStatus TRecordReader::Int(int32_t& out, const char* what) {
  std::string line;
  ORMEL_RETURN_IF_FAILED(Line(line, what));
  int v = 0;
  if (!ParseFileInt(line, v)) {
    if (IsOutOfRangeNumber(line))
      return Fail("erwartet wurde eine Zahl " + FileNumberRange() + " (" + what + "), gelesen \"" + line + "\".");
    return Fail(std::string("erwartet wurde eine Zahl (") + what + "), gelesen \"" + line + "\".");
  }
  out = v;
  return TStatus::Ok();
}

TStatus TRecordReader::Flag(bool& out, const char* what) {
  std::string line;
  ORMEL_RETURN_IF_FAILED(Line(line, what));
  out = line == "1";
  return TStatus::Ok();
}

TStatus TRecordReader::Count(int& out, const char* what) {
  std::string line;
  ORMEL_RETURN_IF_FAILED(Line(line, what));
  int v = 0;
  const bool huge = line[0] != '-' && IsOutOfRangeNumber(line);
  if (!huge && (!ParseInt(line, v) || v < 0))
    return Fail(std::string("erwartet wurde die Anzahl der Einträge (") + what + "), gelesen \"" + line + "\".");
  // The rules look items up one by one: a list far beyond any real file would make every step slow.
  if (huge || v > kMaxListEntries) {
    return Fail(std::string("die Liste ") + what + " soll " + line + " Einträge haben; mehr als " +
                IntToStr(kMaxListEntries) + " hält keine Datei.");
  }
  out = v;
  return TStatus::Ok();
}

TStatus TRecordReader::Strings(TStrings& out, const char* what) {
  int n = 0;
  ORMEL_RETURN_IF_FAILED(Count(n, what));
  // A count larger than the rest of the file cannot be satisfied; report it at the count line
  // instead of reserving room for it.
  int left = static_cast<int>(lines_.size()) - index_;
  if (n > left) {
    return Fail(std::string("die Liste ") + what + " soll " + IntToStr(n) +
                " Einträge haben, die Datei hat danach nur noch " + IntToStr(left) + " Zeilen.");
  }
  // Filled apart and moved at the end, so that `out` keeps its old content on the failures above.
  TStrings items;
  items.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) items.push_back(lines_[index_++]);
  out = std::move(items);
  return TStatus::Ok();
}

TStatus TRecordReader::Version(int& out) {
  std::string line;
  ORMEL_RETURN_IF_FAILED(Line(line, "die Versionsnummer"));
  if (!ParseFileVersion(line, out))
    return Fail("erwartet wurde die Versionsnummer (\"102\", \"1.01\" oder \"1.0\"), gelesen \"" + line + "\".");
  return TStatus::Ok();
}

std::string OneLine(const std::string& text) {
  if (text.find_first_of("\r\n") == std::string::npos) return text;
  std::string out = text;
  // Each break character becomes one blank: "\r\n" gives two, and the length stays the same.
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace ormel
