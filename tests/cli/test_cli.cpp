// ormel-cli run as a program: output, order of messages, exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "catalog/minicatalog.h"
#include "cli/clirun.h"
#include "support/testsupport.h"

using namespace ormel::test;

namespace {

using TRun = TShellRun;

// Runs ormel-cli with the arguments; stdout is captured, stderr discarded. A run without --dir
// works in `workDir` (default: an empty folder) with the data home `dataHome` (default: a
// folder of this test program), never in the real home folder.
TRun RunCli(const std::vector<std::string>& args, const std::string& workDir = {}, const std::string& dataHome = {}) {
  static const TTempDir own;
  std::string cmd = "cd " + ShellQuote(workDir.empty() ? own.File("arbeit") : workDir) + " 2>/dev/null || exit 99; ";
  cmd += "XDG_DATA_HOME=" + ShellQuote(dataHome.empty() ? own.File("xdg") : dataHome) + " ";
  std::filesystem::create_directories(own.File("arbeit"));
  cmd += ShellQuote(ORMEL_CLI_PATH);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  cmd += " 2>/dev/null";
  return RunShell(cmd);
}

}  // namespace

TEST(Cli, CheckOnTheSampleDataIsClean) {
  TRun r = RunCli({"--dir", SampleDir(), "check"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
  r = RunCli({"check", "--all", "--dir", SampleDir()});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
}

TEST(Cli, WithoutDirAFolderWithDatenOrElseTheUsersOwnStartDirectory) {
  TTempDir dir;
  TFileLines files = MiniCatalog();
  files["talente.dat"].push_back("0\\T_EIGEN\\Nur hier\\N\\B\\C\\\\BE");
  WriteCatalog(dir, files);
  const std::string dataHome = dir.File("xdg");
  // A folder holding "daten" is the start directory.
  TRun r = RunCli({"name", "T_EIGEN"}, dir.path(), dataHome);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "Nur hier\n");
  EXPECT_FALSE(std::filesystem::exists(dataHome));
  // Elsewhere the user's own start directory is made from the sample data and used.
  std::filesystem::create_directories(dir.File("leer"));
  r = RunCli({"check"}, dir.File("leer"), dataHome);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/ormel/daten"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("leer")));
  r = RunCli({"name", "T_EIGEN", "T_RAUF"}, dir.File("leer"), dataHome);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "T_EIGEN\nRaufen\n");
  // A data home that cannot hold it is a problem, said on the error stream.
  dir.WriteBytes("datei", "kein Ordner");
  r = RunCli({"check"}, dir.File("leer"), dir.File("datei"));
  EXPECT_EQ(r.rc, 1);
}

TEST(Cli, CheckPrintsTheProgramsMessagesAndAllListsEveryBadLine) {
  TTempDir dir;
  TFileLines files = MiniCatalog();
  files["rituale.dat"].push_back("");                         // line 4: reported
  files["vn.dat"].push_back("V_X;kaputt;x;-;0;0;0;-;;NZVH");  // line 4: silent
  files["talente.dat"].push_back("1\\T_A\\zu kurz");          // line 5: reported
  files["talente.dat"].push_back("1\\T_B\\auch zu kurz");     // line 6: after the stop
  files["sf.dat"].push_back("SF_X\\\\X\\\\x\\NZVH\\-\\A");    // line 3
  files["sf.dat"].push_back("SF_Y\\\\Y\\\\y\\NZVH\\-\\A");    // line 4: the one reported
  files["zauber.dat"].push_back("Z_B\\B");                    // line 3
  WriteCatalog(dir, files);

  TRun r = RunCli({"--dir", dir.path(), "check"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out,
            "Fehler beim Einlesen von rituale.dat in Zeile 4\n"
            "Fehler beim Einlesen von \"talente.dat\" in Zeile 5\n"
            "Fehler beim Einlesen von \"sf.dat\" in Zeile 4\n"
            "Fehler beim Einlesen von zauber.dat in Zeile 3\n"
            // The lines the program drops without a word are counted, by file.
            "3 fehlerhafte Zeilen wurden ohne Meldung übergangen (vn.dat: 1, talente.dat: 1, sf.dat: 1); "
            "\"ormel-cli check --all\" listet sie auf\n");

  r = RunCli({"--dir", dir.path(), "check", "--all"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out,
            "rituale.dat:4: leere Zeile\n"
            "vn.dat:4: Feld 3 ist keine ganze Zahl: \"x\"\n"
            "talente.dat:5: falsche Anzahl Felder (3 statt 8)\n"
            "talente.dat:6: falsche Anzahl Felder (3 statt 8)\n"
            "sf.dat:3: Feld 5 ist keine ganze Zahl: \"x\"\n"
            "sf.dat:4: Feld 5 ist keine ganze Zahl: \"y\"\n"
            "zauber.dat:3: zu wenige Felder (2 statt mindestens 6)\n");
}

TEST(Cli, MissingFileEndsTheCheckWithItsName) {
  TTempDir dir;
  WriteCatalog(dir, MiniCatalog());
  std::filesystem::remove(dir.File("daten/sf.dat"));
  TRun r = RunCli({"--dir", dir.path(), "check"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.out.find("\"sf.dat\" konnte nicht geöffnet werden"), std::string::npos) << r.out;
  r = RunCli({"--dir", dir.path(), "check", "--all"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out.rfind("sf.dat: ", 0), 0u) << r.out;
  r = RunCli({"--dir", dir.path(), "catalog"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");
}

TEST(Cli, CheckAllGoesOnPastMissingFiles) {
  TTempDir dir;
  TFileLines files = MiniCatalog();
  files["marken.dat"].push_back("");               // line 3
  files["talente.dat"].push_back("1\\T_A\\kurz");  // line 5
  files["zauber.dat"].push_back("Z_B\\B");         // line 3
  WriteCatalog(dir, files);
  std::filesystem::remove(dir.File("daten/vn.dat"));
  std::filesystem::remove(dir.File("daten/sf.dat"));
  // The program stops at the first missing file.
  TRun r = RunCli({"--dir", dir.path(), "check"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out.rfind("Fehler beim Einlesen von marken.dat in Zeile 3\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"vn.dat\" konnte nicht geöffnet werden"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("talente.dat"), std::string::npos) << r.out;
  // --all checks every file that is there, the missing ones at their place in the load order.
  r = RunCli({"--dir", dir.path(), "check", "--all"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out,
            "marken.dat:3: leere Zeile\n"
            "vn.dat: Datei fehlt oder kann nicht gelesen werden\n"
            "talente.dat:5: falsche Anzahl Felder (3 statt 8)\n"
            "sf.dat: Datei fehlt oder kann nicht gelesen werden\n"
            "zauber.dat:3: zu wenige Felder (2 statt mindestens 6)\n");
}

TEST(Cli, CatalogIsOneJsonDocument) {
  TRun r = RunCli({"--dir", SampleDir(), "catalog"});
  ASSERT_EQ(r.rc, 0);
  nlohmann::json doc = nlohmann::json::parse(r.out);
  for (const char* list : {"talente", "vn", "sf", "zauber", "manoever", "ritualGroups"}) {
    ASSERT_TRUE(doc[list].is_array()) << list;
    EXPECT_FALSE(doc[list].empty()) << list;
  }
  const auto& tables = doc["tables"];
  for (const char* t : {"traditionen", "marken", "repr", "merkmale", "waffen", "ruestungen", "vertraute"}) {
    ASSERT_TRUE(tables[t].is_array()) << t;
    EXPECT_FALSE(tables[t].empty()) << t;
  }
  ASSERT_EQ(tables["skt"].size(), 9u);
  for (const auto& column : tables["skt"]) EXPECT_EQ(column.size(), 32u);
  EXPECT_DOUBLE_EQ(tables["skt"][0][1].get<double>(), 1.5);  // written "1,5" in the file

  // Items carry their fields under their own names, the prerequisite as source text.
  auto find = [&](const char* list, const std::string& id) {
    for (const auto& item : doc[list]) {
      if (item["id"] == id) return item;
    }
    return nlohmann::json();
  };
  auto akro = find("talente", "T_AKRO");
  EXPECT_EQ(akro["name"], "Akrobatik");
  EXPECT_EQ(akro["threshold"], 10);
  EXPECT_EQ(akro["prerequisite"], ">GE;12&>KK;11");
  EXPECT_EQ(akro["column"], "D");
  auto rauf = find("talente", "T_RAUF");
  EXPECT_TRUE(rauf["prerequisite"].is_null());
  auto merk = find("sf", "SF_MERK");
  EXPECT_EQ(merk["category"], "M");
  EXPECT_EQ(merk["repeatable"], true);
  auto arca = find("zauber", "Z_ARCA");
  EXPECT_EQ(arca["representations"][1]["as"], "P_GIL");
  auto pro = find("vn", "V_PRO");
  EXPECT_EQ(pro["gift"], true);
  EXPECT_EQ(pro["giftProbe"], "IN/IN/CH");
}

TEST(Cli, NameAndPrereqPrintOneResultPerArgument) {
  TRun r = RunCli({"--dir", SampleDir(), "name", "T_RAUF", "V_VOZ", "XYZ_UNBEKANNT"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "Raufen\nVollzauberer\nXYZ_UNBEKANNT\n");

  r = RunCli({"--dir", SampleDir(), "prereq", ">MU;12&>KL;12|eSF_AUSW1", ""});
  EXPECT_EQ(r.rc, 0);
  // Two lines per text, the empty one included.
  EXPECT_EQ(r.out, "Mut>12; Klugheit>12 oder Ausweichen I\n>MU;12&>KL;12|eSF_AUSW1\n\n\n");
  r = RunCli({"--dir", SampleDir(), "prereq", "eSF_RITK[TR_HEX]&>T_RAUF;5"});
  EXPECT_EQ(r.out, "Ritualkenntnis (Hexentradition); Raufen>5\neSF_RITK[TR_HEX]&>T_RAUF;5\n");
}

TEST(Cli, WrongUsageExitsWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"unbekannt"},
      {"--dir"},
      {"--dir", "/gibt/es/nicht", "check"},
      {"check", "--alles"},
      {"catalog", "zuviel"},
      {"name"},
      {"prereq"},
      {"--falsch", "check"},
  };
  for (const auto& args : cases) {
    TRun r = RunCli(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(r.rc, 2) << joined;
  }
  EXPECT_EQ(RunCli({"--help"}).rc, 0);
}
