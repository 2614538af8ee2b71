#pragma once
// Running ormel-cli as a program from a shell command line.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ormel::test {

/// `s` as one shell word, in single quotes.
inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// What a command line printed on its standard output, and its exit code (-1: it did not exit
/// normally, or did not start).
struct TShellRun {
  int rc = -1;
  std::string out;
};

inline TShellRun RunShell(const std::string& cmd) {
  TShellRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace ormel::test
