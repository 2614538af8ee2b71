// The catalog load: file order, each file's error rule, file look-up, the cost table.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/minicatalog.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "wizard/wizardstate.h"

using namespace ormel;
using namespace ormel::test;

namespace {

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files = MiniCatalog();
    RunWide().StartDir = dir.path() + "/";
  }
  void TearDown() override { ReleaseCatalog(Catalog()); }

  /// Writes the files and loads them; the messages shown land in `dialogs`.
  bool Load(TLoadDiagnostics* diag = nullptr) {
    WriteCatalog(dir, files);
    return LoadFiles(diag);
  }
  /// Loads the files as they are; the reason of a failed load lands in `fatal`.
  bool LoadFiles(TLoadDiagnostics* diag = nullptr) {
    TStatus loaded = LoadCatalog(Catalog(), dialogs, diag);
    fatal = loaded.Reason();
    return loaded.IsOk();
  }
  std::vector<std::string> Ids(const TOBContainer& list) {
    std::vector<std::string> out;
    for (TDaten* d : list.Items()) out.push_back(d->id);
    return out;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& p : dialogs.Prompts()) out.push_back(p.text);
    return out;
  }

  TTempDir dir;
  TScriptedDialogs dialogs;
  TFileLines files;
  std::string fatal;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(LoadTest, CompleteSmallCatalogLoadsSilentlyIntoEveryList) {
  ASSERT_TRUE(Load()) << fatal;
  EXPECT_TRUE(dialogs.Prompts().empty());
  EXPECT_EQ(Ids(Catalog().talente), (Strings{"T_RAUF", "T_RING", "T_SWIM", "L_GARE", "S_KUSL"}));
  // Rituals first, then the special abilities.
  EXPECT_EQ(Ids(Catalog().sf), (Strings{"RT_HEX1", "SF_AUSW1"}));
  EXPECT_EQ(Ids(Catalog().vn), (Strings{"V_VOZ", "N_MIE"}));
  EXPECT_EQ(Ids(Catalog().zauber), (Strings{"Z_ARCA"}));
  EXPECT_EQ(Ids(Catalog().manoever), (Strings{"MV_GRIF"}));
  const TCatalogTables& t = Tables();
  EXPECT_EQ(t.ritualGroups, (Strings{"SF_RIT_HEX"}));
  EXPECT_EQ(t.ritualGroupTexts, (Strings{"Hexenflüche"}));
  ASSERT_EQ(t.traditionen.size(), 2u);
  EXPECT_EQ(t.traditionen[1].name, "Gildenmagier");
  ASSERT_EQ(t.merkmale.size(), 2u);
  EXPECT_EQ(t.merkmale[0].number, 2);
  ASSERT_EQ(t.waffen.size(), 2u);
  EXPECT_EQ(t.waffen[1].talents, "T_SPEE|T_STAB");
  EXPECT_EQ(WeaponIndex("WFSPE"), 1);
  EXPECT_EQ(WeaponIndex("WFXXX"), -1);
  ASSERT_EQ(t.ruestungen.size(), 1u);
  EXPECT_EQ(t.ruestungen[0].name, "Lederharnisch");
  ASSERT_EQ(t.vertraute.size(), 2u);
  EXPECT_EQ(t.vertraute[1].gp, 6);
  EXPECT_EQ(t.vertraute[1].number, 2);
  EXPECT_EQ(t.skt[0][31], 11);
  EXPECT_EQ(t.skt[1][3], 3);
  EXPECT_EQ(t.skt[1][4], 0);
  EXPECT_EQ(t.skt[8][0], 9);
}

TEST_F(LoadTest, LoadLeavesTheRunWideValuesAndTheWizardAlone) {
  // The start-up sequence sets these where it loads the catalog; the loader touches only the catalog.
  const TRunWide before = RunWide();
  RunWide().GPBudget = 120;
  RunWide().TestMode = true;
  Wizard().rasse = std::make_unique<TTyp>();
  Wizard().templateGP = 17;
  ASSERT_TRUE(Load()) << fatal;
  EXPECT_EQ(RunWide().GPBudget, 120);
  EXPECT_TRUE(RunWide().TestMode);
  EXPECT_TRUE(Wizard().rasse);
  EXPECT_EQ(Wizard().templateGP, 17);
  Wizard().Clear();
  RunWide() = before;
}

TEST_F(LoadTest, TalentFilesStopAtTheirFirstBadLine) {
  files["talente.dat"] = {"// Kommentar",
                          "0\\T_RAUF\\Raufen\\N\\B\\C\\\\BE",
                          "",
                          "/ 1\\T_XX\\Einzelner Schrägstrich ist Daten\\MU/MU/MU\\B\\B\\\\-",
                          "0\\T_RING\\Ringen\\N\\B\\D\\\\BE",
                          "0\\T_KAPUTT\\zu kurz",
                          "0\\T_DOLC\\Dolche\\W\\S\\D\\\\BE-1"};
  files["sprachen.dat"] = {"L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL\\A", "S_ZWE\\Zweitschrift\\8\\B",
                           "L_BOSP\\Tulamidisch\\Bosparano\\x\\S_KUSL\\A",
                           "L_THOR\\Thorwalsch\\Thorwalsch\\12\\S_HJAL\\A"};
  TLoadDiagnostics diag;
  ASSERT_TRUE(Load(&diag)) << fatal;
  // Only the first bad line of each file is reported, nothing after it is read; later files load.
  EXPECT_EQ(Messages(), (Strings{"Fehler beim Einlesen von \"talente.dat\" in Zeile 4",
                                 "Fehler beim Einlesen von \"sprachen.dat\" in Zeile 3"}));
  EXPECT_EQ(Ids(Catalog().talente), (Strings{"T_RAUF", "L_GARE", "S_ZWE", "S_KUSL"}));
  // The diagnostics list every bad line, the program's stop does not change what is loaded.
  ASSERT_EQ(diag.issues.size(), 3u);
  EXPECT_EQ(diag.issues[0].file, "talente.dat");
  EXPECT_EQ(diag.issues[0].line, 4);
  EXPECT_EQ(diag.issues[1].line, 6);
  EXPECT_EQ(diag.issues[1].reason, "falsche Anzahl Felder (3 statt 8)");
  EXPECT_EQ(diag.issues[2].file, "sprachen.dat");
}

TEST_F(LoadTest, AbilitiesReportOnlyTheirLastBadLine) {
  Strings sf = {"// Sonderfertigkeiten"};
  for (int i = 2; i <= 41; ++i) {
    if (i == 12 || i == 40) {
      sf.push_back("SF_BAD\\\\kaputt\\\\keine Zahl\\NZVH\\-\\A");
    } else {
      sf.push_back("SF_N" + std::to_string(i) + "\\\\Fähigkeit\\\\100\\NZVH\\-\\A");
    }
  }
  sf.push_back("");
  sf.push_back("RT_X\\SF_RIT_HEX\\Ritual in sf.dat\\\\50");
  files["sf.dat"] = sf;
  ASSERT_TRUE(Load()) << fatal;
  EXPECT_EQ(Messages(), (Strings{"Fehler beim Einlesen von \"sf.dat\" in Zeile 40"}));
  // 38 good abilities plus the ritual of rituale.dat and the ritual line of sf.dat.
  EXPECT_EQ(Catalog().sf.count(), 40);
  EXPECT_EQ(Catalog().sf.At(39)->id, "RT_X");
}

TEST_F(LoadTest, RitualFileReportsEmptyLinesAndSkipsBadRitualsSilently) {
  files["rituale.dat"] = {"/ Kommentar",
                          "=SF_RIT_HEX",
                          "",
                          "RT_A\\SF_RIT_HEX\\A\\",
                          "RT_B\\SF_RIT_HEX\\B\\\\x",
                          "RT_C\\SF_RIT_HEX\\C\\\\10",
                          "",
                          "=SF_RIT_DRU\\Druidenrituale"};
  TLoadDiagnostics diag;
  ASSERT_TRUE(Load(&diag));
  EXPECT_EQ(Messages(), (Strings{"Fehler beim Einlesen von rituale.dat in Zeile 3",
                                 "Fehler beim Einlesen von rituale.dat in Zeile 7"}));
  EXPECT_EQ(Tables().ritualGroups, (Strings{"SF_RIT_HEX", "SF_RIT_DRU"}));
  EXPECT_EQ(Tables().ritualGroupTexts, (Strings{"", "Druidenrituale"}));
  EXPECT_EQ(Catalog().sf.At(0)->id, "RT_C");
  EXPECT_EQ(diag.issues.size(), 4u);
}

TEST_F(LoadTest, ReferenceTablesReportEachShortLineAtOnce) {
  files["traditionen.dat"] = {"TRHEX\\Hexe", "TRNUR"};
  files["marken.dat"] = {"HEL\\Held", "", "// zwei Schrägstriche sind auch Kommentar"};
  files["repr.dat"] = {"P_MAG"};
  files["merkmale.dat"] = {"M_HELL;Hellsicht;zwei", "M_KRAF;Kraft;3;überzählig"};
  files["waffen.dat"] = {"", "WFDOL;Dolch"};
  files["rüstungen.dat"] = {"", "RULED"};
  ASSERT_TRUE(Load());
  EXPECT_EQ(
      Messages(),
      (Strings{"Fehler beim Einlesen von traditionen.dat in Zeile 2", "Fehler beim Einlesen von marken.dat in Zeile 2",
               "Fehler beim Einlesen von repr.dat in Zeile 1", "Fehler beim Einlesen von merkmale.dat in Zeile 1",
               "Fehler beim Einlesen von Waffen.dat in Zeile 2", "Fehler beim Einlesen von Rüstungen.dat in Zeile 2"}));
  const TCatalogTables& t = Tables();
  ASSERT_EQ(t.traditionen.size(), 2u);
  EXPECT_EQ(t.traditionen[1].code, "TRNUR");
  ASSERT_EQ(t.marken.size(), 2u);  // the empty line gives an empty row
  EXPECT_EQ(t.marken[1].code, "");
  ASSERT_EQ(t.repr.size(), 1u);
  EXPECT_EQ(t.repr[0].name, "");
  ASSERT_EQ(t.merkmale.size(), 2u);
  EXPECT_EQ(t.merkmale[0].name, "Hellsicht");
  EXPECT_EQ(t.merkmale[0].number, 0);
  EXPECT_EQ(t.merkmale[1].number, 3);
  ASSERT_EQ(t.waffen.size(), 1u);  // the empty line is skipped silently
  EXPECT_EQ(t.waffen[0].talents, "");
  ASSERT_EQ(t.ruestungen.size(), 1u);
}

TEST_F(LoadTest, FamiliarsReportTheLastBadLineOnce) {
  files["vertraute.dat"] = {"VTKAT\\Katze\\5\\1", "",
                            "VTX\\Kaputt\\x\\1",  "VTRAB\\Rabe\\6\\2",
                            "/ Kommentar",        "VTEUL\\Eule\\7\\3",
                            "VTY\\Kurz\\7",       "VTKRO\\Kröte\\3\\4"};
  ASSERT_TRUE(Load());
  EXPECT_EQ(Messages(), (Strings{"Fehler beim Lesen von vertraute.dat in Zeile 7"}));
  ASSERT_EQ(Tables().vertraute.size(), 4u);
  EXPECT_EQ(Tables().vertraute[3].name, "Kröte");
}

TEST_F(LoadTest, SilentFilesSkipBadLines) {
  files["vn.dat"] = {"V_A;A;1;-;0;0;0;-;;NZVH", "", "// Kommentar", "V_B;B;x;-;0;0;0;-;;NZVH",
                     "V_C;C;1;-;0;0;0;-;;NZVH;V_A"};
  files["manöver.dat"] = {"MV_A\\A\\\\10", "", "MV_B\\B\\\\x", "MV_C\\C"};
  TLoadDiagnostics diag;
  ASSERT_TRUE(Load(&diag));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Ids(Catalog().vn), (Strings{"V_A", "V_C"}));
  EXPECT_EQ(Ids(Catalog().manoever), (Strings{"MV_A"}));
  // vn.dat treats an empty line as a bad line, manöver.dat skips it.
  ASSERT_EQ(diag.issues.size(), 4u);
  EXPECT_EQ(diag.issues[0].file, "vn.dat");
  EXPECT_EQ(diag.issues[0].line, 2);
  EXPECT_EQ(diag.issues[0].reason, "leere Zeile");
  EXPECT_EQ(diag.issues[2].file, "manöver.dat");
  EXPECT_EQ(diag.issues[2].line, 3);
}

TEST_F(LoadTest, SpellsReportEveryBadLineAtOnceEmptyLinesIncluded) {
  files["zauber.dat"] = {"/ Zauber", "Z_A\\A\\KL/KL/CH\\M_META\\E\\P_MAG", "", "Z_B\\B\\KL/IN/CH\\M_HELL\\C\\P_MAG;3",
                         "Z_C\\C"};
  ASSERT_TRUE(Load());
  EXPECT_EQ(Messages(),
            (Strings{"Fehler beim Einlesen von zauber.dat in Zeile 2", "Fehler beim Einlesen von zauber.dat in Zeile 3",
                     "Fehler beim Einlesen von zauber.dat in Zeile 5"}));
  EXPECT_EQ(Ids(Catalog().zauber), (Strings{"Z_B"}));
  // The spell after a bad line starts with its own representations only.
  EXPECT_EQ(Catalog().FindSpell("Z_B")->representations.size(), 1u);
}

TEST_F(LoadTest, MessagesComeInFileOrder) {
  files["zauber.dat"] = {""};
  files["rituale.dat"] = {""};
  files["sf.dat"] = {"SF_X"};
  files["merkmale.dat"] = {"M_X"};
  files["talente.dat"] = {"x"};
  files["vertraute.dat"] = {"x"};
  files["skt.dat"] = {"a"};
  dialogs.Answer(kResOK);  // the cost table's notice
  ASSERT_TRUE(Load());
  EXPECT_EQ(
      Messages(),
      (Strings{"Fehler beim Einlesen von rituale.dat in Zeile 1", "Fehler beim Einlesen von merkmale.dat in Zeile 1",
               "Fehler beim Lesen von vertraute.dat in Zeile 1", "Fehler beim Einlesen von \"talente.dat\" in Zeile 1",
               "Fehler beim Einlesen von \"sf.dat\" in Zeile 1", "In der Datei \"skt.dat\" ist ein Fehler aufgetreten",
               "Fehler beim Einlesen von zauber.dat in Zeile 1"}));
  // The cost table message goes through the message dialog with "OK", the others are error boxes.
  EXPECT_EQ(dialogs.Prompts()[5].kind, TPromptRecord::Ask);
  EXPECT_EQ(dialogs.Prompts()[5].buttons, kBtnOK);
  EXPECT_EQ(dialogs.Errors().size(), 6u);
}

TEST_F(LoadTest, CostTableRules) {
  // Five lines only: columns A to E filled, the rest 0, no message.
  files["skt.dat"] = {"1", "2", "3", "4", "5"};
  ASSERT_TRUE(Load());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Tables().skt[4][0], 5);
  EXPECT_EQ(Tables().skt[5][0], 0);

  // A letter in the third line: A, B and the cells of C before it stay; one message; D to I stay 0.
  files["skt.dat"] = {"1;2", "3;4", "5;6;x;7", "8", "9", "10", "11;x", "12", "13"};
  dialogs.Answer(kResOK);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Messages(), (Strings{"In der Datei \"skt.dat\" ist ein Fehler aufgetreten"}));
  EXPECT_EQ(Tables().skt[1][1], 4);
  EXPECT_EQ(Tables().skt[2][1], 6);
  EXPECT_EQ(Tables().skt[2][3], 0);
  EXPECT_EQ(Tables().skt[3][0], 0);
  EXPECT_EQ(Tables().skt[8][0], 0);
}

TEST_F(LoadTest, CostTableDecimalSeparatorsAndLimits) {
  std::string many;
  for (int i = 1; i <= 40; ++i) many += std::to_string(i) + ";";
  files["skt.dat"] = {"0,5;0.5;1,25;+2;2e1", "", many, "1;;2", "10;nan", "11", "12", "13", "14", "nicht gelesen"};
  TLoadDiagnostics diag;
  dialogs.Answer(kResOK);
  ASSERT_TRUE(Load(&diag));
  const auto& skt = Tables().skt;
  EXPECT_DOUBLE_EQ(skt[0][0], 0.5);
  EXPECT_DOUBLE_EQ(skt[0][1], 0.5);
  EXPECT_DOUBLE_EQ(skt[0][2], 1.25);
  EXPECT_DOUBLE_EQ(skt[0][3], 2);
  EXPECT_DOUBLE_EQ(skt[0][4], 20);
  EXPECT_EQ(skt[1][0], 0);    // an empty line leaves its column at 0
  EXPECT_EQ(skt[2][31], 32);  // at most 32 fields are used
  EXPECT_EQ(skt[3][0], 1);    // an empty field between two ";" is an error
  EXPECT_EQ(skt[3][2], 0);
  EXPECT_EQ(skt[4][0], 0);
  EXPECT_EQ(Messages().size(), 1u);
  // The program stops at the first bad cell; the diagnostics go on to the later lines.
  ASSERT_EQ(diag.issues.size(), 2u);
  EXPECT_EQ(diag.issues[0].line, 4);
  EXPECT_EQ(diag.issues[0].reason, "Feld 2 ist keine Zahl: \"\"");
  EXPECT_EQ(diag.issues[1].line, 5);
}

TEST_F(LoadTest, MissingFileStopsTheLoadWithAGermanMessage) {
  WriteCatalog(dir, files);
  std::remove(dir.File("daten/merkmale.dat").c_str());
  ASSERT_FALSE(LoadFiles());
  EXPECT_NE(fatal.find("\"merkmale.dat\" konnte nicht geöffnet werden"), std::string::npos) << fatal;
  // No partial catalog stays in use.
  EXPECT_EQ(Catalog().sf.count(), 0);
  EXPECT_TRUE(Tables().traditionen.empty());
}

TEST_F(LoadTest, MissingFilesWithDiagnosticsStillCheckTheOtherFiles) {
  files["talente.dat"].push_back("1\\T_KURZ\\zu kurz");  // before the missing files
  files["zauber.dat"].push_back("Z_KURZ");               // after them
  WriteCatalog(dir, files);
  std::remove(dir.File("daten/vn.dat").c_str());
  std::remove(dir.File("daten/sf.dat").c_str());
  TLoadDiagnostics diag;
  ASSERT_FALSE(LoadFiles(&diag));
  // The first file that cannot be opened is the one the program reports.
  EXPECT_NE(fatal.find("\"vn.dat\" konnte nicht geöffnet werden"), std::string::npos) << fatal;
  EXPECT_EQ(diag.missingFile, "vn.dat");
  EXPECT_EQ(diag.missingFiles, (Strings{"vn.dat", "sf.dat"}));
  ASSERT_EQ(diag.issues.size(), 2u);
  EXPECT_EQ(diag.issues[0].file, "talente.dat");
  EXPECT_EQ(diag.issues[1].file, "zauber.dat");
  // Still no partial catalog.
  EXPECT_EQ(Catalog().talente.count(), 0);
  EXPECT_EQ(Catalog().zauber.count(), 0);

  // Without diagnostics the load ends at the first missing file: no later file is read.
  const size_t shown = Messages().size();
  ASSERT_FALSE(LoadFiles());
  EXPECT_EQ(Messages().size(), shown);
  EXPECT_NE(fatal.find("\"vn.dat\""), std::string::npos) << fatal;
}

TEST_F(LoadTest, FolderInPlaceOfAFileIsNoCatalogFile) {
  files.erase("zauber.dat");
  WriteCatalog(dir, files);
  std::filesystem::create_directories(dir.File("daten/zauber.dat"));
  ASSERT_FALSE(LoadFiles());
  EXPECT_NE(fatal.find("\"zauber.dat\" konnte nicht geöffnet werden"), std::string::npos) << fatal;
}

TEST_F(LoadTest, UmlautNamesInSingleBytesAndOtherLetterCaseAreFound) {
  files.erase("rüstungen.dat");
  files.erase("manöver.dat");
  files.erase("talente.dat");
  WriteCatalog(dir, files);
  // Names as a Windows file system copy would store them: umlauts in Windows-1252 bytes.
  dir.WriteBytes("daten/r\xFCstungen.dat", "RULED;Lederharnisch\r\n");
  dir.WriteBytes("daten/MAN\xD6VER.DAT", "MV_GRIF\\Griff\\\\50\r\n");
  dir.WriteBytes("daten/Talente.Dat", "0\\T_RAUF\\Raufen\\N\\B\\C\\\\BE\r\n");
  ASSERT_TRUE(LoadFiles()) << fatal;
  EXPECT_TRUE(dialogs.Prompts().empty());
  ASSERT_EQ(Tables().ruestungen.size(), 1u);
  EXPECT_EQ(Catalog().manoever.count(), 1);
  EXPECT_TRUE(Catalog().FindTalent("T_RAUF"));
}

TEST_F(LoadTest, DataFolderInOtherLetterCaseIsFound) {
  WriteCatalog(dir, files);
  std::rename(dir.File("daten").c_str(), dir.File("DATEN").c_str());
  ASSERT_TRUE(LoadFiles()) << fatal;
  EXPECT_TRUE(dialogs.Prompts().empty());
  EXPECT_EQ(Catalog().zauber.count(), 1);
}

TEST_F(LoadTest, HostileBytesDoNotCrash) {
  // Long lines, bytes above 127 in IDs, a file without its last line break, stray separators.
  std::string longLine(200000, 'x');
  files["talente.dat"] = {"0\\T_R\xC3\xA4UF\\Räufen\\N\\B\\C\\\\BE", "\\\\\\\\\\\\\\", longLine};
  files["zauber.dat"] = {"Z_A\\A\\KL/KL/CH\\M_META\\E\\&&&;;;"};
  files["sf.dat"] = {longLine + "\\"};
  WriteCatalog(dir, files);
  dir.WriteBytes("daten/vn.dat", std::string("V_\xE4;\xFF;1;-;0;0;0;-;;NZVH\r\nV_B;B;1;-;0;0;0;-;;NZVH"));
  ASSERT_TRUE(LoadFiles());
  EXPECT_EQ(Catalog().vn.count(), 2);  // the last line needs no line break
  EXPECT_EQ(Catalog().vn.At(0)->id, "V_ä");
  EXPECT_EQ(Catalog().talente.At(0)->id, "T_RäUF");
  EXPECT_EQ(Messages().size(), 3u);
}
