// The sample sheet template read back by a real RTF reader: LibreOffice converts the filled
// sheets to plain text, which must show the hero and no placeholder left over.
// Runs when "soffice" is installed (scripts/setup.sh installs it with ORMEL_WITH_OFFICE=1).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/paths.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/textfile.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "printing/printit.h"
#include "printing/sheetvalues.h"
#include "rules/hero.h"
#include "rules/herofile.h"
#include "shell/basetypes.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

extern char** environ;

namespace ormel {
namespace {

namespace fs = std::filesystem;

std::string FindOffice() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/soffice";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Converts the RTF files to UTF-8 text files in `outDir` with one headless LibreOffice run.
bool ConvertToText(const std::string& office, const std::vector<std::string>& files, const std::string& outDir,
                   const std::string& profileDir) {
  std::vector<std::string> args = {office,         "-env:UserInstallation=file://" + profileDir,
                                   "--headless",   "--norestore",
                                   "--convert-to", "txt:Text (encoded):UTF8",
                                   "--outdir",     outDir};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, office.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string TextOf(const std::string& txtPath) {
  std::string bytes;
  EXPECT_TRUE(test::Ok(ReadFileBytes(txtPath, bytes)));
  return bytes;  // UTF-8 as LibreOffice wrote it
}

std::vector<std::string> Leftovers(const std::string& text) {
  std::vector<std::string> found;
  static const std::regex placeholder("![a-z0-9]+!");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// How many rows the template offers for a row placeholder.
int RowsFor(const std::string& templateText, const std::string& token) {
  int n = 0;
  for (size_t pos = templateText.find(token); pos != std::string::npos; pos = templateText.find(token, pos + 1)) ++n;
  return n;
}

const std::vector<std::string> kSingleValues = {
    "!ini!",    "!inbon!",      "!insum!", "!so!",    "!gebtag!", "!gebort!", "!apgesamt!", "!apkonto!", "!mu!",
    "!kl!",     "!in!",         "!ch!",    "!ff!",    "!ge!",     "!ko!",     "!kk!",       "!name!",    "!rasse!",
    "!kultur!", "!profession!", "!sex!",   "!gross!", "!gew!",    "!haare!",  "!augen!",    "!titel!",   "!leb!",
    "!leh!",    "!led!",        "!lev!",   "!aub!",   "!auh!",    "!aud!",    "!auv!",      "!asb!",     "!ash!",
    "!asd!",    "!asv!",        "!mr!",    "!stufe!", "!atbas!",  "!pabas!",  "!fkbas!",    "!allevn!",  "!allesf!",
    "!ausw!",   "!rat!",        "!rpa!",   "!rtp!",   "!iat!",    "!ipa!",    "!itp!",      "!bem!"};
const std::vector<std::string> kRowPlaceholders = {
    "!tn0!", "!tw0!", "!tat!", "!eb0!", "!tn1!",  "!tw1!",  "!eb1!", "!tn2!", "!tw2!", "!tn3!", "!tw3!", "!tn4!",
    "!tw4!", "!tn5!", "!tw5!", "!spn!", "!spw!",  "!scn!",  "!scw!", "!tgn!", "!tgw!", "!vt!",  "!nt!",  "!sf!",
    "!ksf!", "!msf!", "!rkn!", "!rkw!", "!ritn!", "!ritp!", "!zn!",  "!zp!",  "!zr!",  "!zm!",  "!zw!",  "!wmv!"};

TEST(SampleTemplate, HasEveryPlaceholderAndTheCleanupListEveryRow) {
  std::string text;
  ASSERT_TRUE(ReadFileBytes(test::SampleDir() + "/vorlagen/Standard.rtf", text));
  for (const auto& t : kSingleValues) EXPECT_NE(text.find(t), std::string::npos) << t;
  for (const auto& t : kRowPlaceholders) EXPECT_GE(RowsFor(text, t), 2) << t;
  // Nothing else of the placeholder form, so nothing unknown can stay on a sheet.
  std::set<std::string> known(kSingleValues.begin(), kSingleValues.end());
  known.insert(kRowPlaceholders.begin(), kRowPlaceholders.end());
  for (const auto& t : Leftovers(text)) EXPECT_TRUE(known.count(t)) << t;
  std::vector<std::string> cleanup;
  ASSERT_TRUE(ReadLines(test::SampleDir() + "/daten/as.dat", cleanup));
  std::set<std::string> listed(cleanup.begin(), cleanup.end());
  for (const auto& t : kRowPlaceholders) EXPECT_TRUE(listed.count(t)) << t;
  for (const char* t : {"!asb!", "!ash!", "!asd!", "!asv!"}) EXPECT_TRUE(listed.count(t)) << t;
}

// A copy of the sample start directory with its catalog loaded and the names of its heroes.
class SampleHeroes : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    saved = RunWide().StartDir;
    RunWide().StartDir = dir.path() + "/";
    for (const std::string& name : ListDir(dir.File("helden")))
      if (name.size() > 4 && name.substr(name.size() - 4) == ".he4") files.push_back(name);
    if (files.empty() || !LoadCatalog()) GTEST_SKIP() << "kein Beispielkatalog mit Helden";
  }
  void TearDown() override {
    ReleaseCatalog();
    RunWide().StartDir = saved;
  }
  test::TTempDir dir;
  std::string saved;
  std::vector<std::string> files;
};

// The indexed search fills the sample sheet of every sample hero exactly as the plain algorithm.
TEST_F(SampleHeroes, IndexedSearchGivesThePlainResultForEverySampleHero) {
  std::vector<std::string> tmpl;
  ASSERT_TRUE(ReadLines(dir.File("vorlagen/Standard.rtf"), tmpl));
  std::vector<std::string> cleanup;
  ASSERT_TRUE(test::Ok(LoadCleanupList(cleanup)));
  for (const std::string& f : files) {
    theld h;
    ASSERT_TRUE(test::Ok(LoadHero(h, dir.File("helden/" + f))));
    TSheetFiller fast(tmpl), plain(tmpl, {}, TSheetSearch::Plain);
    FillPlaceholders(h, fast);
    FillPlaceholders(h, plain);
    fast.CleanUp(cleanup);
    plain.CleanUp(cleanup);
    EXPECT_EQ(fast.Output(), plain.Output()) << f;
  }
}

// The sample template offers enough rows for every entry of every sample hero: a template with
// one line per possible row shows how many rows each hero fills, and the sample sheet must have
// at least as many copies of each row placeholder.
TEST_F(SampleHeroes, HasARowForEveryEntryOfEverySampleHero) {
  std::string sample;
  ASSERT_TRUE(ReadFileBytes(dir.File("vorlagen/Standard.rtf"), sample));
  // The first placeholder of each kind of row stands for its row.
  const std::vector<std::string> rows = {"!tn0!", "!tn1!", "!tn2!", "!tn3!",  "!tn4!", "!tn5!",
                                         "!spn!", "!scn!", "!tgn!", "!vt!",   "!nt!",  "!sf!",
                                         "!ksf!", "!msf!", "!rkn!", "!ritn!", "!zn!",  "!wmv!"};
  constexpr int kCopies = 100;
  std::vector<std::string> many;
  for (const auto& token : rows)
    for (int i = 0; i < kCopies; ++i) many.push_back(token);
  for (const std::string& f : files) {
    theld h;
    ASSERT_TRUE(test::Ok(LoadHero(h, dir.File("helden/" + f))));
    h.ComputeDerived();
    TSheetFiller filler(many);
    FillPlaceholders(h, filler);
    const auto out = filler.Output();
    for (size_t r = 0; r < rows.size(); ++r) {
      int used = 0;
      for (int i = 0; i < kCopies; ++i) used += out[r * kCopies + i] != rows[r];
      ASSERT_LT(used, kCopies) << f << " " << rows[r];
      EXPECT_LE(used, RowsFor(sample, rows[r])) << f << ": zu wenige Zeilen für " << rows[r];
    }
  }
}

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
    ASSERT_TRUE(ConvertToText(office_, sheets, outDir, dir.File("profil")));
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
      for (TDaten* d : h.talente.Items()) {
        auto* t = static_cast<TTalent*>(d);
        if (!(t->active || t->kind == 0) || t->group < 0 || t->group > 5) continue;
        const std::string token = "!tn" + std::to_string(t->group) + "!";
        if (used[t->group]++ >= RowsFor(template_, token) && !everyTalent) continue;
        std::string shown = t->group == 0 ? t->name : t->name + " (" + t->probe + ")";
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
  if (files.empty() || !LoadCatalog()) GTEST_SKIP() << "kein Beispielkatalog mit Helden";
  std::vector<std::unique_ptr<theld>> heroes;
  std::vector<theld*> raw;
  for (const std::string& f : files) {
    heroes.push_back(std::make_unique<theld>());
    THeroLoadInfo info;
    ASSERT_TRUE(test::Ok(LoadHero(*heroes.back(), dir.File("helden/" + f), &info))) << f;
    raw.push_back(heroes.back().get());
  }
  CheckSheets(raw, true);
  heroes.clear();
  ReleaseCatalog();
}

TEST_F(SampleSheets, HeroWithEverythingOfTheSampleCatalog) {
  if (TStatus loaded = LoadCatalog(); !loaded) GTEST_SKIP() << "kein Beispielkatalog: " << loaded.Reason();
  {
    // Every talent active, and every advantage, ability, spell and maneuver of the catalog:
    // far more entries than rows, names with umlauts, brackets and details.
    theld h;
    h.ResetAttributes();
    h.name = "Ungrimm Sohn des Ungrax";
    for (int a = kMU; a <= kKK; ++a) h.werte[a].base = 9 + a;
    for (TDaten* d : h.talente.Items()) {
      auto* t = static_cast<TTalent*>(d);
      t->active = true;
      t->value.current = 3;
    }
    for (TDaten* d : Catalog().vn.Items()) h.AddVN()->CopyFrom(*static_cast<TVN*>(d));
    for (TDaten* d : Catalog().sf.Items()) h.AddSF()->CopyFrom(*static_cast<TSF*>(d));
    for (TDaten* d : Catalog().zauber.Items()) {
      if (TZauber* z = h.AddSpellCopy(d->id)) z->representation = "P_MAG";
    }
    for (TDaten* d : Catalog().manoever.Items()) h.AddManeuverCopy(*static_cast<TManoever*>(d));
    h.ComputeDerived();
    h.notizen = {"Bart: 3 Spann"};
    CheckSheets({&h});
  }
  ReleaseCatalog();
}

TEST_F(SampleSheets, MadeUpHeroesWithFewAndManyEntries) {
  // Without the catalog: a spellcaster with more entries than rows and a hero with almost nothing,
  // whose leftover rows and astral placeholders the clean-up list must erase.
  theld rich, poor;
  rich.name = "Yasmina Thârasdóttir";
  rich.zauberart = 'Z';
  for (int a = kMU; a <= kKK; ++a) rich.werte[a].current = 10 + a;
  rich.werte[kASP].current = 33;
  rich.notizen = {"Trägt {immer} den 'Dolch' \"Nadel\"", "Schuldet 3 Dukaten"};
  for (int i = 0; i < 120; ++i) {
    TTalent* t = rich.AddTalent();
    t->id = "T_X" + std::to_string(i);
    t->name = "Übung " + std::to_string(i);
    t->group = i % 8 == 7 ? 66 : i % 8;
    t->probe = t->group == 0 ? "N" : "KL/IN/CH";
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
