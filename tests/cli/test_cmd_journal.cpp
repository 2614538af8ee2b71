// ormel-cli diff on a table of hero pairs (the same hero twice, copies changed in one place each)
// and ormel-cli journal on a journal written by the editor's journal, a missing and a damaged one.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "cli/commands.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herodiff.h"
#include "rules/herofile.h"
#include "rules/journal.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

struct TCall {
  int code = -1;
  std::string out, err;
};

TCall Call(int (*command)(cli::TCliContext&), std::vector<std::string> args) {
  std::ostringstream out, err;
  cli::TCliContext ctx{test::SampleDir() + "/", std::move(args), out, err};
  TCall c;
  c.code = command(ctx);
  c.out = out.str();
  c.err = err.str();
  return c;
}

class CmdDiffJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream out, err;
    cli::TCliContext ctx{test::SampleDir() + "/", {}, out, err};
    ASSERT_TRUE(cli::RequireCatalog(ctx)) << err.str();
    sample = test::SampleDir() + "/helden/Alrik_Eisenfaust.he4";
  }
  void LoadSample(theld& h) {
    ASSERT_TRUE(LoadHero(h, sample));
    h.generierung = false;
    UpdateAllCosts(h);
    h.ComputeDerived();
  }
  /// A copy of the sample hero changed by `change`, saved in the temporary folder.
  std::string Copy(const std::string& name, const std::function<void(theld&)>& change) {
    theld h{Catalog()};
    LoadSample(h);
    change(h);
    const std::string path = dir.File(name);
    EXPECT_TRUE(SaveHero(h, path));
    return path;
  }
  static TTalent* FirstActiveTalent(theld& h) {
    for (TTalent& t : h.talente.As<TTalent>())
      if (t.active && t.value.current > 0) return &t;
    return nullptr;
  }
  test::TTempDir dir;
  std::string sample;
};

TEST_F(CmdDiffJournal, DiffOnATableOfHeroPairs) {
  theld a{Catalog()};
  LoadSample(a);
  TTalent* talent = FirstActiveTalent(a);
  ASSERT_NE(talent, nullptr);
  const std::string talentID = talent->id, talentName = talent->name;
  const int talentCost = TalentStepCost(a, *talent, true, 0);
  const int mu = a.werte[kMU].current;

  struct Case {
    std::string name;
    std::string b;
    int code;
    std::vector<std::string> areas;  // of the differences, in order
  };
  const Case cases[] = {
      {"the same hero twice", sample, 0, {}},
      {"a copy resaved unchanged", Copy("gleich.he4", [](theld&) {}), 0, {}},
      {"one talent point more",
       Copy("talent.he4", [&](theld& h) { h.FindTalent(talentID)->value.current += 1; }),
       1,
       {"Talente"}},
      // MU enters the endurance: AUP follows, without a price of its own
      {"one MU point bought for AP",
       Copy("mu.he4", [](theld& h) { h.werte[kMU].base += 1; }),
       1,
       {"Eigenschaften", "Energien"}},
      {"another name and 100 AP more",
       Copy("name.he4",
            [](theld& h) {
              h.name = "Alrik der Zweite";
              h.apGesamt += 100;
              h.apKonto += 100;
            }),
       1,
       {"AP", "AP", "Persönliche Daten"}},
  };
  for (const Case& c : cases) {
    const TCall r = Call(cli::CmdDiff, {sample, c.b, "--json"});
    EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err;
    theld b{Catalog()};
    ASSERT_TRUE(LoadHero(b, c.b)) << c.name;
    b.generierung = false;
    UpdateAllCosts(b);
    b.ComputeDerived();
    const std::vector<THeroDifference> diffs = CompareHeroes(a, b);
    std::vector<std::string> areas;
    for (const auto& d : diffs) areas.push_back(d.area);
    EXPECT_EQ(areas, c.areas) << c.name;
    // The JSON list holds one object a difference.
    size_t objects = 0;
    for (size_t at = r.out.find("\"bereich\""); at != std::string::npos; at = r.out.find("\"bereich\"", at + 1))
      ++objects;
    EXPECT_EQ(objects, c.areas.size()) << c.name << "\n" << r.out;
    const TCall text = Call(cli::CmdDiff, {sample, c.b});
    EXPECT_EQ(text.code, c.code) << c.name;
    EXPECT_EQ(text.out.empty(), c.areas.empty()) << c.name;
  }

  // The talent point: its name, old and new value and the AP of that very raise.
  const TCall one = Call(cli::CmdDiff, {sample, dir.File("talent.he4")});
  const std::string line = "Talente: " + talentName + " " + IntToStr(talent->value.current) + " → " +
                           IntToStr(talent->value.current + 1) + " (" + IntToStr(talentCost) + " AP)\n";
  EXPECT_EQ(one.out, line + "Summe der bewerteten Unterschiede: " + IntToStr(talentCost) + " AP\n");
  // The other way round the raise is given back.
  const TCall back = Call(cli::CmdDiff, {dir.File("talent.he4"), sample});
  EXPECT_NE(back.out.find("(-" + IntToStr(talentCost) + " AP)"), std::string::npos) << back.out;
  // The MU point: column H of the cost table at the row after the base.
  const TCall m = Call(cli::CmdDiff, {sample, dir.File("mu.he4")});
  EXPECT_EQ(m.out.substr(0, m.out.find('\n')), "Eigenschaften: MU " + IntToStr(mu) + " → " + IntToStr(mu + 1) + " (" +
                                                   IntToStr(RoundUp(CostCell('H', a.werte[kMU].base + 1))) + " AP)");

  // Trouble is 2, as with diff: a file that cannot be read, a wrong call.
  dir.WriteBytes("kaputt.he4", "kein Held\r\n");
  EXPECT_EQ(Call(cli::CmdDiff, {sample, dir.File("kaputt.he4")}).code, 2);
  EXPECT_EQ(Call(cli::CmdDiff, {sample, dir.File("fehlt.he4")}).code, 2);
  EXPECT_EQ(Call(cli::CmdDiff, {sample}).code, 2);
}

TEST_F(CmdDiffJournal, JournalPrintsEntriesAndSumsAndSaysWhatIsWrong) {
  const std::string hero = Copy("held.he4", [](theld&) {});
  const TCall none = Call(cli::CmdJournal, {hero});
  EXPECT_EQ(none.code, 0);
  EXPECT_NE(none.err.find("noch kein Abenteuerprotokoll"), std::string::npos);
  EXPECT_EQ(none.out, "Summe: 0 AP erhalten, 0 AP eingesetzt\n");

  TJournal j;
  TJournalEntry award;
  award.kind = TJournalKind::Erhalten;
  award.awarded = 300;
  award.when = "2027-01-02 10:00:00";
  j.Add(award);
  TJournalEntry raise;
  raise.kind = TJournalKind::Steigerung;
  raise.what = "Klettern";
  raise.hasValues = true;
  raise.from = 4;
  raise.to = 5;
  raise.ap = 12;
  raise.mode = "Selbststudium";
  raise.when = "2027-01-02 10:05:00";
  j.Add(raise);
  ASSERT_TRUE(SaveJournal(j, JournalPath(hero)));
  const TCall text = Call(cli::CmdJournal, {hero});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out,
            "2027-01-02 10:00:00  AP erhalten  300 AP erhalten\n"
            "2027-01-02 10:05:00  Steigerung  Klettern 4 → 5 (Selbststudium): 12 AP\n"
            "Summe: 300 AP erhalten, 12 AP eingesetzt\n");
  const TCall json = Call(cli::CmdJournal, {hero, "--json"});
  EXPECT_EQ(json.code, 0);
  EXPECT_NE(json.out.find("\"modus\": \"Selbststudium\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"eingesetzt\": 12"), std::string::npos) << json.out;

  dir.WriteBytes("held.protokoll", j.Text() + "Unsinn\n");
  const TCall damaged = Call(cli::CmdJournal, {hero});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("ist beschädigt"), std::string::npos);
  EXPECT_NE(damaged.out.find("Klettern"), std::string::npos);
}

}  // namespace
}  // namespace ormel
