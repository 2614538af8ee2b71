#pragma once
// The one place where text files are read and written: Windows-1252 with CR LF on disk,
// UTF-8 lines inside. Reading and saving go through the safe primitives of catalog/safefile.h.
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace ormel {

/// Reads a whole text file into UTF-8 lines. Lines end in CR LF (a lone LF is accepted too, and in
/// a file without any LF a lone CR); a last line without a line break is still a line. The file is
/// Windows-1252 unless all of it is UTF-8 with at least one multi-byte sequence (a file that a
/// modern editor saved), which is read as UTF-8. Only a regular file within the size limit of its
/// kind (FileKindOf) is read; a failure names the file and says why in German.
TStatus ReadLines(const std::string& path, std::vector<std::string>& lines);
/// The same; `utf8` tells whether the file was read as UTF-8.
TStatus ReadLines(const std::string& path, std::vector<std::string>& lines, bool& utf8);

/// Splits raw file bytes into UTF-8 lines (the rule ReadLines applies).
std::vector<std::string> SplitTextLines(const std::string& bytes);

/// Line-by-line reading, for loaders that count physical lines.
class TLineReader {
 public:
  TStatus Open(const std::string& path);
  bool IsOpen() const { return open_; }
  /// The next line in UTF-8; false at the end of the file.
  bool Next(std::string& line);
  /// Physical number (from 1) of the line last returned.
  int LineNumber() const { return index_; }
  /// Whether the file was read as UTF-8 (see ReadLines).
  bool Utf8() const { return utf8_; }

 private:
  // The file's bytes; each line is cut out and decoded when it is asked for (as ReadLines cuts them).
  std::string bytes_;
  std::string_view rest_;
  bool more_ = false;
  char end_ = '\n';
  int index_ = 0;
  bool open_ = false;
  bool utf8_ = false;
};

/// Collects UTF-8 lines and saves them as Windows-1252 with CR LF.
/// Saving never destroys: the text goes to a temporary file of its own in the same folder, which is
/// flushed, closed and then renamed over the old file (SaveFileSafely: links are kept, never
/// followed on the way, permissions stay). A failed save leaves the old file as it was.
class TLineWriter {
 public:
  void Add(const std::string& line) { lines_.push_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }
  /// Writes every line followed by CR LF; a failure names the file and says why in German.
  TStatus Save(const std::string& path) const;
  /// Writes the lines as Save does, but only as a new file: nothing is replaced (CreateFileSafely).
  TStatus Create(const std::string& path, bool* taken = nullptr) const;
  /// The bytes Save writes.
  std::string Bytes() const;

 private:
  std::vector<std::string> lines_;
};

/// Writes raw bytes to `path` through a temporary file and a rename (SaveFileSafely).
TStatus SaveFileAtomically(const std::string& path, const std::string& bytes);

/// Reads raw bytes of a regular file within the size limit of its kind (ReadRegularFile with
/// FileKindOf); fails, with a German reason naming the file, when it cannot be read.
TStatus ReadFileBytes(const std::string& path, std::string& bytes);

/// Test hook: when set, the next atomic save fails after writing the temporary file
/// and before the rename, as a crash or a full disk would.
void InjectSaveFailureForTests(bool fail);
bool SaveFailureInjected();

}  // namespace ormel
