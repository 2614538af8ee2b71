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
    case ENOENT:
      return "Der Ordner existiert nicht";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "Unter diesem Namen steht ein Ordner";
    case ENAMETOOLONG:
      return "Der Dateiname ist zu lang";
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

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return !in.bad();
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  SplitLines(bytes, lines);
  return true;
}

bool TLineReader::Open(const std::string& path) {
  index_ = 0;
  open_ = ReadLines(path, lines_);
  return open_;
}

bool TLineReader::Next(std::string& line) {
  if (!open_ || index_ >= static_cast<int>(lines_.size())) return false;
  line = lines_[index_++];
  return true;
}

bool SaveFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
  }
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
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + GermanReason(e));
  }
  return true;
}

bool TLineWriter::Save(const std::string& path, std::string* error) const {
  std::string bytes;
  for (const auto& line : lines_) {
    bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
  }
  return SaveFileAtomically(path, bytes, error);
}

}  // namespace ormel
