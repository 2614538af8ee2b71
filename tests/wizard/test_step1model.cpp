// Step 1 on its model: the tree, the summary with its cost rules, the Schelm rule and going on.
#include "wizard/step1model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/runwide.h"
#include "base/textutil.h"
#include "rules/typ.h"
#include "support/testsupport.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

// Sets the five fields that races, cultures and professions share; the flags keep the defaults of
// TRKPInfo unless Race or Prof sets them afterwards. Without datei the entry has no template path,
// which is enough for tests that pick cultures but never get as far as loading them.
TRKPInfo Entry(const std::string& gruppe, const std::string& name, const std::string& variante, int gp,
               const std::string& datei = {}) {
  TRKPInfo e;
  e.gruppe = gruppe;
  e.name = name;
  e.variante = variante;
  e.gp = gp;
  e.datei = datei;
  return e;
}

// The elf flag wins over zwerg when the group is picked. A half-elf is built with both elf and
// halbelf set, so cost rules have to tell the two apart by halbelf. The path is derived from the
// name: "Auelf" gives "rassen\Auelf.ra4".
TRKPInfo Race(const std::string& name, int gp, bool elf = false, bool halbelf = false, bool zwerg = false) {
  TRKPInfo e = Entry(elf ? "Elf" : zwerg ? "Zwerg" : "Mensch", name, "", gp, "rassen\\" + name + ".ra4");
  e.elf = elf;
  e.halbelf = halbelf;
  e.zwerg = zwerg;
  return e;
}

// The flag magie and the letter zauberart are independent: magie picks the group "Magie" or
// "Kampf", zauberart is only stored. So a profession can cast with 'Z' and still stand under
// "Kampf", as the Zauberbarde does. The path joins name and variante without a separator.
TRKPInfo Prof(const std::string& name, const std::string& variante, int gp, bool erst, bool zeit, bool magie = false,
              char zauberart = 'N', bool elf = false) {
  TRKPInfo e = Entry(magie ? "Magie" : "Kampf", name, variante, gp, "professionen\\" + name + variante + ".pr4");
  e.erstprofession = erst;
  e.zeitintensiv = zeit;
  e.magie = magie;
  e.zauberart = zauberart;
  e.elf = elf;
  return e;
}

// The model works on the fixture's wizard and run, so tests read its results there as well as
// through its own methods. Templates and index files are looked up below run.StartDir, which
// points into the temporary directory.
class Step1ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wizard.Clear();
    run.StartDir = dir.path() + "/";
    // The folders must exist before a test saves templates into them. They start out empty, so
    // going on fails until a test has written the files.
    for (const char* folder : {"rassen", "kulturen", "professionen"})
      std::filesystem::create_directories(dir.File(folder));
  }
  void TearDown() override { wizard.Clear(); }

  // Races 0 Mittelländer, 1 Auelf, 2 Halbelf, 3 Zwerg; cultures 0 Stadt, 1 Schelmensippe,
  // 2 Schelmenhof; professions as listed.
  TRKPLists Lists() {
    TRKPLists l;
    l.rassen = {Race("Mittelländer", 0), Race("Auelf", 26, true), Race("Halbelf", 5, true, true),
                Race("Zwerg", 12, false, false, true)};
    l.kulturen = {Entry("Mensch", "Stadt", "", 0), Entry("Mensch", "Schelmensippe", "", 3),
                  Entry("Mensch", "Schelmenhof", "", 2)};
    // Tests pick by position, for example 8 for the Schelm and 10 for the Gaukelspieler, so a new
    // entry belongs at the end; inserting one earlier would shift those picks.
    l.professionen = {
        Prof("Krieger", "", 18, false, true),                          // 0
        Prof("Söldner", "", 6, true, false),                           // 1
        Prof("Handwerker", "", 2, false, false),                       // 2
        Prof("Handwerker", "Schmied", 3, false, false),                // 3
        Prof("Gaukler", "", 4, true, false),                           // 4
        Prof("Hexer", "", 1, false, false, true, 'Z'),                 // 5
        Prof("Magier", "", 30, true, true, true, 'Z'),                 // 6
        Prof("Scharlatan", "", 8, false, false, true, 'H'),            // 7
        Prof("Schelm", "", 10, false, false, true, 'Z'),               // 8
        Prof("Zauberbarde", "", 4, false, false, false, 'Z'),          // 9
        Prof("Gaukelspieler", "", 5, true, false, false, 'V'),         // 10
        Prof("Wildnisläufer", "", 7, false, false, false, 'Z', true),  // 11
    };
    return l;
  }
  // The kind has to be set first, because Pick takes an index into the list of the current kind
  // and refuses an entry that kind does not offer. A failed ASSERT_TRUE leaves only this helper:
  // the failure is recorded, but the calling test runs on.
  void Choose(TStep1Kind kind, int entry) {
    model.ChooseKind(kind);
    ASSERT_TRUE(model.Pick(entry)) << entry;
  }

  // Members are constructed in this order, so wizard and run exist before the model that is built
  // on them, and they are destroyed after it. Keep the model last.
  test::TTempDir dir;
  TWizardState wizard;
  TRunWide run;
  TStep1Model model{wizard, run};
};

// Flattens the tree into indented lines, each with the entry it carries.
void Flatten(const std::vector<TStep1Node>& nodes, int depth, std::vector<std::string>& out) {
  for (const auto& n : nodes) {
    // A negative entry marks a node that is only a heading and gets no number. A node at depth 2
    // with entry 3 becomes four spaces, its text and " #3".
    out.push_back(std::string(depth * 2, ' ') + n.text + (n.entry >= 0 ? " #" + IntToStr(n.entry) : ""));
    Flatten(n.children, depth + 1, out);
  }
}
std::vector<std::string> Flat(const std::vector<TStep1Node>& tree) {
  std::vector<std::string> out;
  Flatten(tree, 0, out);
  return out;
}

// Groups and names appear in the order in which the list first mentions them. A name with an entry
// of its own carries its variants as children, as Handwerker does; Magier has only a variant, so
// its node is a bare heading without cost or number.
TEST_F(Step1ModelTest, TreeGroupsByCategoryAndNameWithCostSuffixes) {
  TRKPLists l;
  l.professionen = {Prof("Krieger", "", 18, false, true),
                    Prof("Söldner", "", 6, true, false),
                    Prof("Handwerker", "", 2, false, false),
                    Prof("Handwerker", "Schmied", 3, false, false),
                    Prof("Handwerker", "Zimmermann", 16, false, true),
                    Prof("Magier", "Hellsicht", 31, true, true, true)};
  // Prof puts everything without magie under "Kampf"; moving these three gives the tree a third
  // group between the other two.
  l.professionen[2].gruppe = l.professionen[3].gruppe = l.professionen[4].gruppe = "Handwerk";
  model.Open(l);
  model.ChooseKind(TStep1Kind::Profession);
  EXPECT_EQ(Flat(model.Tree()), (std::vector<std::string>{
                                    "Kampf",
                                    "  Krieger (18 GP) - z #0",
                                    "  Söldner (6 GP) - e #1",
                                    "Handwerk",
                                    "  Handwerker (2 GP) #2",
                                    "    Schmied (3 GP) #3",
                                    "    Zimmermann (16 GP) - z #4",
                                    "Magie",
                                    "  Magier",
                                    "    Hellsicht (31 GP) - z - e #5",
                                }));
  // Second and third professions are never time-consuming ones.
  model.ChooseKind(TStep1Kind::Zweitprofession);
  // The numbers are positions in the full list, not in the filtered tree: Söldner stays #1
  // although Krieger, #0, is gone. The group "Magie" vanishes too, since its single entry is
  // time-consuming.
  EXPECT_EQ(Flat(model.Tree()), (std::vector<std::string>{"Kampf", "  Söldner (6 GP) - e #1", "Handwerk",
                                                          "  Handwerker (2 GP) #2", "    Schmied (3 GP) #3"}));
  EXPECT_FALSE(model.Pick(0));  // not offered, so not taken either
  model.ChooseKind(TStep1Kind::Drittprofession);
  EXPECT_EQ(Flat(model.Tree()).size(), 5u);
}

// Race and profession are both chosen, so the missing culture is what blocks going on. Summary
// lines follow the slots: 0 race, 1 culture, 2 to 4 the professions.
TEST_F(Step1ModelTest, EmptyKindGivesAnEmptyTreeAndNoWayOn) {
  TRKPLists l = Lists();
  l.kulturen.clear();
  model.Open(l);
  Choose(TStep1Kind::Rasse, 0);
  Choose(TStep1Kind::Profession, 1);
  model.ChooseKind(TStep1Kind::Kultur);
  EXPECT_TRUE(model.Tree().empty());
  EXPECT_FALSE(model.Summary().canGoOn);
  EXPECT_EQ(model.Summary().lines[1], "<nicht gewählt>");
}

// The half-elf entry has the elf flag as well, yet gets the half-elf reduction: Scharlatan falls
// from 8 to 6, where a full elf pays 5. Hexer falls from 1 to 0 and not below. Söldner, without
// magic, keeps its 6.
TEST_F(Step1ModelTest, HalfElvesSeeMagicProfessionsCheaperInTreeAndTotal) {
  TRKPLists l = Lists();
  l.professionen = {Prof("Hexer", "", 1, false, false, true, 'Z'), Prof("Scharlatan", "", 8, false, false, true, 'H'),
                    Prof("Söldner", "", 6, true, false)};
  model.Open(l);
  model.ChooseKind(TStep1Kind::Profession);
  EXPECT_EQ(Flat(model.Tree())[1], "  Hexer (1 GP) #0");  // no race yet: full price
  Choose(TStep1Kind::Rasse, 2);                           // Halbelf, 5 GP
  model.ChooseKind(TStep1Kind::Profession);
  EXPECT_EQ(Flat(model.Tree()), (std::vector<std::string>{"Magie", "  Hexer (0 GP) #0", "  Scharlatan (6 GP) #1",
                                                          "Kampf", "  Söldner (6 GP) - e #2"}));
  Choose(TStep1Kind::Kultur, 0);
  Choose(TStep1Kind::Profession, 1);
  EXPECT_EQ(model.Summary().lines[2], "Scharlatan: 6 GP");
  // The total uses the reduced price, 5 + 0 + 6 = 11, so tree, summary line and total agree for
  // half-elves.
  EXPECT_EQ(model.Summary().total, 5 + 0 + 6);
  Choose(TStep1Kind::Profession, 0);
  EXPECT_EQ(model.Summary().lines[2], "Hexer: 0 GP");
  EXPECT_EQ(model.Summary().total, 5);
}

// The reduction follows zauberart, not magie: 'H' takes 3 off (8 to 5), 'V' takes 2 off (5 to 3),
// and 'Z' brings the Zauberbarde from 4 to 0, although two of these three have magie unset.
// Wildnisläufer also has 'Z' but is elven itself, so it costs the full 7.
TEST_F(Step1ModelTest, ElvesDoNotPayForTheSpellcastingOfANonElvenProfession) {
  TRKPLists l = Lists();
  l.professionen = {Prof("Zauberbarde", "", 4, false, false, false, 'Z'),
                    Prof("Scharlatan", "", 8, false, false, true, 'H'),
                    Prof("Gaukelspieler", "", 5, true, false, false, 'V'), Prof("Söldner", "", 6, true, false),
                    Prof("Wildnisläufer", "", 7, false, false, false, 'Z', true)};
  model.Open(l);
  Choose(TStep1Kind::Rasse, 1);  // Auelf, 26 GP
  Choose(TStep1Kind::Kultur, 0);
  struct Case {
    int profession;
    std::string line;
    int cost;
  } cases[] = {{0, "Zauberbarde: 0 GP", 0},
               {1, "Scharlatan: 5 GP", 5},
               {2, "Gaukelspieler: 3 GP", 3},
               {3, "Söldner: 6 GP", 6},
               {4, "Wildnisläufer: 7 GP", 7}};
  for (const Case& c : cases) {
    Choose(TStep1Kind::Profession, c.profession);
    EXPECT_EQ(model.Summary().lines[2], c.line);
    EXPECT_EQ(model.Summary().total, 26 + c.cost) << c.line;
    EXPECT_EQ(wizard.templateGP, model.Summary().total);  // stored at once
  }
  // The tree shows the full price: only half-elves see a reduction there.
  model.ChooseKind(TStep1Kind::Profession);
  EXPECT_EQ(model.Tree()[0].children[0].text, "Zauberbarde (4 GP)");
}

// The surcharge depends on profession 1: 15 GP if it is not a first profession, 5 GP if it is.
// Changing profession 1 therefore alters the total and can also empty the later slots.
TEST_F(Step1ModelTest, BroadEducationSurchargeAndTheVisibleSlots) {
  model.Open(Lists());
  Choose(TStep1Kind::Rasse, 0);
  Choose(TStep1Kind::Kultur, 0);
  EXPECT_FALSE(model.Summary().secondVisible);
  Choose(TStep1Kind::Profession, 2);  // Handwerker, not a first profession
  EXPECT_TRUE(model.Summary().secondVisible);
  EXPECT_FALSE(model.Summary().thirdVisible);
  EXPECT_TRUE(model.Summary().canGoOn);
  EXPECT_EQ(model.Summary().surchargeNote, "");
  Choose(TStep1Kind::Zweitprofession, 4);  // Gaukler
  EXPECT_EQ(model.Summary().surchargeNote, "(+15 GP für breitgefächerte Bildung)");
  // Handwerker 2, Gaukler 4 and the surcharge 15 make 21. With Söldner as profession 1 the same
  // second profession gives 6 + 4 + 5 = 15.
  EXPECT_EQ(model.Summary().total, 0 + 0 + 2 + 4 + 15);
  EXPECT_FALSE(model.Summary().thirdVisible);
  Choose(TStep1Kind::Profession, 1);  // Söldner: a first profession
  EXPECT_EQ(model.Summary().surchargeNote, "(+5 GP für breitgefächerte Bildung)");
  EXPECT_EQ(model.Summary().total, 6 + 4 + 5);
  EXPECT_TRUE(model.Summary().thirdVisible);
  Choose(TStep1Kind::Drittprofession, 10);  // Gaukelspieler
  EXPECT_EQ(model.Summary().lines[4], "Gaukelspieler: 5 GP");
  EXPECT_EQ(model.Summary().surchargeNote, "(+5 GP für breitgefächerte Bildung)");
  // The third profession adds its own 5 GP, but the surcharge is counted once: 6 + 4 + 5 + 5 = 20.
  EXPECT_EQ(model.Summary().total, 6 + 4 + 5 + 5);
  // Profession 1 no longer a first profession: the third one goes.
  Choose(TStep1Kind::Profession, 2);
  // An empty slot is a null pointer. Just the third slot is cleared here; the second profession
  // stays, since a Handwerker may still have one.
  EXPECT_EQ(model.Chosen(4), nullptr);
  EXPECT_NE(model.Chosen(3), nullptr);
  EXPECT_FALSE(model.Summary().thirdVisible);
  // A time-consuming first profession leaves no room for others.
  Choose(TStep1Kind::Profession, 0);  // Krieger
  EXPECT_EQ(model.Chosen(3), nullptr);
  EXPECT_FALSE(model.Summary().secondVisible);
  EXPECT_EQ(model.Summary().surchargeNote, "");
  EXPECT_EQ(model.Summary().lines[3], "<nicht gewählt>");
}

// Each pick can change the other slot, so the order of the calls matters: the slot picked last
// keeps its entry, and the other one is filled, replaced or cleared to match it.
TEST_F(Step1ModelTest, SchelmRuleBothWays) {
  model.Open(Lists());
  Choose(TStep1Kind::Rasse, 0);
  Choose(TStep1Kind::Kultur, 0);
  Choose(TStep1Kind::Profession, 1);  // Söldner
  // A Schelm culture brings the last Schelm profession as profession 1 (and the last Schelm culture).
  Choose(TStep1Kind::Kultur, 1);
  // The culture picked by hand stays, although Schelmenhof comes later in the list; Söldner gives
  // way to the Schelm.
  EXPECT_EQ(model.Chosen(1)->name, "Schelmensippe");
  EXPECT_EQ(model.Chosen(2)->name, "Schelm");
  // A Schelm profession with a non-Schelm culture brings the last Schelm culture.
  Choose(TStep1Kind::Kultur, 0);        // the culture changes back while profession 1 is a Schelm:
  EXPECT_EQ(model.Chosen(2), nullptr);  // the Schelm profession goes
  Choose(TStep1Kind::Profession, 8);
  EXPECT_EQ(model.Chosen(1)->name, "Schelmenhof");
  EXPECT_EQ(model.Chosen(2)->name, "Schelm");
  // A profession 1 without Schelm clears the Schelm culture.
  Choose(TStep1Kind::Profession, 2);
  EXPECT_EQ(model.Chosen(1), nullptr);
  EXPECT_EQ(model.Chosen(2)->name, "Handwerker");
  EXPECT_FALSE(model.Summary().canGoOn);
}

// The whole text must be an integer, so "12x" and "1.5" fail like "abc" and the empty text. No
// template files exist in this test, yet the reason is the budget: it is checked before anything
// is loaded. A refusal leaves run.GPBudget at 110 and the wizard without a race.
TEST_F(Step1ModelTest, BudgetThatIsNoNumberStopsGoingOnAndHandsNothingOn) {
  model.Open(Lists());
  Choose(TStep1Kind::Rasse, 0);
  Choose(TStep1Kind::Kultur, 0);
  Choose(TStep1Kind::Profession, 1);
  EXPECT_EQ(model.BudgetText(), "110");
  for (const char* text : {"abc", "", "12x", "1.5"}) {
    model.SetBudgetText(text);
    TStatus s = model.GoOn();
    EXPECT_FALSE(s) << text;
    EXPECT_EQ(s.Reason(), "Die Start-GP sind nicht korrekt") << text;
    EXPECT_FALSE(model.Weiter());
    EXPECT_EQ(run.GPBudget, 110);
    EXPECT_FALSE(wizard.rasse);
  }
}

TEST_F(Step1ModelTest, GoingOnLoadsTheTemplatesWithTheElfRule) {
  // One template file for every entry that is chosen below.
  TTyp race;
  // The same advantage stands here plain and with parameters, because the elf rule has to remove
  // both forms and leave V_DAM in place.
  race.autovn = {"V_VOZ", "V_DAM", "V_VOZ§23§2"};
  TTyp plain;
  ASSERT_TRUE(race.SaveTemplate(dir.File("rassen/Auelf.ra4")));
  ASSERT_TRUE(plain.SaveTemplate(dir.File("kulturen/Stadt.ku4")));
  TTyp profession;
  profession.name = "Söldner";
  profession.autovn = {"N_GOL"};
  // All these files have the same content, so differing results below come from zauberart and elf
  // of the index entry, not from the template.
  for (const char* f : {"Soeldner", "Jaeger", "Scharlatan", "Gaukelspieler", "Zauberbarde", "Wildnislaeufer"})
    ASSERT_TRUE(profession.SaveTemplate(dir.File(std::string("professionen/") + f + ".pr4")));

  // For a non-elven profession the race loses both V_VOZ entries, and the profession gains
  // something by zauberart: 'N' the long list, 'H' three V_MHA, 'V' the modifier "12>ASP", 'Z'
  // nothing. Additions follow the template's own N_GOL. With an elven profession race and
  // profession stay as loaded.
  struct Case {
    std::string file;
    char zauberart;
    bool elf;
    std::vector<std::string> raceAutovn, autovn, modifikatoren;
  } cases[] = {
      {"Jaeger",
       'N',
       false,
       {"V_DAM"},
       {"N_GOL", "V_VIZ", "V_MHA", "V_MHA", "V_MHA", "V_MHA", "V_MHA", "V_UBE", "V_UBE", "V_UBE", "V_UBE", "V_UBE",
        "V_SHG"},
       {}},
      {"Scharlatan", 'H', false, {"V_DAM"}, {"N_GOL", "V_MHA", "V_MHA", "V_MHA"}, {}},
      {"Gaukelspieler", 'V', false, {"V_DAM"}, {"N_GOL"}, {"12>ASP"}},
      {"Zauberbarde", 'Z', false, {"V_DAM"}, {"N_GOL"}, {}},
      {"Wildnislaeufer", 'Z', true, {"V_VOZ", "V_DAM", "V_VOZ§23§2"}, {"N_GOL"}, {}},
  };
  for (const Case& c : cases) {
    TRKPLists l;
    l.rassen = {Race("Auelf", 26, true)};
    // Index paths use backslashes while the files were saved with forward slashes; loading has to
    // find them all the same.
    l.rassen[0].datei = "rassen\\Auelf.ra4";
    l.kulturen = {Entry("Elf", "Stadt", "", 0, "kulturen\\Stadt.ku4")};
    l.professionen = {Prof(c.file, "", 3, false, false, false, c.zauberart, c.elf)};
    l.professionen[0].datei = "professionen\\" + c.file + ".pr4";
    model.Open(l);
    Choose(TStep1Kind::Rasse, 0);
    Choose(TStep1Kind::Kultur, 0);
    Choose(TStep1Kind::Profession, 0);
    model.SetBudgetText("120");
    ASSERT_TRUE(model.GoOn()) << c.file;
    EXPECT_TRUE(model.Weiter());
    EXPECT_EQ(run.GPBudget, 120);
    ASSERT_TRUE(wizard.rasse && wizard.kultur && wizard.professionen[0]);
    EXPECT_FALSE(wizard.professionen[1]);
    // The lists are compared exactly, order and repeats included, so additions left over from an
    // earlier case would show up here.
    EXPECT_EQ(wizard.rasse->autovn, c.raceAutovn) << c.file;
    EXPECT_EQ(wizard.professionen[0]->autovn, c.autovn) << c.file;
    EXPECT_EQ(wizard.professionen[0]->modifikatoren, c.modifikatoren) << c.file;
    EXPECT_EQ(wizard.templateGP, model.Summary().total);
  }
}

// The templates are saved from an empty TTyp, so whatever stands in autovn afterwards was added by
// going on.
TEST_F(Step1ModelTest, DwarvenMagesGetTheIronAuraAndSixInabilities) {
  TTyp t;
  for (const char* f : {"rassen/Zwerg.ra4", "kulturen/Stadt.ku4", "professionen/Magier.pr4"})
    ASSERT_TRUE(t.SaveTemplate(dir.File(f)));
  TRKPLists l;
  l.rassen = {Race("Zwerg", 12, false, false, true), Race("Mittelländer", 0)};
  // Both races share one file, and both professions share another. The template cannot tell them
  // apart, so the rule must depend on the zwerg flag and the name in the index entry.
  l.rassen[0].datei = l.rassen[1].datei = "rassen\\Zwerg.ra4";
  l.kulturen = {Entry("Mensch", "Stadt", "", 0, "kulturen\\Stadt.ku4")};
  l.professionen = {Prof("Magier", "", 30, true, true, true, 'Z'), Prof("Magierin", "", 30, true, true, true, 'Z')};
  l.professionen[0].datei = l.professionen[1].datei = "professionen\\Magier.pr4";
  model.Open(l);
  Choose(TStep1Kind::Rasse, 0);
  Choose(TStep1Kind::Kultur, 0);
  Choose(TStep1Kind::Profession, 0);
  ASSERT_TRUE(model.GoOn());
  EXPECT_EQ(wizard.professionen[0]->autovn, (TStrings{"V_EIA", "N_UNM§1M_EIGE§1", "N_UNM§1M_EINF§1", "N_UNM§1M_FORM§1",
                                                      "N_UNM§1M_HEIL§1", "N_UNM§1M_HELL§1", "N_UNM§1M_HERR§1"}));
  // Only the name "Magier" exactly, and only for dwarves.
  for (auto [race, profession] : {std::pair{0, 1}, std::pair{1, 0}}) {
    model.Open(l);
    Choose(TStep1Kind::Rasse, race);
    Choose(TStep1Kind::Kultur, 0);
    Choose(TStep1Kind::Profession, profession);
    ASSERT_TRUE(model.GoOn());
    EXPECT_TRUE(wizard.professionen[0]->autovn.empty());
  }
}

// None of the three chosen files exists, and the reason names the race's, spelled as in the index.
// The wizard must stay empty, with no half-loaded set of templates.
TEST_F(Step1ModelTest, AMissingTemplateFileStopsGoingOnWithItsName) {
  TRKPLists l = Lists();
  model.Open(l);
  Choose(TStep1Kind::Rasse, 0);
  Choose(TStep1Kind::Kultur, 0);
  Choose(TStep1Kind::Profession, 1);
  TStatus s = model.GoOn();
  ASSERT_FALSE(s);
  EXPECT_NE(s.Reason().find("rassen\\Mittelländer.ra4"), std::string::npos) << s.Reason();
  EXPECT_FALSE(model.Weiter());
  EXPECT_TRUE(wizard.Empty());
}

TEST_F(Step1ModelTest, OpenReadsTheIndexAndInTestModeTheTestIndexFirstWithPreselection) {
  // Fields are separated by "$", and the first letter sends a line to races, cultures or
  // professions. The "x" line belongs to none of them and is skipped without making Open fail.
  dir.WriteLines("daten/rkpindex.dat", {"r$0$Mittelländer$$rassen\\m.ra4$0$0$0$0", "k$0$Stadt$$kulturen\\s.ku4$0$0",
                                        "p$0$Söldner$$professionen\\s.pr4$6$1$0$0$0$N", "x$ungültig"});
  ASSERT_TRUE(model.Open());
  EXPECT_EQ(model.Lists().rassen.size(), 1u);
  EXPECT_EQ(model.Chosen(0), nullptr);
  EXPECT_EQ(model.Kind(), TStep1Kind::Rasse);

  dir.WriteLines("test/rkpindex2.dat", {"r$1$Testzwerg$$rassen\\z.ra4$12$0$0$1"});
  run.TestMode = true;
  run.GPBudget = 95;
  ASSERT_TRUE(model.Open());
  // The test index holds just a race, so its entry comes before the Mittelländer while culture and
  // profession still come from the main index. Entry 0 of each list is then preselected, which
  // already makes going on possible.
  ASSERT_EQ(model.Lists().rassen.size(), 2u);
  EXPECT_EQ(model.Lists().rassen[0].name, "Testzwerg");
  EXPECT_EQ(model.Chosen(0)->name, "Testzwerg");
  EXPECT_EQ(model.Chosen(1)->name, "Stadt");
  EXPECT_EQ(model.Chosen(2)->name, "Söldner");
  EXPECT_EQ(model.BudgetText(), "95");
  EXPECT_TRUE(model.Summary().canGoOn);
  EXPECT_EQ(model.SelectedEntry(), 0);

  // The test index is still there and test mode is on, but the main index is required. The failed
  // Open also drops the lists from the previous call.
  std::filesystem::remove(dir.File("daten/rkpindex.dat"));
  TStatus s = model.Open();
  EXPECT_FALSE(s);
  EXPECT_NE(s.Reason().find("rkpindex.dat"), std::string::npos) << s.Reason();
  EXPECT_TRUE(model.Lists().rassen.empty());
}

TEST_F(Step1ModelTest, AbandoningLeavesNothingBehind) {
  model.Open(Lists());
  Choose(TStep1Kind::Rasse, 1);
  // Picking a race already writes its cost into the wizard, so abandoning has to reset templateGP
  // as well as the model's own lists and choices.
  EXPECT_EQ(wizard.templateGP, 26);
  model.Abandon();
  EXPECT_TRUE(wizard.Empty());
  EXPECT_EQ(wizard.templateGP, 0);
  EXPECT_TRUE(model.Lists().rassen.empty());
  EXPECT_EQ(model.Chosen(0), nullptr);
}

}  // namespace
}  // namespace ormel
