#include "base/textfile.h"

#include "base/encoding.h"
#include "base/safefile.h"

namespace ormel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts the bytes into lines and decodes them: Windows-1252, or UTF-8 when the whole file is
// UTF-8 (a byte order mark in front is dropped then). Lines end in CR LF or a lone LF; a file
// without any LF but with CRs (written on an old Mac) ends its lines in CR alone.
// The text of the lines without a leading byte order mark of UTF-8, and the character that ends
// them: LF (with an optional CR before it), or CR in a file that has no LF at all.
std::string_view LineText(const std::string& bytes, bool& utf8, char& end) {
  std::string_view text(bytes);
  utf8 = IsUtf8Text(text);
  if (utf8 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  end = text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos ? '\r' : '\n';
  return text;
}

// Cuts the next line off `rest`; false when `more` was already false (no line left).
bool CutLine(std::string_view& rest, bool& more, char end, std::string_view& line) {
  if (!more || rest.empty()) return false;
  size_t nl = rest.find(end);
  size_t stop = nl == std::string_view::npos ? rest.size() : nl;
  if (end == '\n' && stop > 0 && rest[stop - 1] == '\r') --stop;
  line = rest.substr(0, stop);
  if (nl == std::string_view::npos) {
    more = false;
    rest = {};
  } else {
    rest.remove_prefix(nl + 1);
  }
  return true;
}

void SplitLines(const std::string& bytes, std::vector<std::string>& lines, bool& utf8) {
  lines.clear();
  char end = '\n';
  std::string_view rest = LineText(bytes, utf8, end);
  bool more = true;
  std::string_view line;
  while (CutLine(rest, more, end, line)) lines.push_back(utf8 ? std::string(line) : Cp1252ToUtf8(line));
}

}  // namespace

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  bool utf8 = false;
  SplitLines(bytes, lines, utf8);
  return lines;
}

void InjectSaveFailureForTests(bool fail) { InjectSafeSaveFailureForTests(fail); }
bool SaveFailureInjected() { return SafeSaveFailureInjected(); }

TStatus ReadFileBytes(const std::string& path, std::string& bytes) {
  return ReadRegularFile(path, FileKindOf(path), bytes);
}

TStatus ReadLines(const std::string& path, std::vector<std::string>& lines) {
  bool utf8 = false;
  return ReadLines(path, lines, utf8);
}

TStatus ReadLines(const std::string& path, std::vector<std::string>& lines, bool& utf8) {
  std::string bytes;
  if (TStatus read = ReadFileBytes(path, bytes); !read) return read;
  SplitLines(bytes, lines, utf8);
  return TStatus::Ok();
}

TStatus TLineReader::Open(const std::string& path) {
  index_ = 0;
  utf8_ = false;
  bytes_.clear();
  rest_ = {};
  more_ = false;
  TStatus status = ReadFileBytes(path, bytes_);
  open_ = status.IsOk();
  if (open_) {
    rest_ = LineText(bytes_, utf8_, end_);
    more_ = true;
  }
  return status;
}

bool TLineReader::Next(std::string& line) {
  std::string_view cut;
  if (!open_ || !CutLine(rest_, more_, end_, cut)) return false;
  if (utf8_)
    line.assign(cut);
  else
    Cp1252ToUtf8(cut, line);
  ++index_;
  return true;
}

TStatus SaveFileAtomically(const std::string& path, const std::string& bytes) { return SaveFileSafely(path, bytes); }

std::string TLineWriter::Bytes() const {
  std::string bytes;
  for (const auto& line : lines_) {
    bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
  }
  return bytes;
}

TStatus TLineWriter::Save(const std::string& path) const { return SaveFileAtomically(path, Bytes()); }

TStatus TLineWriter::Create(const std::string& path, bool* taken) const {
  return CreateFileSafely(path, Bytes(), taken);
}

}  // namespace ormel
