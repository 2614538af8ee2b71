/*
 * Moves whole files between disk and memory. Reading loads all bytes, cuts them at LF and converts
 * each piece to UTF-8, so TLineReader serves its lines from memory. Writing goes the other way:
 * TLineWriter collects lines, and only Save converts them and passes the bytes to
 * SaveFileAtomically. Failures come back as a TStatus whose German reason is derived from errno.
 */
#include "catalog/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "catalog/encoding.h"

namespace ormel {
namespace {
// Works once: the save that reaches the check before the rename clears it. A save that fails
// earlier leaves it set for the next one.
bool gInjectFailure = false;

// The reason of a failed system call in German; the C library's texts are English.
std::string GermanReason(int e) {
  switch (e) {
    case ENOSPC:
      return "Kein Speicherplatz mehr auf dem Datenträger";
    case EDQUOT:
      return "Das Speicherkontingent ist erschöpft";
    case EFBIG:
      return "Die Datei wird zu groß";
    case EROFS:
      return "Der Datenträger ist schreibgeschützt";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    // When writing, O_CREAT makes a missing file, so this error points to a missing folder.
    case ENOENT:
      return "Der Ordner existiert nicht";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "Unter diesem Namen steht ein Ordner";
    case ENAMETOOLONG:
      return "Der Dateiname ist zu lang";
    case ELOOP:
      return "Zu viele symbolische Verknüpfungen im Pfad";
    case EIO:
      return "Ein- oder Ausgabefehler des Datenträgers";
    case EBUSY:
    case ETXTBSY:
      return "Die Datei wird von einem anderen Programm benutzt";
    case EMFILE:
    case ENFILE:
      return "Zu viele offene Dateien";
    default:
      return "Systemfehler " + std::to_string(e);
  }
}

// A file that cannot be read; `e` is the system's error number (0 when it gave none).
TStatus UnreadableFile(const std::string& path, int e) {
  std::string reason = "Die Datei \"" + path + "\" konnte nicht gelesen werden";
  if (e == 0) return TStatus::Fail(reason + ".");
  // When reading, a missing entry is the file itself, not its folder.
  return TStatus::Fail(reason + ": " + (e == ENOENT ? std::string("Die Datei existiert nicht") : GermanReason(e)) +
                       ".");
}

// "a\r\nb" gives "a" and "b", "a\n" gives only "a", and "\n\n" gives two empty lines. One CR at
// most is dropped per line, and empty input gives no lines.
void SplitLines(const std::string& bytes, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    size_t end = nl == std::string::npos ? bytes.size() : nl;
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start, stop - start)));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}
}  // namespace

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  SplitLines(bytes, lines);
  return lines;
}

void InjectSaveFailureForTests(bool fail) { gInjectFailure = fail; }
bool SaveFailureInjected() { return gInjectFailure; }

TStatus ReadFileBytes(const std::string& path, std::string& bytes) {
  // The stream need not set errno, so a stale value from an earlier call could otherwise be
  // reported as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return UnreadableFile(path, errno);
  std::ostringstream ss;
  // An empty file sets the failbit of `ss`, not of `in`, and so still reads as empty bytes with
  // success.
  ss << in.rdbuf();
  bytes = ss.str();
  if (in.bad()) return UnreadableFile(path, EIO);
  return TStatus::Ok();
}

TStatus ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  ORMEL_RETURN_IF_FAILED(ReadFileBytes(path, bytes));
  SplitLines(bytes, lines);
  return TStatus::Ok();
}

TStatus TLineReader::Open(const std::string& path) {
  index_ = 0;
  TStatus status = ReadLines(path, lines_);
  // After a failed Open the lines of an earlier file may still be held; this flag keeps Next from
  // serving them.
  open_ = status.IsOk();
  return status;
}

bool TLineReader::Next(std::string& line) {
  if (!open_ || index_ >= static_cast<int>(lines_.size())) return false;
  // Advancing after the access makes the index equal the 1-based number that LineNumber reports.
  line = lines_[index_++];
  return true;
}

TStatus SaveFileAtomically(const std::string& path, const std::string& bytes) {
  auto fail = [](const std::string& why) { return TStatus::Fail(why); };
  // It lies beside the target because rename cannot move a file across file systems.
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the data: if 4096 of 10000 bytes are accepted, the next round
    // offers the remaining 5904. An interrupted call is simply repeated.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before the cleanup, since close and unlink may overwrite errno.
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
    }
    done += static_cast<size_t>(n);
  }
  // Syncing before the rename keeps the new name from pointing at data that has not reached the
  // disk. EINVAL and EROFS mean that the target does not support syncing, so they do not stop the
  // save.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
  }
  // Some file systems report a delayed write error only on closing, so this result counts too.
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
  }
  if (gInjectFailure) {
    gInjectFailure = false;
    ::unlink(tmp.c_str());
    return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: Schreibfehler");
  }
  // The old file is untouched up to here and is replaced in a single step.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
  }
  return TStatus::Ok();
}

TStatus TLineWriter::Save(const std::string& path) const {
  std::string bytes;
  for (const auto& line : lines_) {
    bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
  }
  return SaveFileAtomically(path, bytes);
}

}  // namespace ormel
