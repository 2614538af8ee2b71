#include "base/textfile.h"

#include "base/encoding.h"
#include "base/safefile.h"

namespace ormel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts the bytes into lines and decodes them: Windows-1252, or UTF-8 when the whole file is
// UTF-8 (a byte order mark in front is dropped then). Lines end in CR LF or a lone LF; a file
// without any LF but with CRs (written on an old Mac) ends its lines in CR alone.
void SplitLines(const std::string& bytes, std::vector<std::string>& lines, bool& utf8) {
  lines.clear();
  std::string_view text(bytes);
  utf8 = IsUtf8Text(text);
  if (utf8 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  const char end = text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos ? '\r' : '\n';
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find(end, start);
    size_t stop = nl == std::string_view::npos ? text.size() : nl;
    if (end == '\n' && stop > start && text[stop - 1] == '\r') --stop;
    std::string_view line = text.substr(start, stop - start);
    lines.push_back(utf8 ? std::string(line) : Cp1252ToUtf8(line));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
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
  TStatus status = ReadLines(path, lines_, utf8_);
  open_ = status.IsOk();
  return status;
}

bool TLineReader::Next(std::string& line) {
  if (!open_ || index_ >= static_cast<int>(lines_.size())) return false;
  line = lines_[index_++];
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
