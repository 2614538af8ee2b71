#include "base/safefile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/paths.h"

namespace ormel {
namespace {

constexpr size_t kMB = 1024 * 1024;
// Links are followed this many steps before a save gives up (the system's own limit).
constexpr int kMaxLinkHops = 40;

std::atomic<bool> gInjectFailure{false};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Who a size limit protects, for the message: "so groß wird keine echte Heldendatei".
const char* RealFileOf(TFileKind kind) {
  switch (kind) {
    case TFileKind::Catalog:
      return "keine echte Katalogdatei";
    case TFileKind::Template:
      return "keine echte Vorlage";
    case TFileKind::Hero:
      return "keine echte Heldendatei";
    case TFileKind::Index:
      return "kein echter Vorlagenindex";
    case TFileKind::Scheme:
      return "kein echtes Farbschema";
    case TFileKind::Picture:
      return "kein Bild eines Farbschemas";
    case TFileKind::Settings:
      return "keine echte Konfigurationsdatei";
    case TFileKind::CleanupList:
      return "keine echte Aufräumliste";
    case TFileKind::NameTable:
      return "keine echte Namenstabelle";
    case TFileKind::SheetTemplate:
      return "keine echte Bogenvorlage";
    case TFileKind::Other:
      break;
  }
  return "keine Datei, die Ormel liest";
}

// What a file that is not a regular file is instead.
std::string NotRegular(mode_t mode) {
  std::string what;
  if (S_ISDIR(mode))
    what = "ein Ordner";
  else if (S_ISFIFO(mode))
    what = "eine benannte Pipe";
  else if (S_ISCHR(mode) || S_ISBLK(mode))
    what = "ein Gerät";
  else if (S_ISSOCK(mode))
    what = "ein Socket";
  return what.empty() ? "Sie ist keine normale Datei" : "Sie ist keine normale Datei, sondern " + what;
}

constexpr const char* kUnreadable = "\" konnte nicht gelesen werden: ";

TStatus Unreadable(const std::string& path, const std::string& reason) {
  return TStatus::Fail("Die Datei \"" + path + kUnreadable + reason + ".");
}

TStatus UnreadableErrno(const std::string& path, int e) {
  // When reading, a missing entry is the file itself, not its folder.
  return Unreadable(path, e == ENOENT ? std::string("Die Datei existiert nicht") : GermanSystemReason(e));
}

TStatus Unwritable(const std::string& path, const std::string& reason) {
  return TStatus::Fail("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + reason);
}

// A fresh part for a temporary file name: random enough that two programs saving the same file
// at the same moment never pick the same name (O_EXCL catches the rare clash anyway).
std::string RandomSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 engine([] {
    std::random_device device;
    std::seed_seq seq{device(), device(), static_cast<unsigned>(::getpid()), counter.fetch_add(1)};
    return std::mt19937_64(seq);
  }());
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s;
  for (int i = 0; i < 10; ++i) s += kChars[engine() % (sizeof(kChars) - 1)];
  return s;
}

bool WriteAll(int fd, const std::string& bytes, int& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder itself is on disk; a failure here loses nothing
// that was not lost before, so it is not reported.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string GermanSystemReason(int e) {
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
    case EEXIST:
      return "Unter diesem Namen steht schon eine Datei";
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
    case ENXIO:
      return "Das Gerät ist nicht bereit";
    default:
      return "Systemfehler " + std::to_string(e);
  }
}

size_t SizeLimit(TFileKind kind) {
  switch (kind) {
    // Real files of these kinds stay below a tenth of the limit; the rules look items up one by
    // one, so that far larger lists would make every step slow.
    case TFileKind::Catalog:
    case TFileKind::Template:
    case TFileKind::Hero:
    case TFileKind::Index:
    case TFileKind::NameTable:
      return 2 * kMB;
    case TFileKind::Scheme:
    case TFileKind::Settings:
    case TFileKind::CleanupList:
      return 1 * kMB;
    case TFileKind::Picture:
      return 32 * kMB;
    case TFileKind::SheetTemplate:
    case TFileKind::Other:
      break;
  }
  return 64 * kMB;
}

TFileKind FileKindOf(const std::string& path) {
  const std::string name = Lower(BaseName(path));
  if (name == "as.dat") return TFileKind::CleanupList;
  if (name == "namen.dat") return TFileKind::NameTable;
  if (name == "rkpindex.dat" || name == "rkpindex2.dat") return TFileKind::Index;
  if (name == "ormel4.ini") return TFileKind::Settings;
  const size_t dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (ext == "he4") return TFileKind::Hero;
  if (ext == "ra4" || ext == "ku4" || ext == "pr4") return TFileKind::Template;
  if (ext == "csf") return TFileKind::Scheme;
  if (ext == "jpg" || ext == "jpeg") return TFileKind::Picture;
  if (ext == "ini") return TFileKind::Settings;
  if (ext == "rtf") return TFileKind::SheetTemplate;
  if (ext == "dat") return TFileKind::Catalog;
  return TFileKind::Other;
}

TStatus ReadRegularFile(const std::string& path, TFileKind kind, std::string& bytes) {
  // Without O_NONBLOCK opening a FIFO waits for a writer, for ever if none comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return UnreadableErrno(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return UnreadableErrno(path, e);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Unreadable(path, NotRegular(st.st_mode));
  }
  const size_t limit = SizeLimit(kind);
  const std::string tooLarge =
      "Sie ist größer als " + std::to_string(limit / kMB) + " MB; so groß wird " + RealFileOf(kind);
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    return Unreadable(path, tooLarge);
  }
  // A regular file never blocks; the flag only had to keep the open from waiting.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return UnreadableErrno(path, e);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<size_t>(n) > limit) {
      ::close(fd);
      return Unreadable(path, tooLarge);
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  bytes = std::move(out);
  return TStatus::Ok();
}

std::string ReadFailureReason(const TStatus& failure) {
  std::string reason = failure.Reason();
  const size_t at = reason.find(kUnreadable);
  if (at != std::string::npos) reason.erase(0, at + std::string(kUnreadable).size());
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

TStatus SaveTargetOf(const std::string& path, std::string& target) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      int e = errno;
      // A new file: its folder is checked when the temporary file is created there.
      if (e == ENOENT && hop == 0) {
        target = current;
        return TStatus::Ok();
      }
      if (e == ENOENT) {
        return Unwritable(path, "Die symbolische Verknüpfung zeigt auf \"" + current + "\", das es nicht gibt");
      }
      return Unwritable(path, GermanSystemReason(e));
    }
    if (!S_ISLNK(st.st_mode)) {
      target = current;
      return TStatus::Ok();
    }
    std::string link(4096, '\0');
    ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0) return Unwritable(path, GermanSystemReason(errno));
    link.resize(static_cast<size_t>(n));
    current = !link.empty() && link[0] == '/' ? link : DirName(current) + "/" + link;
  }
  return Unwritable(path, GermanSystemReason(ELOOP));
}

namespace {

// Puts the finished temporary file at `target` only if that name is free. Some file systems lack
// the kernel's "rename without replacing"; a hard link gives the same guarantee there.
int RenameWithoutReplacing(const std::string& tmp, const std::string& target) {
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(tmp.c_str(), target.c_str()) != 0) return errno;
  ::unlink(tmp.c_str());
  return 0;
}

TStatus WriteThroughTemporary(const std::string& path, const std::string& bytes, bool replace, bool* taken) {
  if (taken) *taken = false;
  std::string target = path;
  struct stat old {};
  bool existed = false;
  if (replace) {
    if (TStatus found = SaveTargetOf(path, target); !found) return found;
    existed = ::stat(target.c_str(), &old) == 0;
  } else if (::lstat(path.c_str(), &old) == 0) {
    if (taken) *taken = true;
    return TStatus::Fail("Die Datei \"" + path + "\" gibt es schon.");
  }
  if (existed && !S_ISREG(old.st_mode)) {
    return Unwritable(path, S_ISDIR(old.st_mode) ? GermanSystemReason(EISDIR) : NotRegular(old.st_mode));
  }
  const std::string dir = DirName(target);
  std::string base = BaseName(target);
  // The temporary name must stay within the system's limit of a file name.
  if (base.size() > 200) base.resize(200);
  int fd = -1;
  std::string tmp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir + "/." + base + "." + RandomSuffix() + ".tmp~";
    // O_EXCL with O_CREAT never opens an existing name, a planted link included; O_NOFOLLOW
    // says the same once more. A new file gets the usual permissions (the umask applies).
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, existed ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return Unwritable(path, GermanSystemReason(errno));
  }
  if (fd < 0) return Unwritable(path, "Es ließ sich kein freier Name für die temporäre Datei finden");
  auto fail = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return Unwritable(path, GermanSystemReason(e));
  };
  if (existed) {
    // Owner and group first: changing them clears the set-user-ID bits that the mode restores.
    // Only the owner of the old file or the administrator may give the new one its owner; for
    // anyone else the new file is theirs, as it would be after any editor's save.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno);
  }
  int e = 0;
  if (!WriteAll(fd, bytes, e)) return fail(e);
  // A file system that cannot sync (some network and pseudo file systems) still has the data.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (gInjectFailure.exchange(false)) {
    ::unlink(tmp.c_str());
    return Unwritable(path, "Schreibfehler");
  }
  e = replace ? (::rename(tmp.c_str(), target.c_str()) == 0 ? 0 : errno) : RenameWithoutReplacing(tmp, target);
  if (e != 0) {
    ::unlink(tmp.c_str());
    if (e == EEXIST && !replace) {
      if (taken) *taken = true;
      return TStatus::Fail("Die Datei \"" + path + "\" gibt es schon.");
    }
    // With a name of its own the temporary file only vanishes when another program removes it.
    if (e == ENOENT && DirExists(dir)) return Unwritable(path, "Die temporäre Datei wurde von außen entfernt");
    return Unwritable(path, GermanSystemReason(e));
  }
  SyncFolder(dir);
  return TStatus::Ok();
}

}  // namespace

TStatus SaveFileSafely(const std::string& path, const std::string& bytes) {
  return WriteThroughTemporary(path, bytes, true, nullptr);
}

TStatus CreateFileSafely(const std::string& path, const std::string& bytes, bool* taken) {
  return WriteThroughTemporary(path, bytes, false, taken);
}

void InjectSafeSaveFailureForTests(bool fail) { gInjectFailure = fail; }
bool SafeSaveFailureInjected() { return gInjectFailure; }

}  // namespace ormel
