// The sample sheet template and the sample heroes: every placeholder the program fills is in the
// template, the clean-up list erases every row left over, and the template has enough rows for
// every entry of every sample hero.
#include <gtest/gtest.h>

#include <set>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "printing/sheetchecks.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using test::Leftovers;
using test::RowsFor;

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
// The chance of each talent's probe beside the talents of the five groups.
const std::vector<std::string> kChancePlaceholders = {"!tc1!", "!tc2!", "!tc3!", "!tc4!", "!tc5!"};

TEST(SampleTemplate, HasEveryPlaceholderAndTheCleanupListEveryRow) {
  std::string text;
  ASSERT_TRUE(ReadFileBytes(test::SampleDir() + "/vorlagen/Standard.rtf", text));
  for (const auto& t : kSingleValues) EXPECT_NE(text.find(t), std::string::npos) << t;
  for (const auto* list : {&kRowPlaceholders, &kChancePlaceholders})
    for (const auto& t : *list) EXPECT_GE(RowsFor(text, t), 2) << t;
  // Nothing else of the placeholder form, so nothing unknown can stay on a sheet.
  std::set<std::string> known(kSingleValues.begin(), kSingleValues.end());
  // the journal's last entries on the second page
  for (int i = 1; i <= kSheetJournalEntries; ++i) {
    const std::string token = "!prot" + std::to_string(i) + "!";
    EXPECT_NE(text.find(token), std::string::npos) << token;
    known.insert(token);
  }
  known.insert(kRowPlaceholders.begin(), kRowPlaceholders.end());
  known.insert(kChancePlaceholders.begin(), kChancePlaceholders.end());
  for (const auto& t : Leftovers(text)) EXPECT_TRUE(known.count(t)) << t;
  std::vector<std::string> cleanup;
  ASSERT_TRUE(ReadLines(test::SampleDir() + "/daten/as.dat", cleanup));
  std::set<std::string> listed(cleanup.begin(), cleanup.end());
  for (const auto* list : {&kRowPlaceholders, &kChancePlaceholders})
    for (const auto& t : *list) EXPECT_TRUE(listed.count(t)) << t;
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
    if (files.empty() || !LoadCatalog(Catalog(), test::NoDialogs())) GTEST_SKIP() << "kein Beispielkatalog mit Helden";
  }
  void TearDown() override {
    ReleaseCatalog(Catalog());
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
    theld h{Catalog()};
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
    theld h{Catalog()};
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

}  // namespace
}  // namespace ormel
