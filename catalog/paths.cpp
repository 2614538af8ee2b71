/*
 * Turns file names stored with backslashes into native paths, answers simple questions about files
 * and directories, and finds files whose names differ from the request only in case. Nothing is
 * kept between calls. ResolveExisting ties most of it together: it walks a path one component at a
 * time, lists a directory where a component is missing, and compares the entries through FoldCase.
 */
#include "catalog/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <cerrno>

#include <algorithm>

#include "catalog/encoding.h"

namespace ormel {
namespace {

// Folds ASCII letters and the UTF-8 umlauts to a common case for comparing file names.
std::string FoldCase(const std::string& name) {
  std::string utf8 = name;
  std::string out;
  // Names stored in single bytes are compared in their UTF-8 form.
  bool valid = true;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x80) {
      // A lone high byte is not UTF-8: treat the whole name as Windows-1252.
      if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
        // Steps over the continuation byte; the loop's own increment then passes the lead byte.
        ++i;
        continue;
      }
      if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80 &&
          (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) == 0x80) {
        i += 2;
        continue;
      }
      valid = false;
      break;
    }
  }
  if (!valid) utf8 = Cp1252ToUtf8(name);
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < utf8.size()) {
      unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
      // In UTF-8 the capitals C3 80 to C3 9E lie 0x20 below their small letters: Ä is C3 84, ä is
      // C3 A4. C3 97 is the multiplication sign and has no small form.
      if (d >= 0x80 && d <= 0x9E && d != 0x97) d += 0x20;  // Ä -> ä and the like
      out += static_cast<char>(c);
      out += static_cast<char>(d);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string NativeRelative(const std::string& stored) {
  std::string out = stored;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string JoinPath(const std::string& dir, const std::string& stored) {
  // Leading separators are dropped so that the name is joined below `dir`: "/a" and "\x\y.dat"
  // give "/a/x/y.dat".
  std::string rel = NativeRelative(stored);
  while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
  if (dir.empty()) return rel;
  if (dir.back() == '/') return dir + rel;
  return dir + "/" + rel;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  int error = 0;
  // The error is dropped here, so a directory that cannot be opened looks like an empty one;
  // callers that must tell them apart use TryListDir.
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
  // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
  // the two apart.
  errno = 0;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    names.push_back(n);
  }
  // Saved before closedir, which may change errno itself.
  error = errno;
  ::closedir(d);
  return error == 0;
}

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

std::string ResolveExisting(const std::string& path) {
  struct stat st;
  // An exact hit needs no directory listing.
  if (path.empty() || ::stat(path.c_str(), &st) == 0) return path;
  // Walk the components, replacing each missing one by a case-insensitive match.
  std::string resolved = path[0] == '/' ? "/" : "";
  size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      std::string candidate = resolved + part;
      // The exact spelling wins; the directory is searched only when it is missing.
      if (::stat(candidate.c_str(), &st) != 0) {
        std::string want = FoldCase(part);
        std::string found;
        for (const auto& name : ListDir(resolved.empty() ? "." : resolved)) {
          if (FoldCase(name) == want) {
            found = name;
            break;
          }
        }
        // One component without a match gives back the original path, not a half-resolved one.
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
