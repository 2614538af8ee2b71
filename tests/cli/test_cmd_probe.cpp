// ormel-cli probe: the chance of a saved hero's probe and a roll, on the sample heroes.
#include <gtest/gtest.h>

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/random.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "cli/cmd_probe.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/probe.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Runs the probe command in-process through cli::RunProbe and compares its exit code and both
// output streams with values worked out directly from the rule functions. Every test relies on the
// catalog that the fixture loads from the sample folder. Where a test needs the hero's own
// numbers, it loads the same file through Open, so that they agree with what the command prints.
// The tests with a roll share the program's random generator with the command: seeding it alike
// and rolling in the same order gives the same dice.
struct TRun {
  int code;
  std::string out, err;
};

class CmdProbeTest : public ::testing::Test {
 protected:
  // LoadCatalog is given no path, so the start directory has to be set before it.
  void SetUp() override {
    RunWide().StartDir = test::SampleDir() + "/";
    test::TScriptedDialogs quiet;
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), quiet)));
  }
  // Catalog and start directory are process-wide, so they are reset here before another test sets
  // its own.
  void TearDown() override {
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  static std::string Hero(const std::string& name) { return test::SampleDir() + "/helden/" + name + ".he4"; }
  TRun Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::RunProbe(args, out, err);
    return {code, out.str(), err.str()};
  }
  // The hero as the editor shows it after opening.
  void Open(theld& h, const std::string& name) {
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
    ASSERT_TRUE(test::Ok(LoadHero(h, Hero(name))));
    h.generierung = false;
    UpdateAllCosts(h);
    h.ComputeDerived();
  }
};

TEST_F(CmdProbeTest, TalentByNameOrIdWithTheHerosCurrentValues) {
  theld h{Catalog()};
  Open(h, "Alrik_Eisenfaust");
  const TTalent* klet = h.FindTalent("T_KLET");
  ASSERT_NE(klet, nullptr);
  const int mu = h.werte[kMU].current, ge = h.werte[kGE].current, kk = h.werte[kKK].current;
  TProbe p;
  // The values stand in the order of the probe's attributes, MU/GE/KK, the order in which the
  // command prints them.
  p.values = {mu, ge, kk};
  p.value = klet->value.current;
  const TProbeChance want = ProbeChance(p, 3);

  // The name is given in lower case on purpose: the lookup has to find "Klettern" anyway.
  const TRun byName = Run({Hero("Alrik_Eisenfaust"), "klettern", "--erschwernis", "3"});
  ASSERT_EQ(byName.code, 0) << byName.err;
  std::ostringstream expected;
  expected << "Talent: Klettern (MU/GE/KK) " << klet->value.current << "\n"
           << "Eigenschaften: MU/GE/KK = " << mu << "/" << ge << "/" << kk << "\n"
           << "Erschwernis: 3\n"
           << "Chance: " << want.Fraction() << " = " << want.Percent() << "\n"
           << "Übrige Punkte bei Erfolg:\n";
  // Each entry maps the points left over to the number of outcomes that leave them. Putting that
  // number into a TProbeChance of its own gives the share the same formatting as the total chance.
  for (const auto& [points, n] : want.pointsLeft) {
    TProbeChance share;
    share.successes = n;
    // setw holds for the next output only, so it is set again in each round; the points are
    // right-aligned to five places.
    expected << std::setw(5) << points << ": " << share.Fraction() << " = " << share.Percent() << "\n";
  }
  EXPECT_EQ(byName.out, expected.str());
  EXPECT_EQ(Run({Hero("Alrik_Eisenfaust"), "T_KLET", "--erschwernis=3"}).out, byName.out);

  // The -4 has to be read as the value of the option, not as another option, and is printed a
  // second time as an easing of 4.
  const TRun easier = Run({Hero("Alrik_Eisenfaust"), "T_KLET", "--erschwernis", "-4"});
  EXPECT_NE(easier.out.find("Erschwernis: -4 (Erleichterung 4)\n"), std::string::npos) << easier.out;
}

TEST_F(CmdProbeTest, JsonOfASpellAndARepeatableRoll) {
  const std::vector<std::string> args = {Hero("Yasinde_Lichtfinger"), "Z_TRUG", "--wurf", "--seed", "7", "--json"};
  // The second run starts from a generator that the first has already advanced, so equal output
  // shows that --seed sets it anew each time.
  const TRun a = Run(args), b = Run(args);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  const auto j = nlohmann::json::parse(a.out);
  EXPECT_EQ(j["kind"], "Zauber");
  EXPECT_EQ(j["id"], "Z_TRUG");
  EXPECT_EQ(j["attributes"], "KL/IN/CH");
  // Three dice of twenty sides: 20 * 20 * 20 = 8000 outcomes.
  EXPECT_EQ(j["outcomes"], 8000);
  // The entries split the successes without gap or overlap, so their counts add up to the total.
  int sum = 0;
  for (const auto& e : j["pointsLeft"]) sum += e["outcomes"].get<int>();
  EXPECT_EQ(sum, j["successes"].get<int>());

  // the roll is three dice of the program's generator, seeded as asked
  SeedRandom(7);
  // A braced list is evaluated from left to right, so the dice stand in the order in which they
  // were rolled.
  const std::array<int, 3> dice{Roll(20), Roll(20), Roll(20)};
  EXPECT_EQ(j["roll"]["dice"], nlohmann::json(dice));
  TProbe p;
  // The probe is rebuilt from the numbers in the JSON, so the roll is checked against the values
  // reported with it. No --erschwernis was given, hence the 0 passed to EvaluateProbe.
  p.values = {j["values"][0], j["values"][1], j["values"][2]};
  p.value = j["value"];
  const TProbeResult r = EvaluateProbe(p, 0, dice);
  EXPECT_EQ(j["roll"]["success"], Succeeded(r.outcome));
  EXPECT_EQ(j["roll"]["pointsLeft"], r.pointsLeft);
  EXPECT_EQ(j["roll"]["text"], ResultText(p, r));
}

TEST_F(CmdProbeTest, AttributeProbeAndItsRollInText) {
  theld h{Catalog()};
  Open(h, "Alrik_Eisenfaust");
  const int mu = h.werte[kMU].current;
  SeedRandom(11);
  // One die only: an attribute probe is a single roll, and the command, seeded with 11 as well,
  // draws the same one first.
  const int die = Roll(20);
  const TRun r = Run({Hero("Alrik_Eisenfaust"), "Mut", "--wurf", "--seed", "11"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The chance of an attribute probe is counted out of 20, not 8000. The two unused dice are
  // passed to EvaluateProbe as 0.
  const TProbeChance want = ProbeChance(AttributeProbe(h, kMU), 0);
  EXPECT_EQ(r.out, "Eigenschaft: Mut " + std::to_string(mu) + "\nEigenschaften: MU = " + std::to_string(mu) +
                       "\nErschwernis: 0\nChance: " + std::to_string(want.successes) + "/20 = " + want.Percent() +
                       "\nWurf: " + std::to_string(die) + " - " +
                       ResultText(AttributeProbe(h, kMU), EvaluateProbe(AttributeProbe(h, kMU), 0, {die, 0, 0})) +
                       "\n");
}

TEST_F(CmdProbeTest, ProbesThatCannotBeMadeAndWrongUsage) {
  // Exit code 1 stands for a hero or probe that cannot be used, 2 for a wrong call; `err` is a
  // part of the message.
  struct TCase {
    std::vector<std::string> args;
    int code;
    const char* err;
  };
  const std::string alrik = Hero("Alrik_Eisenfaust");
  // The values 21 and -11 lie one step outside the permitted range of -10 to 20.
  const TCase cases[] = {
      {{alrik, "Drachenreiten"}, 1, "Der Held hat kein Talent, keinen Zauber und keine Eigenschaft \"Drachenreiten\"."},
      {{alrik, "T_SCHW"}, 1, "Das Talent \"Schwerter\" hat keine Probe auf drei Eigenschaften."},
      {{alrik, "Fliegen"}, 1, "Der Held beherrscht das Talent \"Fliegen\" nicht."},
      {{alrik, "SO"}, 1, "keine Eigenschaft \"SO\""},
      {{test::SampleDir() + "/helden/fehlt.he4", "MU"}, 1, "fehlt.he4: "},
      {{alrik, "MU", "--erschwernis", "21"}, 2, "--erschwernis braucht eine Zahl von -10 bis 20"},
      {{alrik, "MU", "--erschwernis", "-11"}, 2, "--erschwernis braucht eine Zahl von -10 bis 20"},
      {{alrik, "MU", "--erschwernis", "drei"}, 2, "--erschwernis braucht eine Zahl"},
      {{alrik, "MU", "--erschwernis"}, 2, "--erschwernis braucht eine Zahl"},
      {{alrik, "MU", "--seed", "3"}, 2, "--seed gilt nur mit --wurf"},
      {{alrik, "MU", "--wurf", "--seed", "-1"}, 2, "--seed braucht eine Zahl"},
      {{alrik, "MU", "--laut"}, 2, "unbekannte Option \"--laut\""},
      {{alrik}, 2, "Held und Probe fehlen"},
      {{alrik, "MU", "KL"}, 2, "zu viele Argumente"},
  };
  for (const TCase& c : cases) {
    const TRun r = Run(c.args);
    SCOPED_TRACE(c.err);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(CmdProbeTest, AHeroReadIncompletelyIsShownButReported) {
  test::TTempDir dir;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Hero("Alrik_Eisenfaust"), bytes));
  // a talent line the catalog does not know in place of Klettern
  const size_t at = bytes.find("T_KLET\\");
  ASSERT_NE(at, std::string::npos);
  // Only the six characters of the ID are replaced; the backslash after it stays, so the line
  // keeps its fields.
  bytes.replace(at, 6, "T_GIBTSNICHT");
  dir.WriteBytes("held.he4", bytes);
  const TRun r = Run({dir.File("held.he4"), "MU"});
  // The incomplete reading shows in the exit code, although the chance is still printed.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("T_GIBTSNICHT"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Chance: "), std::string::npos) << r.err;
}

TEST_F(CmdProbeTest, EveryProbeOfTheSampleHeroesIsFound) {
  for (const char* name : {"Alrik_Eisenfaust", "Rhenaya_von_Punin", "Yasinde_Lichtfinger"}) {
    theld h{Catalog()};
    Open(h, name);
    const std::vector<TProbe> probes = HeroProbes(h);
    // Guards against a short or empty list, with which the loop below would check next to nothing.
    EXPECT_GT(probes.size(), 8u) << name;
    for (const TProbe& p : probes) {
      const TResult<TProbe> found = FindProbe(h, p.name);
      ASSERT_TRUE(found) << p.name << ": " << found.Reason();
      // The name alone has to lead back to the very probe that was listed, not to another one of
      // the same name.
      EXPECT_EQ(found->id, p.id);
      EXPECT_EQ(found->values, p.values);
      EXPECT_EQ(found->value, p.value);
    }
  }
}

}  // namespace
}  // namespace ormel
