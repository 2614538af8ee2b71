// ormel-cli run as a program on hostile and careless input: start directories that are none,
// arguments that are no UTF-8, and the bonus descriptions of entries with an empty value prefix.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/encoding.h"
#include "support/testsupport.h"

using namespace ormel;
using namespace ormel::test;

namespace {

struct TRun {
  int rc = -1;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs ormel-cli in `cwd` with the arguments; standard output and error are captured apart.
TRun RunCli(const std::vector<std::string>& args, const std::string& cwd = SampleDir()) {
  TTempDir scratch;
  const std::string errFile = scratch.File("stderr");
  std::string cmd = "cd " + Quote(cwd) + " && " + Quote(ORMEL_CLI_PATH);
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " 2>" + Quote(errFile) + " </dev/null";
  TRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

bool IsValidUtf8(const std::string& s) { return ValidUtf8(s) == s; }

}  // namespace

TEST(HostileCli, StartDirectoryThatIsNoFolderOrEmpty) {
  TTempDir dir;
  dir.WriteBytes("datei", "kein Ordner");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--dir", dir.File("datei"), "check"}, "\" ist kein Ordner"},
      {{"--dir=" + dir.File("datei"), "check"}, "\" ist kein Ordner"},
      {{"--dir", dir.File("fehlt"), "check"}, "\" gibt es nicht"},
      {{"--dir", "", "check"}, "--dir braucht ein Verzeichnis, die Angabe ist leer"},
      {{"--dir=", "check"}, "--dir braucht ein Verzeichnis, die Angabe ist leer"},
  };
  for (const auto& c : cases) {
    // Run inside the sample data: an empty --dir must not quietly check the working directory.
    TRun r = RunCli(c.args);
    EXPECT_EQ(r.rc, 2) << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Whatever bytes the arguments hold, what the program prints is UTF-8; a Windows-1252 byte is
// shown as its character.
TEST(HostileCli, OutputIsUtf8WhateverTheArguments) {
  const std::vector<std::vector<std::string>> calls = {
      {"befehl\xff\xe4"},
      {"--sch\xe4rfe"},
      {"name", "T_\xe4\xc3"},
      {"show", "Held\xfc.he4"},
      {"resave", "\xc3\x28.ra4", "aus\xe9"},
      {"bonus",
       "T_RAUF\xa7"
       "2\xa7"},
  };
  for (const auto& args : calls) {
    TRun r = RunCli(args);
    EXPECT_TRUE(IsValidUtf8(r.out)) << args[0] << ": " << r.out;
    EXPECT_TRUE(IsValidUtf8(r.err)) << args[0] << ": " << r.err;
    EXPECT_FALSE(r.out.empty() && r.err.empty()) << args[0];
  }
  TRun r = RunCli({"befehl\xe4"});
  EXPECT_NE(r.err.find("\"befehl\xc3\xa4\""), std::string::npos) << r.err;
}

// An empty value prefix (">" first) holds no value: no trailing blank, the count stays in front.
TEST(HostileCli, BonusWithEmptyValuePrefix) {
  TRun r = RunCli({"bonus", ">T_RAUF",
                   "\xc2\xa7"
                   "62\xc2\xa7"
                   "6>MU|KL",
                   "2>MU|KL"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "Raufen\n2 Einträge wählen aus: Mut oder Klugheit\nMut oder Klugheit +2\n");
}
