// ormel-cli run as a program on hostile and careless input: start directories that are none,
// arguments that are no UTF-8, and the bonus descriptions of entries with an empty value prefix.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "cli/clirun.h"
#include "printing/pdfexport.h"
#include "support/testsupport.h"

using namespace ormel;
using namespace ormel::test;

namespace {

struct TRun : TShellRun {
  std::string err;
};

// Runs ormel-cli in `cwd` with the arguments; standard output and error are captured apart.
TRun RunCli(const std::vector<std::string>& args, const std::string& cwd = SampleDir()) {
  TTempDir scratch;
  const std::string errFile = scratch.File("stderr");
  std::string cmd = "cd " + ShellQuote(cwd) + " && " + ShellQuote(ORMEL_CLI_PATH);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  cmd += " 2>" + ShellQuote(errFile) + " </dev/null";
  TRun r;
  static_cast<TShellRun&>(r) = RunShell(cmd);
  std::ifstream in(errFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

bool IsValidUtf8(const std::string& s) { return ValidUtf8(s) == s; }

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadRegularFile(path, TFileKind::Other, bytes)) << path;
  return bytes;
}

// A copy of the sample start directory that a test may damage.
class HostileStart : public ::testing::Test {
 protected:
  void SetUp() override { CopyTree(SampleDir(), dir.path()); }
  std::string F(const std::string& relative) const { return dir.File(relative); }
  TRun Run(const std::vector<std::string>& args) { return RunCli(args, dir.path()); }
  // The sample hero's lines, to be changed and written back under another name.
  std::vector<std::string> HeroLines() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(F("helden/Alrik_Eisenfaust.he4"), lines));
    return lines;
  }
  // The index of the value line of MU: the line after the tradition, found from the end.
  static size_t MuLine(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == "13\\13\\19\\-99\\0\\0\\0\\0\\0\\0") return i;
    return 0;
  }
  TTempDir dir;
};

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

// The planted link of a careless or hostile data set: a link where a temporary file might go,
// pointing outside the start directory. The sheet is written beside it; the file outside stays.
TEST_F(HostileStart, SheetDoesNotFollowAPlantedLink) {
  dir.WriteBytes("victim", "unberührt");
  for (const char* name : {"Alrik Eisenfaust.rtf.tmp~", ".Alrik Eisenfaust.rtf.tmp~"})
    fs::create_symlink(F("victim"), F(std::string("helden/") + name));
  TRun r = Run({"sheet", "helden/Alrik_Eisenfaust.he4"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(Bytes(F("victim")) == "unberührt");
  EXPECT_FALSE(fs::is_symlink(F("helden/Alrik Eisenfaust.rtf")));
  EXPECT_EQ(Bytes(F("helden/Alrik Eisenfaust.rtf")).rfind("{\\rtf", 0), 0u);
}

// A hero that is a link to a device, a FIFO as a template, a hero far too large: each read ends at
// once with the reason; nothing waits and nothing grows.
TEST_F(HostileStart, DevicesFifosAndHugeFilesAreRefusedAtOnce) {
  fs::create_symlink("/dev/zero", F("helden/Z.he4"));
  TRun r = Run({"show", "helden/Z.he4"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("ist keine normale Datei, sondern ein Gerät"), std::string::npos) << r.err;

  // Far more than any hero, even with every talent line repeated: refused with the limit named.
  std::vector<std::string> lines = HeroLines();
  std::string big;
  for (const auto& l : lines) big += l + "\r\n";
  while (big.size() <= SizeLimit(TFileKind::Hero)) big += "Bemerkung, die nie endet\r\n";
  dir.WriteBytes("helden/Riese.he4", big);
  r = Run({"show", "helden/Riese.he4"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("größer als 2 MB"), std::string::npos) << r.err;

  ASSERT_EQ(::mkfifo(F("rassen/X.ra4").c_str(), 0644), 0);
  r = Run({"index"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "Der Index wurde erzeugt, ohne die oben genannten Vorlagen\n");
  EXPECT_NE(r.err.find("X.ra4"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ist keine normale Datei, sondern eine benannte Pipe"), std::string::npos) << r.err;
  // The readable templates are all in the index.
  EXPECT_NE(Bytes(F("daten/rkpindex.dat")).find("Zwerg"), std::string::npos);
}

// Numbers beyond what the rules can hold refuse the hero with the line; only known versions load.
TEST_F(HostileStart, OutOfRangeNumbersAndUnknownVersionsRefuseTheHero) {
  const std::vector<std::string> sample = HeroLines();
  const size_t mu = MuLine(sample);
  ASSERT_GT(mu, 0u);
  const struct {
    size_t line;
    std::string text;
    std::string reason;
  } cases[] = {
      {mu, "2147483647\\2147483647\\99\\-99\\0\\0\\0\\0\\0\\0",
       "die Werte von MU: die Zahl 2147483647 liegt außerhalb des erlaubten Bereichs von -9999999 bis 9999999"},
      {mu + 19, "99999999999", "erwartet wurde eine Zahl von -9999999 bis 9999999 (das Vermögen)"},
      {0, "103", "Versionsnummer"},
      {0, "-1", "Versionsnummer"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = sample;
    lines[c.line] = c.text;
    dir.WriteLines("helden/Boese.he4", lines);
    TRun r = Run({"show", "helden/Boese.he4"});
    EXPECT_EQ(r.rc, 1) << c.text;
    EXPECT_EQ(r.out, "") << c.text;
    EXPECT_NE(r.err.find("Zeile " + std::to_string(c.line + 1)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  // A talent record with a value beyond the range is left out and named, as unknown items are.
  std::vector<std::string> lines = sample;
  lines[3] = "T_ANDH\\0\\2147483647\\17\\0\\0\\0\\0\\0\\8\\8\\0\\0\\0";
  dir.WriteLines("helden/Boese.he4", lines);
  TRun r = Run({"show", "helden/Boese.he4"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Zeile 4 (Talente) übergangen: Feld 3: die Zahl 2147483647 liegt außerhalb"), std::string::npos)
      << r.err;
}

// A catalog file overwritten with RTF yields nothing: the program says so at the start, and
// check counts the lines it dropped without a message and exits 1.
TEST_F(HostileStart, CheckTellsWhatIsDroppedWithoutAMessage) {
  dir.WriteLines("daten/vn.dat", {"{\\rtf1\\ansi\\deff0", "{\\fonttbl{\\f0 Arial;}}", "\\pard Vorteile\\par", "}"});
  TRun r = Run({"check"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out,
            "Die Katalogdatei \"vn.dat\" enthält Datenzeilen, aber keinen einzigen gültigen Eintrag.\n"
            "4 fehlerhafte Zeilen wurden ohne Meldung übergangen (vn.dat: 4); \"ormel-cli check --all\" listet sie "
            "auf\n");
  r = Run({"check", "--all"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out.rfind("vn.dat:1: ", 0), 0u) << r.out;

  // One advantage with an impossible cost: dropped as the file's rule says, and counted.
  CopyTree(SampleDir() + "/daten", F("daten"));
  std::vector<std::string> vn;
  ASSERT_TRUE(ReadLines(F("daten/vn.dat"), vn));
  vn.push_back("V_GIER;Gier;2147483647;-;0;0;0;-;;NZVH");
  dir.WriteLines("daten/vn.dat", vn);
  r = Run({"check"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(
      r.out,
      "1 fehlerhafte Zeile wurde ohne Meldung übergangen (vn.dat: 1); \"ormel-cli check --all\" listet sie auf\n");
  r = Run({"check", "--all"});
  EXPECT_EQ(r.out,
            "vn.dat:" + std::to_string(vn.size()) +
                ": Feld 3: die Zahl 2147483647 liegt außerhalb des erlaubten Bereichs von -9999999 bis 9999999\n");
}

// A catalog file saved as UTF-8 by another editor reads as the Windows-1252 one does, and check
// names it; a file with CR-only line ends counts its lines as lines.
TEST_F(HostileStart, Utf8AndCrOnlyCatalogFiles) {
  TRun before = Run({"catalog"});
  ASSERT_EQ(before.rc, 0) << before.err;
  std::vector<std::string> talente;
  ASSERT_TRUE(ReadLines(F("daten/talente.dat"), talente));
  std::string utf8 = "\xEF\xBB\xBF";
  for (const auto& l : talente) utf8 += l + "\r\n";
  dir.WriteBytes("daten/talente.dat", utf8);
  std::vector<std::string> sf;
  ASSERT_TRUE(ReadLines(F("daten/sf.dat"), sf));
  std::string cr;
  for (const auto& l : sf) cr += Utf8ToCp1252(l) + "\r";
  dir.WriteBytes("daten/sf.dat", cr);
  TRun after = Run({"catalog"});
  EXPECT_EQ(after.rc, 0) << after.err;
  EXPECT_TRUE(after.out == before.out);
  TRun r = Run({"check"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "Hinweis: talente.dat wurde als UTF-8 gelesen\n");

  // A bad line in a CR-only file is reported with its own line number.
  sf.push_back("SF_KAPUTT\\zu kurz");
  cr.clear();
  for (const auto& l : sf) cr += Utf8ToCp1252(l) + "\r";
  dir.WriteBytes("daten/sf.dat", cr);
  r = Run({"check"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.out.find("Fehler beim Einlesen von \"sf.dat\" in Zeile " + std::to_string(sf.size()) + "\n"),
            std::string::npos)
      << r.out;
}

// Outputs never replace inputs, nor an existing file of another kind; a file of the same kind is
// replaced as before.
TEST_F(HostileStart, OutputsDoNotOverwriteInputsOrOtherKinds) {
  const std::string hero = Bytes(F("helden/Alrik_Eisenfaust.he4"));
  const std::string race = Bytes(F("rassen/Zwerg/Zwerg.ra4"));
  const std::string sheetTemplate = Bytes(F("vorlagen/Standard.rtf"));
  const std::string otherHero = Bytes(F("helden/Rhenaya_von_Punin.he4"));
  dir.WriteBytes("notizen", "meine Notizen\n");
  fs::create_symlink("Alrik_Eisenfaust.he4", F("helden/verweis.he4"));
  // A link named like a sheet that leads to another hero, which is no input of the command.
  fs::create_symlink("Rhenaya_von_Punin.he4", F("helden/bogen.rtf"));
  const struct {
    std::vector<std::string> args;
    const char* words;
  } refused[] = {
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "helden/Alrik_Eisenfaust.he4"}, "ist die Eingabe"},
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "vorlagen/Standard.rtf"}, "ist die Eingabe"},
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "rassen/Zwerg/Zwerg.ra4"}, "ist eine Rassenvorlage"},
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "notizen"}, "ist kein Heldenbogen"},
      // The sheet makes missing folders first: "neu/.." then leads back to the hero.
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "helden/neu/../Alrik_Eisenfaust.he4"}, "ist die Eingabe"},
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "helden/neu/../../helden/verweis.he4"}, "ist die Eingabe"},
      {{"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "helden/bogen.rtf"}, "ist eine Heldendatei"},
      {{"resave", "rassen/Zwerg/Zwerg.ra4", "helden/Alrik_Eisenfaust.he4"}, "ist eine Heldendatei"},
      {{"resave", "helden/Alrik_Eisenfaust.he4", "helden/verweis.he4"}, "ist die Eingabe"},
      {{"resave", "rassen/Zwerg/Zwerg.ra4", "rassen/Zwerg/Zwerg.ra4"}, "ist die Eingabe"},
      {{"resave", "rassen/Zwerg/Zwerg.ra4", "notizen"}, "ist weder Held noch Vorlage"},
      {{"resave", "helden/Alrik_Eisenfaust.he4", "vorlagen/Standard.rtf"}, "ist ein Heldenbogen"},
  };
  for (const auto& c : refused) {
    TRun r = Run(c.args);
    EXPECT_EQ(r.rc, 1) << c.args[0] << " " << c.args.back();
    EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Bytes(F("helden/Alrik_Eisenfaust.he4")) == hero);
  EXPECT_TRUE(Bytes(F("rassen/Zwerg/Zwerg.ra4")) == race);
  EXPECT_TRUE(Bytes(F("vorlagen/Standard.rtf")) == sheetTemplate);
  EXPECT_TRUE(Bytes(F("helden/Rhenaya_von_Punin.he4")) == otherHero);
  EXPECT_EQ(Bytes(F("notizen")), "meine Notizen\n");
  EXPECT_TRUE(fs::is_symlink(F("helden/verweis.he4")));
  EXPECT_FALSE(fs::exists(F("helden/neu")));

  // The same kind is replaced: a sheet over a sheet, a hero or template over a file without an
  // extension that holds one.
  EXPECT_EQ(Run({"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "bogen.rtf"}).rc, 0);
  EXPECT_EQ(Run({"sheet", "helden/Alrik_Eisenfaust.he4", "--out", "bogen.rtf"}).rc, 0);
  EXPECT_EQ(Run({"resave", "helden/Alrik_Eisenfaust.he4", "ausgabe"}).rc, 0);
  EXPECT_EQ(Run({"resave", "rassen/Zwerg/Zwerg.ra4", "ausgabe"}).rc, 0);
  EXPECT_TRUE(Bytes(F("ausgabe")) == race);
}

// The PDF lands beside the sheet under the sheet's name; where that is an input, nothing is written
// and LibreOffice is not started.
TEST_F(HostileStart, PdfDoesNotOverwriteAnInput) {
  if (FindOffice().empty()) GTEST_SKIP() << "LibreOffice ist nicht installiert";
  const std::string hero = Bytes(F("helden/Alrik_Eisenfaust.he4"));
  dir.WriteBytes("helden/Held.pdf", hero);
  TRun r = Run({"sheet", "helden/Held.pdf", "--out", "helden/Held.rtf", "--pdf"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Die Ausgabe \"helden/Held.pdf\" ist die Eingabe"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(F("helden/Held.rtf"))) << "the sheet was written although its PDF is refused";
  EXPECT_TRUE(Bytes(F("helden/Held.pdf")) == hero);
}
