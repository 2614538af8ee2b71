#include "base/startdir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/paths.h"
#include "base/safefile.h"

#ifndef ORMEL_SAMPLE_FROM_BIN
#define ORMEL_SAMPLE_FROM_BIN "../share/ormel"
#endif

namespace ormel {
namespace {

namespace fs = std::filesystem;

// The folder of the user's own start directory under the data home.
constexpr const char* kUserFolder = "ormel";
// Folders nested deeper than this in the sample data are taken for a loop of links.
constexpr int kMaxDepth = 32;

// The reason of a failed file operation in German: the one table of system reasons, which the
// library's English texts never reach.
std::string German(const std::error_code& ec) {
  if (ec.category() != std::generic_category() && ec.category() != std::system_category()) return ec.message();
  return GermanSystemReason(ec.value());
}

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

TStatus CopyFailed(const fs::path& target, const fs::path& file, const std::error_code& ec) {
  return TStatus::Fail("Die Beispieldaten konnten nicht nach " + Quoted(target) + " kopiert werden (" + Quoted(file) +
                       "): " + German(ec) + ".");
}

// Copies one file of the sample with the program's one reader and one way of saving: a copy broken
// off (a full disk) leaves no half file that a later start would keep as the user's own, and a
// file of the sample that is no regular file or far too large is named instead of copied.
TStatus CopyOneFile(const fs::path& source, const fs::path& dest, const fs::path& root) {
  const std::string failed = "Die Beispieldaten konnten nicht nach " + Quoted(root) + " kopiert werden";
  std::string bytes;
  if (TStatus read = ReadRegularFile(source.string(), FileKindOf(source.string()), bytes); !read)
    return TStatus::Fail(failed + " (" + Quoted(source) + "): " + ReadFailureReason(read) + ".");
  // The reason of a failed save names the file.
  if (TStatus saved = SaveFileSafely(dest.string(), bytes); !saved)
    return TStatus::Fail(failed + ": " + saved.Reason() + ".");
  return TStatus::Ok();
}

// Gives the owner read and write access (and search access to folders) whatever the installed
// copy allowed, so that the user's data can be changed.
void MakeUserWritable(const fs::path& p, bool folder, std::error_code& ec) {
  fs::perms add = fs::perms::owner_read | fs::perms::owner_write;
  if (folder) add |= fs::perms::owner_exec;
  fs::permissions(p, add, fs::perm_options::add, ec);
}

// Copies the entries of folder `from` into folder `to`. An entry that exists in `to` already is
// kept; a folder that exists is filled with what it lacks. Links are followed, other special
// files skipped. `root` is the start directory being made, for the message.
TStatus CopyMissing(const fs::path& from, const fs::path& to, const fs::path& root, int depth) {
  std::error_code ec;
  if (depth > kMaxDepth) return CopyFailed(root, from, std::make_error_code(std::errc::too_many_symbolic_link_levels));
  fs::directory_iterator it(from, ec), end;
  if (ec) return CopyFailed(root, from, ec);
  for (; it != end; it.increment(ec)) {
    const fs::path source = it->path();
    const fs::path dest = to / source.filename();
    const fs::file_status status = fs::status(source, ec);
    if (ec) return CopyFailed(root, source, ec);
    const bool exists = fs::exists(fs::symlink_status(dest, ec));
    if (fs::is_directory(status)) {
      if (!exists) {
        fs::create_directory(dest, ec);
        if (ec) return CopyFailed(root, dest, ec);
        MakeUserWritable(dest, true, ec);
        if (ec) return CopyFailed(root, dest, ec);
      } else if (!fs::is_directory(dest, ec)) {
        continue;  // a file of the user's own under the folder's name stays
      }
      if (TStatus s = CopyMissing(source, dest, root, depth + 1); !s) return s;
    } else if (fs::is_regular_file(status) && !exists) {
      if (TStatus copied = CopyOneFile(source, dest, root); !copied) return copied;
      MakeUserWritable(dest, false, ec);
      if (ec) return CopyFailed(root, dest, ec);
    }
  }
  if (ec) return CopyFailed(root, from, ec);
  return TStatus::Ok();
}

}  // namespace

TStartDirSetting StartDirSettingOfProcess(const char* argv0) {
  TStartDirSetting s;
  std::error_code ec;
  s.workingDir = fs::current_path(ec).string();
  if (const char* v = std::getenv("XDG_DATA_HOME")) s.dataHome = v;
  if (const char* v = std::getenv("HOME"); v && *v) {
    s.home = v;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    s.home = pw->pw_dir;
  }
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) self = fs::absolute(argv0, ec);
  s.executable = self.string();
  return s;
}

bool HoldsDataFolder(const std::string& dir) {
  if (dir.empty()) return false;
  return DirExists(ResolveExisting(JoinPath(dir, "daten")));
}

TResult<std::string> UserStartDir(const TStartDirSetting& setting) {
  if (!setting.dataHome.empty() && setting.dataHome[0] == '/')
    return (fs::path(setting.dataHome) / kUserFolder).lexically_normal().string();
  if (!setting.home.empty() && setting.home[0] == '/')
    return (fs::path(setting.home) / ".local" / "share" / kUserFolder).lexically_normal().string();
  return TStatus::Fail(
      "Das eigene Startverzeichnis lässt sich nicht bestimmen: weder XDG_DATA_HOME noch HOME nennen einen Ordner.");
}

std::string InstalledSampleDir(const std::string& executable) {
  return (fs::path(executable).parent_path() / ORMEL_SAMPLE_FROM_BIN).lexically_normal().string();
}

TStatus CreateStartDirFrom(const std::string& sample, const std::string& target) {
  std::error_code ec;
  if (!HoldsDataFolder(sample)) {
    return TStatus::Fail("Die Beispieldaten von Ormel wurden nicht gefunden (gesucht in " + Quoted(sample) +
                         "). Ohne sie lässt sich das eigene Startverzeichnis " + Quoted(target) +
                         " nicht anlegen; bitte Ormel neu installieren oder das Programm in einem Ordner starten, "
                         "der den Ordner \"daten\" enthält.");
  }
  const fs::path dest = fs::path(target).lexically_normal();
  const fs::path parent = dest.parent_path();
  const auto cannotCreate = [&](const std::error_code& e) {
    return TStatus::Fail("Das eigene Startverzeichnis " + Quoted(dest) + " konnte nicht angelegt werden: " + German(e) +
                         ".");
  };
  const fs::file_status existing = fs::symlink_status(dest, ec);
  if (fs::exists(existing)) {
    std::error_code followed;
    const fs::file_status status = fs::status(dest, followed);
    if (fs::is_symlink(existing) && !fs::exists(status)) {
      // A link that leads nowhere, or round in a loop, is no file that stands in the way.
      if (followed.value() == ELOOP)
        return TStatus::Fail("Das eigene Startverzeichnis " + Quoted(dest) +
                             " konnte nicht angelegt werden: es ist "
                             "eine symbolische Verknüpfung, deren Kette im Kreis führt.");
      return TStatus::Fail("Das eigene Startverzeichnis " + Quoted(dest) +
                           " konnte nicht angelegt werden: es ist eine "
                           "symbolische Verknüpfung auf " +
                           Quoted(fs::read_symlink(dest, ec)) + ", das es nicht gibt.");
    }
    if (!fs::is_directory(status)) return cannotCreate(std::make_error_code(std::errc::file_exists));
    ORMEL_RETURN_IF_FAILED(CopyMissing(sample, dest, dest, 0));
    // A file of the user's own named "daten" stays, but no catalog can be read from it.
    if (!HoldsDataFolder(dest.string()))
      return TStatus::Fail("Im eigenen Startverzeichnis " + Quoted(dest) +
                           " steht \"daten\", aber es ist kein Ordner. "
                           "Bitte es umbenennen oder entfernen; beim nächsten Start werden die Beispieldaten "
                           "dorthin kopiert.");
    return TStatus::Ok();
  }
  fs::create_directories(parent, ec);
  if (ec) return cannotCreate(ec);

  // A fresh folder beside the target, renamed into place once it is complete.
  std::string pattern = (parent / ("." + dest.filename().string() + "-neu-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) return cannotCreate(std::error_code(errno, std::generic_category()));
  const fs::path fresh(name.data());
  const auto discard = [&] {
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
  };
  MakeUserWritable(fresh, true, ec);
  TStatus copied = ec ? cannotCreate(ec) : CopyMissing(sample, fresh, dest, 0);
  if (!copied) {
    discard();
    return copied;
  }
  // The copies may only be read by others when the user's default allows it; mkdtemp made the
  // folder private.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  fs::permissions(fresh, static_cast<fs::perms>(0777 & ~mask) | fs::perms::owner_all, ec);
  fs::rename(fresh, dest, ec);
  if (ec) {
    discard();
    // Another start of the program made the folder in the meantime: use that one.
    if (HoldsDataFolder(dest.string())) return TStatus::Ok();
    return cannotCreate(ec);
  }
  return TStatus::Ok();
}

TResult<std::string> ChooseStartDir(const TStartDirSetting& setting) {
  if (HoldsDataFolder(setting.workingDir)) return setting.workingDir;
  TResult<std::string> user = UserStartDir(setting);
  if (!user) return user;
  if (HoldsDataFolder(user.Value())) return user;
  if (TStatus made = CreateStartDirFrom(InstalledSampleDir(setting.executable), user.Value()); !made) return made;
  return user;
}

}  // namespace ormel
