// What every data file shares: which lines are comments, and the value record TWert.
#include <gtest/gtest.h>

#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/minicatalog.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/wert.h"
#include "catalog/wertecontainer.h"

using namespace ormel;
using namespace ormel::test;

namespace {

using Strings = std::vector<std::string>;

struct TLoadResult {
  bool ok = false;
  Strings messages;
  TLoadDiagnostics diag;
};

TLoadResult LoadFiles(const TFileLines& files) {
  TTempDir dir;
  TScriptedDialogs dialogs;
  RunWide().StartDir = dir.path() + "/";
  WriteCatalog(dir, files);
  TLoadResult r;
  r.ok = LoadCatalog(Catalog(), dialogs, &r.diag).IsOk();
  for (const auto& p : dialogs.Prompts()) r.messages.push_back(p.text);
  return r;
}

}  // namespace

// Under the double-slash convention a line beginning with one "/" is data; under the
// single-slash convention both "/" and "//" begin a comment. Each file gets the two lines
// "/ Kommentar?" and "//Kommentar" in front of its good lines.
TEST(LineConventions, SingleSlashIsDataOnlyInTheDoubleSlashFiles) {
  struct Case {
    const char* file;
    Strings messages;  // what the program shows for the two lines
  } cases[] = {
      {"talente.dat", {"Fehler beim Einlesen von \"talente.dat\" in Zeile 1"}},
      {"sprachen.dat", {"Fehler beim Einlesen von \"sprachen.dat\" in Zeile 1"}},
      {"schriften.dat", {"Fehler beim Einlesen von \"schriften.dat\" in Zeile 1"}},
      {"sf.dat", {"Fehler beim Einlesen von \"sf.dat\" in Zeile 1"}},
      {"rituale.dat", {}},
      {"traditionen.dat", {}},
      {"marken.dat", {}},
      {"repr.dat", {}},
      {"merkmale.dat", {}},
      {"vn.dat", {}},
      {"waffen.dat", {}},
      {"rüstungen.dat", {}},
      {"manöver.dat", {}},
      {"vertraute.dat", {}},
      {"zauber.dat", {}},
  };
  const TFileLines clean = MiniCatalog();
  const TLoadResult reference = LoadFiles(clean);
  ASSERT_TRUE(reference.ok);
  ASSERT_TRUE(reference.messages.empty());
  const size_t tableRows = Tables().traditionen.size() + Tables().marken.size() + Tables().repr.size() +
                           Tables().merkmale.size() + Tables().waffen.size() + Tables().ruestungen.size() +
                           Tables().vertraute.size();
  const int items = Catalog().talente.count() + Catalog().vn.count() + Catalog().sf.count() + Catalog().zauber.count() +
                    Catalog().manoever.count();

  for (const Case& c : cases) {
    TFileLines files = clean;
    Strings& lines = files[c.file];
    lines.insert(lines.begin(), {"/ Kommentar?", "//Kommentar"});
    TLoadResult r = LoadFiles(files);
    ASSERT_TRUE(r.ok) << c.file;
    EXPECT_EQ(r.messages, c.messages) << c.file;
    if (c.messages.empty()) {
      // Comments: nothing is added, no line is noted as bad.
      EXPECT_TRUE(r.diag.issues.empty()) << c.file;
      EXPECT_EQ(Tables().traditionen.size() + Tables().marken.size() + Tables().repr.size() + Tables().merkmale.size() +
                    Tables().waffen.size() + Tables().ruestungen.size() + Tables().vertraute.size(),
                tableRows)
          << c.file;
      EXPECT_EQ(Catalog().talente.count() + Catalog().vn.count() + Catalog().sf.count() + Catalog().zauber.count() +
                    Catalog().manoever.count(),
                items)
          << c.file;
    } else {
      // Data: the single-slash line is the bad one, the "//" line is not.
      ASSERT_EQ(r.diag.issues.size(), 1u) << c.file;
      EXPECT_EQ(r.diag.issues[0].line, 1) << c.file;
    }
    ReleaseCatalog(Catalog());
  }
}

// A ritual line needs five fields: with four it is skipped without a message; a ritual group
// line is no ritual at all.
TEST(LineConventions, RitualLinesWithFourFieldsAreSkippedSilently) {
  TFileLines files = MiniCatalog();
  files["rituale.dat"] = {"=SF_RIT_HEX\\Hexenflüche", "RT_VIER\\SF_RIT_HEX\\Vier Felder\\eV_VOZ",
                          "RT_FUNF\\SF_RIT_HEX\\Fünf Felder\\eV_VOZ\\25"};
  TLoadResult r = LoadFiles(files);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(Catalog().sf.count(), 2);  // the ritual and SF_AUSW1 of sf.dat
  auto* ritual = Catalog().sf.AtAs<TSF>(0);
  ASSERT_NE(ritual, nullptr);
  EXPECT_EQ(ritual->id, "RT_FUNF");
  EXPECT_EQ(ritual->ap, 25);
  EXPECT_EQ(ritual->ritualNote, "");
  EXPECT_EQ(ritual->ritualProbe, "");
  ASSERT_EQ(r.diag.issues.size(), 1u);
  EXPECT_EQ(r.diag.issues[0].file, "rituale.dat");
  EXPECT_EQ(r.diag.issues[0].line, 2);
  ReleaseCatalog(Catalog());
}

TEST(Wert, NewRecordResetAndSum) {
  TWert fresh;
  EXPECT_EQ(fresh, (TWert{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));  // all ten fields 0 until reset

  TWert w{1, 7, 2, 3, 4, 5, 6, 7, 8, 9};
  w.Reset();
  EXPECT_EQ(w.current, 7);  // the reset leaves `current` alone
  EXPECT_EQ(w.minimum, -99);
  EXPECT_EQ(w.maximum, 99);
  EXPECT_EQ(w, (TWert{0, 7, 0, 0, 0, -99, 99, 0, 0, 0}));

  // base + race + profession + culture + modifier + purchased + bonus; current, minimum and
  // maximum take no part.
  TWert s{1, 1000, 2, 4, 8, 5000, 6000, 16, 32, 64};
  EXPECT_EQ(s.Sum(), 1 + 2 + 4 + 8 + 16 + 32 + 64);
  TWert copy;
  copy.CopyFrom(s);
  EXPECT_EQ(copy, s);
}
