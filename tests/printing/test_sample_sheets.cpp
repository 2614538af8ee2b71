// The sample sheet template read back by a real RTF reader: LibreOffice converts the filled
// sheets to plain text, which must show the hero and no placeholder left over.
// Runs when "soffice" is installed (scripts/setup.sh installs it unless ORMEL_NO_OFFICE=1).
// The tests that start LibreOffice never run two at a time (their CMake file locks them).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "printing/officeretry.h"
#include "printing/pdfexport.h"
#include "printing/sheetchecks.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/probe.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;
using test::Leftovers;
using test::RowsFor;

using test::ConvertToText;
using test::TextOf;

class SampleSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    office_ = FindOffice();
    if (office_.empty()) GTEST_SKIP() << "LibreOffice (soffice) ist nicht installiert";
    saved_ = RunWide().StartDir;
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(ReadFileBytes(dir.File("vorlagen/Standard.rtf"), template_));
    ASSERT_TRUE(test::Ok(LoadCleanupList(cleanup_)));
    ASSERT_FALSE(cleanup_.empty());
  }
  void TearDown() override {
    if (!saved_.empty()) RunWide().StartDir = saved_;
  }

  // Fills the hero's sheet, converts it and checks what a reader of the sheet sees.
  // With `everyTalent` each talent of groups 0 to 5 must be on the sheet; otherwise only those
  // that fit into the rows of their group.
  void CheckSheets(const std::vector<theld*>& heroes, bool everyTalent = false) {
    std::vector<std::string> sheets;
    for (theld* h : heroes) {
      const std::string templ = h->bogenVorlage.empty() ? "Standard.rtf" : h->bogenVorlage;
      std::string out = SheetOutputPath(*h);
      ASSERT_TRUE(test::Ok(GenerateSheet(*h, templ, out, cleanup_))) << h->name;
      sheets.push_back(out);
    }
    // ORMEL_KEEP_SHEETS=FOLDER keeps a copy of the filled sheets for a look at them.
    if (const char* keep = std::getenv("ORMEL_KEEP_SHEETS")) {
      std::error_code ec;
      for (const auto& sheet : sheets)
        fs::copy_file(sheet, fs::path(keep) / fs::path(sheet).filename(), fs::copy_options::overwrite_existing, ec);
    }
    const std::string outDir = dir.File("text");
    ASSERT_TRUE(ConvertToText(office_, sheets, outDir, dir.File("office")));
    for (size_t i = 0; i < heroes.size(); ++i) {
      const theld& h = *heroes[i];
      std::string stem = fs::path(sheets[i]).stem().string();
      std::string text = TextOf(outDir + "/" + stem + ".txt");
      ASSERT_FALSE(text.empty()) << "kein Text für " << h.name;
      SCOPED_TRACE(h.name);
      EXPECT_NE(text.find(h.name), std::string::npos);
      EXPECT_EQ(Leftovers(text), std::vector<std::string>{});
      // The attribute row shows the eight values in their order.
      std::string attrs;
      for (int a = kMU; a <= kKK; ++a) attrs += std::to_string(h.werte[a].current) + "\n";
      attrs.pop_back();
      EXPECT_NE(text.find(attrs), std::string::npos) << "Eigenschaften " << attrs;
      // Every talent that fits into its group's rows is on the sheet, with its value.
      std::map<int, int> used;
      for (TTalent* t : h.talente.Items<TTalent>()) {
        if (!(t->active || t->kind == 0) || !IsTalentFileGroup(t->group)) continue;
        const std::string token = "!tn" + std::to_string(t->group) + "!";
        if (used[t->group]++ >= RowsFor(template_, token) && !everyTalent) continue;
        // the other groups show the probe and, at a tab, its chance without difficulty
        std::string shown = t->group == kGroupCombat ? t->name : t->name + " (" + t->probe + ")";
        if (t->group != kGroupCombat) shown += "\t" + ProbeChance(*TalentProbe(h, *t), 0).Percent();
        EXPECT_NE(text.find(shown + "\n" + std::to_string(t->value.current)), std::string::npos) << shown;
      }
    }
  }

  test::TTempDir dir;
  std::string office_, saved_, template_;
  std::vector<std::string> cleanup_;
};

TEST_F(SampleSheets, EverySampleHero) {
  std::vector<std::string> files;
  for (const std::string& name : ListDir(dir.File("helden"))) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".he4") files.push_back(name);
  }
  if (files.empty() || !LoadCatalog(Catalog(), test::NoDialogs())) GTEST_SKIP() << "kein Beispielkatalog mit Helden";
  std::vector<std::unique_ptr<theld>> heroes;
  std::vector<theld*> raw;
  for (const std::string& f : files) {
    heroes.push_back(std::make_unique<theld>(Catalog()));
    THeroLoadInfo info;
    ASSERT_TRUE(test::Ok(LoadHero(*heroes.back(), dir.File("helden/" + f), &info))) << f;
    raw.push_back(heroes.back().get());
  }
  CheckSheets(raw, true);
  heroes.clear();
  ReleaseCatalog(Catalog());
}

TEST_F(SampleSheets, HeroWithEverythingOfTheSampleCatalog) {
  if (TStatus loaded = LoadCatalog(Catalog(), test::NoDialogs()); !loaded)
    GTEST_SKIP() << "kein Beispielkatalog: " << loaded.Reason();
  {
    // Every talent active, and every advantage, ability, spell and maneuver of the catalog:
    // far more entries than rows, names with umlauts, brackets and details.
    theld h{Catalog()};
    h.ResetAttributes();
    h.name = "Ungrimm Sohn des Ungrax";
    for (int a = kMU; a <= kKK; ++a) h.werte[a].base = 9 + a;
    for (TTalent* t : h.talente.Items<TTalent>()) {
      t->active = true;
      t->value.current = 3;
    }
    for (const TVN& v : Catalog().vn.As<TVN>()) h.AddVN()->CopyFrom(v);
    for (const TSF& s : Catalog().sf.As<TSF>()) h.AddSF()->CopyFrom(s);
    for (TDaten* d : Catalog().zauber.Items()) {
      if (TZauber* z = h.AddSpellCopy(d->id)) z->representation = "P_MAG";
    }
    for (const TManoever& m : Catalog().manoever.As<TManoever>()) h.AddManeuverCopy(m);
    h.ComputeDerived();
    h.notizen = {"Bart: 3 Spann"};
    CheckSheets({&h});
  }
  ReleaseCatalog(Catalog());
}

TEST_F(SampleSheets, MadeUpHeroesWithFewAndManyEntries) {
  // Without the catalog: a spellcaster with more entries than rows and a hero with almost nothing,
  // whose leftover rows and astral placeholders the clean-up list must erase.
  theld rich{Catalog()}, poor{Catalog()};
  rich.name = "Yasmina Thârasdóttir";
  rich.zauberart = 'Z';
  for (int a = kMU; a <= kKK; ++a) rich.werte[a].current = 10 + a;
  rich.werte[kASP].current = 33;
  rich.notizen = {"Trägt {immer} den 'Dolch' \"Nadel\"", "Schuldet 3 Dukaten"};
  for (int i = 0; i < 120; ++i) {
    TTalent* t = rich.AddTalent();
    t->id = "T_X" + std::to_string(i);
    t->name = "Übung " + std::to_string(i);
    const int g = i % static_cast<int>(kTalentGroups.size());  // the groups in turn, scripts as gifts
    t->group = g == kGroupScripts ? kGroupGiftsAndRituals : g;
    t->probe = t->group == kGroupCombat ? "N" : "KL/IN/CH";
    t->active = true;
    t->value.current = i % 15;
  }
  for (int i = 0; i < 20; ++i) {
    TVN* v = rich.AddVN();
    v->id = i % 2 ? "V_X" : "N_X";
    v->name = "Eigenheit " + std::to_string(i);
    TSF* s = rich.AddSF();
    s->id = "SF_X" + std::to_string(i);
    s->name = "Fertigkeit " + std::to_string(i);
    s->category = "AKODMR"[i % 6];
    TZauber* z = rich.AddSpell();
    z->id = "Z_X" + std::to_string(i);
    z->name = "Zauberspruch " + std::to_string(i);
    z->probe = "MU/KL/CH";
    z->representation = "P_MAG";
    TManoever* m = rich.AddManeuver();
    m->id = "MV_X" + std::to_string(i);
    m->name = "Manöver " + std::to_string(i);
  }
  poor.name = "Alrik";
  for (int a = kMU; a <= kKK; ++a) poor.werte[a].current = 8;
  CheckSheets({&rich, &poor});
}

}  // namespace
}  // namespace ormel
