/*
 * Builds, tests and searches file paths. JoinPath turns a stored path with backslashes into a
 * native one below a directory; ResolveExisting finds the spelling actually on disk by comparing
 * case-folded names with the folder entries. TryListDir does the directory reading for ListDir, on
 * which ResolveExisting and SortedFileNames build. TryListDir alone hands out a system error
 * number; the other functions answer trouble with false, a shorter list or the path they were
 * given.
 */
#include "base/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <cerrno>

#include <algorithm>

#include "base/encoding.h"
#include "base/sortkey.h"
#include "base/textutil.h"

namespace ormel {
namespace {

// True when the name is valid UTF-8 (or plain ASCII).
bool IsUtf8(const std::string& name) {
  for (size_t i = 0; i < name.size();) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8At(name, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Folds the letter case of a file name for comparing; a name stored in single bytes (no UTF-8)
// is compared in its UTF-8 form.
std::string FoldCase(const std::string& name) { return LowerCase(IsUtf8(name) ? name : Cp1252ToUtf8(name)); }

}  // namespace

std::string NativeRelative(const std::string& stored) {
  std::string out = stored;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Leading slashes of the stored path are dropped, so it is always appended to `dir`: "/data" and
// "/daten/a.dat" give "/data/daten/a.dat". With an empty `dir` the result is relative.
std::string JoinPath(const std::string& dir, const std::string& stored) {
  std::string rel = NativeRelative(stored);
  while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
  if (dir.empty()) return rel;
  if (dir.back() == '/') return dir + rel;
  return dir + "/" + rel;
}

bool FileExists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts as a file.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  int error = 0;
  TryListDir(dir, names, error);
  return names;
}

bool TryListDir(const std::string& dir, std::vector<std::string>& names, int& error) {
  names.clear();
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) {
    error = errno;
    return false;
  }
  // readdir returns null both at the end and on an error; only errno tells them apart, so it must
  // be zero beforehand.
  errno = 0;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    names.push_back(n);
  }
  // Saved before closedir, which may change errno. Names read before an error stay in the list.
  error = errno;
  ::closedir(d);
  return error == 0;
}

// "x/a.dat" gives "x", "/a.dat" gives "/" and a bare "a.dat" gives ".".
std::string DirName(const std::string& path) {
  size_t pos = path.find_last_of('/');
  if (pos == std::string::npos) return ".";
  if (pos == 0) return "/";
  return path.substr(0, pos);
}

std::string BaseName(const std::string& path) {
  size_t pos = path.find_last_of('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

bool HasExtension(std::string_view path, std::string_view ext) {
  // The folder part is cut off first, so that a dot in it does not count: "v1.2/readme" has no
  // extension.
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && LowerCase(name.substr(dot + 1)) == LowerCase(ext);
}

std::vector<std::string> SortedFileNames(const std::string& dir, std::string_view ext) {
  std::vector<std::string> names;
  for (std::string& name : ListDir(dir))
    if (HasExtension(name, ext) && FileExists(JoinPath(dir, name))) names.push_back(std::move(name));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return GermanLess(a, b); });
  return names;
}

std::string ResolveExisting(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) == 0) return path;
  // Walk the components, replacing each missing one by a case-insensitive match.
  std::string resolved = path[0] == '/' ? "/" : "";
  size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Doubled slashes yield empty parts, which are skipped: "a//b" is resolved as "a/b".
    if (!part.empty()) {
      std::string candidate = resolved + part;
      if (::stat(candidate.c_str(), &st) != 0) {
        std::string want = FoldCase(part);
        std::string found;
        // The folder is read only when the exact name is missing. If several entries differ just
        // in letter case, the first one listed wins, and that order is not fixed.
        for (const auto& name : ListDir(resolved.empty() ? "." : resolved)) {
          if (FoldCase(name) == want) {
            found = name;
            break;
          }
        }
        // One component without a match gives back the whole original path, never a partly
        // corrected one.
        if (found.empty()) return path;
        candidate = resolved + found;
      }
      resolved = candidate;
      if (slash != std::string::npos) resolved += "/";
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return resolved;
}

}  // namespace ormel
