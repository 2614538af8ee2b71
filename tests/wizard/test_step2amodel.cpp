// Step 2a on its model: building the hero from templates, the bonuses applied at once, and every
// kind of choice the templates offer, with each question scripted.
#include "wizard/step2amodel.h"

#include <gtest/gtest.h>

#include "rules/enginefixture.h"
#include "rules/typ.h"
#include "support/testsupport.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

using namespace ormel::test;

// A test writes what it needs into the race, culture and profession templates, queues the answers
// to the questions it expects, and calls Build, which asks those questions while it makes the
// hero. Choices that stay open are then worked through with Pick, and the hero and the model's
// lists are read between the steps. Answers must therefore be queued before the call that asks for
// them. The catalog outlives a single test, so it is emptied before and after; dialogs, wizard and
// model are created anew for each test.
class Step2aModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_HIEB", "Hiebwaffen", kGroupCombat, 'D', "A");
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'E', "A");
    CatTalent("T_SAEB", "Säbel", kGroupCombat, 'D', "A");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    CatTalent("T_SWIM", "Schwimmen", kGroupPhysical, 'B', "GE/KO/KK");
    CatTalent("T_ZECH", "Zechen", kGroupPhysical, 'A', "IN/KO/KK");
    CatTalent("T_SCHM", "Grobschmied", kGroupCraft, 'B', "FF/KO/KK");
    // A language carries two links that the templates use through placeholders: its script, which
    // "[S_G*]" resolves to, and its old form, which "[L_AMU]" resolves to. With Garethi as mother
    // tongue "[L_AMU]" becomes Bosparano; an empty old form means there is none.
    auto language = [](const char* id, const char* name, const char* script, const char* old) {
      TTalent* t = CatTalent(id, name, 6, 'A', "KL/IN/CH");
      t->script = script;
      t->oldForm = old;
    };
    language("L_GARE", "Garethi", "S_KUSL", "L_BOSP");
    language("L_BOSP", "Bosparano", "S_KUSL", "");
    language("L_THOR", "Thorwalsch", "S_HJAL", "");
    language("L_TULA", "Tulamidya", "S_TULA", "");
    CatTalent("S_KUSL", "Kusliker Zeichen", kGroupScripts, 'A', "KL/KL/FF");
    CatTalent("S_HJAL", "Hjaldingsche Runen", kGroupScripts, 'A', "KL/KL/FF");
    CatTalent("S_TULA", "Tulamidya-Zeichen", kGroupScripts, 'A', "KL/KL/FF");
    CatVN("V_BTA", "Begabung für Talent", 3);
    CatVN("V_HEI", "Herausragende Eigenschaft", 8);
    CatVN("V_ORT", "Ortskenntnis [Ort]", 3);  // any bracketed part asks for the detail
    CatVN("N_GOL", "Goldgier", -1);
    CatVN("V_GLU", "Glück", 6);
    CatVN("V_AUS", "Ausdauernd", 1);
    CatSF("SF_RUES1", "Rüstungsgewöhnung I", 150);
    CatSF("SF_FINT", "Finte", 200);
    // The detail question for "Rüstungsgewöhnung I" offers the names from this table, while the
    // hero stores the code: picking "Kettenhemd" leaves "RUKET" in detail1.
    Tables().ruestungen = {{"RUKET", "Kettenhemd"}, {"RULED", "Lederharnisch"}};
    // Spell lines show this name in brackets; the spell itself keeps the code "P_MAG".
    Tables().repr = {{"P_MAG", "Gildenmagisch"}};
    CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG");
    // Add takes over ownership and hands back a plain pointer, so id and name are filled in after
    // the maneuver already belongs to the catalog.
    auto* m = Catalog().manoever.Add(std::make_unique<TManoever>());
    m->id = "MV_FUSS";
    m->name = "Fußfeger";
    // Comes after the last item so that the rebuilt lists can take in everything added above.
    Catalog().RebuildLists();

    wizard.Clear();
    wizard.rasse = std::make_unique<TTyp>();
    wizard.kultur = std::make_unique<TTyp>();
    wizard.professionen[0] = std::make_unique<TTyp>();
    Race().name = "Mittelländer";
    Culture().name = "Stadt";
    // A single language needs no question, so tests about other things can build without queueing
    // an answer for the mother tongue.
    Culture().muttersprache = "L_GARE";
    Profession().name = "Söldner";
  }
  // An answer left in the queue means that an expected question never came, which would otherwise
  // pass unnoticed. The wizard is cleared first, so the hero goes while the catalog it was built
  // on still has its items.
  void TearDown() override {
    EXPECT_TRUE(dialogs.AllAnswersUsed()) << "a scripted answer was not asked for";
    wizard.Clear();
    ResetCatalog();
  }
  TTyp& Race() { return *wizard.rasse; }
  TTyp& Culture() { return *wizard.kultur; }
  // Asking for an empty slot fills it, so merely calling Profession(1) turns the hero into one
  // with two professions.
  TTyp& Profession(int i = 0) {
    if (!wizard.professionen[i]) wizard.professionen[i] = std::make_unique<TTyp>();
    return *wizard.professionen[i];
  }
  // Valid only once a build has made the hero; until then wizard.held is null.
  theld& Hero() { return *wizard.held; }
  // The lookup result is used unchecked, so the id must be a talent the hero has. Talents from the
  // catalog are there even without a bonus, which lets tests read a 0 from them.
  TWert& Talent(const std::string& id) { return Hero().FindTalent(id)->value; }
  /// Builds and expects that every scripted answer was used.
  void Build(int budget = 110) {
    TStatus s = model.Build(budget);
    // A fatal assertion leaves only this helper, not the calling test, which goes on with whatever
    // state the failed build left.
    ASSERT_TRUE(s) << s.Reason();
  }
  // `alternative` and `value` are positions in the lists as they stand now, and both lists shrink
  // as picks are made. A refusal fails the test, so tests that expect one call model.Pick
  // directly.
  void Pick(int alternative, int value = 0) {
    TStatus s = model.Pick(alternative, value);
    ASSERT_TRUE(s) << s.Reason();
  }
  std::vector<std::string> PromptTexts() const {
    std::vector<std::string> out;
    for (const auto& p : dialogs.Prompts()) out.push_back(p.text);
    return out;
  }

  // Declared ahead of the model because members are initialised in this order and the model is
  // constructed from dialogs and wizard.
  TScriptedDialogs dialogs;
  TWizardState wizard;
  TStep2aModel model{Catalog(), wizard, dialogs};
};

// The templates get different values for the same field, so each expectation also shows which
// template won or in which order the parts were joined.
TEST_F(Step2aModelTest, BuildingCopiesWhatTheTemplatesFix) {
  Race().somax = 12;
  Race().haarfarben[3] = "rot";
  Race().groesse = "2W20+160";
  Race().gewichtsabzug = 100;
  Race().sonderregeln = {"R"};
  Race().empfohlen = "V_GLU";
  Race().vnkosten = {"race"};
  Culture().variante = "Hafen";
  Culture().somax = 10;
  Culture().sonderregeln = {"K"};
  Culture().vnkosten = {"culture"};
  Culture().sfverbilligt = {"SF_FINT"};
  Profession().besitz = {"ein Soldbuch"};
  Profession().gp = 6;
  Profession().ungeeignet = "N_GOL";
  Profession().vnkosten = {"p1"};
  Profession().somax = 14;
  // What the templates cost comes off the budget before the hero gets it: 120 - 17 leaves 103 GP.
  wizard.templateGP = 17;
  Build(120);
  EXPECT_TRUE(model.Fertig());  // nothing to choose
  EXPECT_TRUE(dialogs.Prompts().empty());
  theld& h = Hero();
  EXPECT_TRUE(h.generierung);
  EXPECT_EQ(h.verfuegbareGP, 120 - 17);
  // The limits for SO are 12 from the race, 10 from the culture and 14 from the profession; the
  // lowest one holds.
  EXPECT_EQ(h.werte[kSO].maximum, 10);
  EXPECT_EQ(h.werte[kMU].base, 8);
  EXPECT_EQ(h.rasseName, "Mittelländer");
  EXPECT_EQ(h.kulturName, "Stadt (Hafen)");
  EXPECT_EQ(h.professionName, "Söldner");
  EXPECT_EQ(h.professionsGP, 6);
  EXPECT_EQ(h.besitz, TStrings{"ein Soldbuch"});
  EXPECT_EQ(h.sonderregeln, (TStrings{"R", "K"}));
  EXPECT_EQ(h.haarfarben[3], "rot");
  EXPECT_EQ(h.groesse, "2W20+160");
  EXPECT_EQ(h.gewichtsabzug, 100);
  EXPECT_EQ(h.sfverbilligt, TStrings{"SF_FINT"});
  // The lists are joined with commas and an empty one keeps its place: the race's entry stands
  // first, the profession's entry below stands third.
  EXPECT_EQ(h.empfohlen, "V_GLU,,");
  EXPECT_EQ(h.ungeeignet, ",,N_GOL");
  // Here the profession comes first and the race last, the reverse of the order in which
  // sonderregeln are joined.
  EXPECT_EQ(h.vnkosten, (TStrings{"p1", "culture", "race"}));
  EXPECT_TRUE(h.FindTalent("L_GARE")->motherTongue);
}

// The price of 6 set on the first profession must not reach the hero once a second slot is filled;
// -999999 stands there instead. Names and possessions follow the order of the slots, not the order
// in which the test sets them.
TEST_F(Step2aModelTest, TwoProfessionsAreBothNamedAndHaveNoProfessionPrice) {
  Profession().gp = 6;
  Profession(1).name = "Gaukler";
  Profession(1).besitz = {"Jonglierbälle"};
  Profession().besitz = {"ein Soldbuch"};
  Build();
  EXPECT_EQ(Hero().professionsGP, -999999);
  EXPECT_EQ(Hero().professionName, "Söldner / Gaukler");
  EXPECT_EQ(Hero().besitz, (TStrings{"ein Soldbuch", "Jonglierbälle"}));
}

TEST_F(Step2aModelTest, MotherTongueChoiceShowsTheMarkAndCannotBeDeclined) {
  // "|" separates the alternatives. The "§8" behind Garethi is shown as " [L]" in the list and
  // sets markL on the talent when that entry is chosen.
  Culture().muttersprache = "L_THOR|L_GARE§8";
  dialogs.Pick("", false);  // declined: asked again
  // The answer names the entry as it is displayed, so the mark is part of it.
  dialogs.Pick("Garethi [L]", false);
  Build();
  // The declined question and its repetition must be identical, entries included.
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  for (const auto& p : dialogs.Prompts()) {
    EXPECT_EQ(p.kind, TPromptRecord::Choose);
    EXPECT_EQ(p.text, "Wahl der Muttersprache");
    EXPECT_EQ(p.entries, (std::vector<std::string>{"Thorwalsch", "Garethi [L]"}));
  }
  EXPECT_TRUE(Hero().FindTalent("L_GARE")->motherTongue);
  EXPECT_TRUE(Hero().FindTalent("L_GARE")->markL);
  EXPECT_FALSE(Hero().FindTalent("L_THOR")->motherTongue);
}

// The first mother tongue has to be settled before the second, because "[L_AMU]" is resolved
// through it. Tulamidya is the culture's only second language and is taken without a question, so
// just two of the four language fields lead to a prompt.
TEST_F(Step2aModelTest, SecondMotherTongueIsExpandedAndSecondLanguagesComeFromCultureAndProfessions) {
  Culture().muttersprache = "L_GARE";
  Culture().muttersprache2 = "[L_AMU]|L_THOR";  // the old form of Garethi, or Thorwalsch
  Culture().zweitsprache = "L_TULA";
  Profession().zweitsprache = "L_BOSP|L_THOR";
  // Answers are used up in the order of the questions: second mother tongue first, then the
  // profession's second language.
  dialogs.Pick("Bosparano", false);
  dialogs.Pick("Thorwalsch", false);
  Build();
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Wahl der zweiten Muttersprache", "Wahl der Zweitsprache"}));
  EXPECT_EQ(dialogs.Prompts()[0].entries, (std::vector<std::string>{"Bosparano", "Thorwalsch"}));
  EXPECT_TRUE(Hero().FindTalent("L_BOSP")->motherTongue);
  EXPECT_TRUE(Hero().FindTalent("L_TULA")->secondLanguage);
  EXPECT_TRUE(Hero().FindTalent("L_THOR")->secondLanguage);
}

TEST_F(Step2aModelTest, CultureWithoutMotherTongueGivesNoneAndAsksNothing) {
  Culture().muttersprache.clear();
  // Without a mother tongue the "[L_MUT]" bonus of 6 has no target and falls away, neither failing
  // the build nor opening a choice. The Zechen entry behind it shows that the rest of the list is
  // still applied.
  Culture().modifikatoren = {"[L_MUT]§26§2", "T_ZECH§21§2"};
  Build();
  EXPECT_TRUE(dialogs.Prompts().empty());
  EXPECT_TRUE(model.Fertig());
  for (const char* id : {"L_GARE", "L_THOR", "L_TULA", "L_BOSP"}) {
    EXPECT_FALSE(Hero().FindTalent(id)->motherTongue) << id;
    EXPECT_EQ(Talent(id).Sum(), 0) << id;
  }
  EXPECT_EQ(Talent("T_ZECH").culture, 1);
}

TEST_F(Step2aModelTest, BonusesWithoutChoiceGoToTheComponentOfTheirTemplate) {
  // The bonus stands between two "§2" marks: "§21§2" is 1 and "§210§2" is 10. It goes into the
  // race part of the value because the race gives it, which keeps the three bonuses on Zechen
  // apart.
  Race().modifikatoren = {"T_ZECH§21§2", "MU§21§2", "LEP§210§2"};
  Culture().modifikatoren = {"T_ZECH§22§2§4in der Taverne gelernt§4", "[L_MUT]§26§2"};
  // An advantage's number is its level, so Goldgier arrives at level 5.
  Culture().autovn = {"N_GOL§25§2", "V_UNBEKANNT"};
  // "&" joins bonuses that are given together, in contrast to "|", which opens a choice.
  Profession().modifikatoren = {"!T_ZECH§23§2", "T_HIEB§21§2&T_SAEB§21§2"};
  Profession().autosf = {"SF_FINT"};
  // The code between the "§7" marks is the representation. Coming from hauszauber is what sets
  // houseSpell.
  Profession().hauszauber = {"Z_FLAM§7P_MAG§7"};
  // The spell list may also name a maneuver, which then lands among the hero's maneuvers.
  Profession().sonstigezauber = {"MV_FUSS"};
  Build();
  EXPECT_TRUE(model.Fertig());
  EXPECT_TRUE(dialogs.Prompts().empty());
  const TWert& zech = Talent("T_ZECH");
  EXPECT_EQ(zech.race, 1);
  EXPECT_EQ(zech.culture, 2);     // the note does not hide the talent
  EXPECT_EQ(zech.profession, 3);  // nor does the "!" of an entry without choice
  EXPECT_EQ(Hero().werte[kMU].race, 1);
  EXPECT_EQ(Hero().werte[kLEP].race, 10);
  EXPECT_EQ(Talent("L_GARE").culture, 6);
  // The pointer must refer to the hero's own talent entry, the one that just got the bonus.
  EXPECT_EQ(Hero().letzteSprache, Hero().FindTalent("L_GARE"));
  EXPECT_EQ(Talent("T_HIEB").profession, 1);
  EXPECT_EQ(Talent("T_SAEB").profession, 1);
  const TVN* gold = Hero().FindVN("N_GOL");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->level, 5);
  // Marks the item as given by a template.
  EXPECT_TRUE(gold->fixed);
  EXPECT_EQ(Hero().FindVN("V_UNBEKANNT"), nullptr);  // not in the catalog: skipped
  const TSF* finte = Hero().FindSF("SF_FINT");
  ASSERT_NE(finte, nullptr);
  EXPECT_TRUE(finte->fixed);
  const TZauber* flam = Hero().FindSpell("Z_FLAM");
  ASSERT_NE(flam, nullptr);
  EXPECT_TRUE(flam->houseSpell);
  EXPECT_EQ(flam->representation, "P_MAG");
  EXPECT_NE(Hero().FindManeuver("MV_FUSS"), nullptr);
}

TEST_F(Step2aModelTest, EverySpellOfAChoiceNamesItsRepresentationAndGetsIt) {
  CatSpell("Z_LICH", "Lichtkugel", 'B', "KL/IN/CH", "P_MAG");
  // The representation is written behind each alternative separately, so each line has to show it
  // and the picked spell has to carry it.
  Profession().sonstigezauber = {"Z_LICH§7P_MAG§7|Z_FLAM§7P_MAG§7"};
  Build();
  ASSERT_FALSE(model.Fertig());
  EXPECT_EQ(model.AlternativeLines(),
            (std::vector<std::string>{"Lichtkugel (Gildenmagisch)", "Flammenstrahl (Gildenmagisch)"}));
  Pick(0);
  const TZauber* lich = Hero().FindSpell("Z_LICH");
  ASSERT_NE(lich, nullptr);
  EXPECT_EQ(lich->representation, "P_MAG");
}

TEST_F(Step2aModelTest, OpenChoicesAreListedTopmostFirstAndWorkedThroughInOrder) {
  // "#1>" asks for one point to be distributed over the talents behind it. The race's choice is
  // listed ahead of the culture's.
  Race().modifikatoren = {"#1>T_KLET|T_SWIM"};
  Culture().modifikatoren = {"T_ZECH§21§2|T_SCHM§21§2"};
  Build();
  EXPECT_FALSE(model.Fertig());
  EXPECT_EQ(model.OpenParagraphs(), (std::vector<std::string>{"1 Punkt verteilen auf: Klettern oder Schwimmen",
                                                              "Zechen +1 oder Grobschmied +1"}));
  EXPECT_EQ(model.Instruction(), "1 Punkt verteilen");
  // The lines carry no amount, since a pick in a point distribution is worth one point.
  EXPECT_EQ(model.AlternativeLines(), (std::vector<std::string>{"TAW Klettern", "TAW Schwimmen"}));
  EXPECT_FALSE(model.ValuesVisible());
  Pick(1);
  EXPECT_EQ(Talent("T_SWIM").race, 1);
  // The finished choice is gone and the next one has moved to the top, so Instruction and Pick now
  // refer to it.
  EXPECT_EQ(model.OpenParagraphs(), (std::vector<std::string>{"Zechen +1 oder Grobschmied +1"}));
  EXPECT_EQ(model.Instruction(), "Einen Eintrag auswählen");
  Pick(0);
  EXPECT_EQ(Talent("T_ZECH").culture, 1);
  EXPECT_TRUE(model.Fertig());
  EXPECT_TRUE(model.OpenParagraphs().empty());
  EXPECT_TRUE(model.Bonuses().empty());
  EXPECT_FALSE(model.Pick(0));  // nothing left to pick
}

// The choice stays on top until its points are used up, with the remaining count in the
// instruction. Putting all three on Klettern shows that no alternative is forced to get a share.
TEST_F(Step2aModelTest, ThreePointsOverTwoTalentsOnePointPerPick) {
  Race().modifikatoren = {"#3>T_KLET|T_SWIM"};
  Build();
  EXPECT_EQ(model.Instruction(), "3 Punkte verteilen");
  Pick(0);
  EXPECT_EQ(model.Instruction(), "2 Punkte verteilen");
  EXPECT_EQ(model.Alternatives().size(), 2u);  // without a maximum nothing leaves the list
  Pick(0);
  EXPECT_FALSE(model.Fertig());
  Pick(0);
  EXPECT_EQ(Talent("T_KLET").race, 3);
  EXPECT_EQ(Talent("T_SWIM").race, 0);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, AMaximumPerAlternativeTakesItOffTheListAndMinusPointsCountUp) {
  // "^2" limits each alternative to 2 of the 3 points, and the note between the "§4" marks ends up
  // in the instruction. "#-2" is a distribution of two minus points.
  Race().modifikatoren = {"#3^2>T_KLET|T_SWIM§4im Gebirge§4", "#-2>T_ZECH|T_SCHM"};
  Build();
  EXPECT_EQ(model.Instruction(), "3 Punkte (je max.2) verteilen (im Gebirge)");
  Pick(0);
  Pick(0);
  EXPECT_EQ(model.AlternativeLines(), std::vector<std::string>{"TAW Schwimmen"});
  // Klettern left the list when it reached 2, so position 0 now means Schwimmen, which takes the
  // third point.
  Pick(0);
  EXPECT_EQ(Talent("T_KLET").race, 2);
  EXPECT_EQ(Talent("T_SWIM").race, 1);
  // The second choice distributes minus points.
  EXPECT_EQ(model.Instruction(), "-2 Punkte verteilen");
  // Each pick here takes one away: the count runs -2, -1, done, and both points lower Grobschmied
  // to -2.
  Pick(1);
  EXPECT_EQ(model.Instruction(), "-1 Punkt verteilen");
  Pick(1);
  EXPECT_EQ(Talent("T_SCHM").race, -2);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, ValuesTwoAndOneOverThreeTalentsOneValuePerPick) {
  // The part before ">" lists values instead of a number of points. Each value is given once and
  // each talent gets at most one, so the third talent ends with nothing.
  Culture().modifikatoren = {"2|1>T_KLET|T_SWIM|T_ZECH"};
  Build();
  EXPECT_EQ(model.Instruction(), "Boni zuordnen");
  ASSERT_TRUE(model.ValuesVisible());
  EXPECT_EQ(model.Values(), (std::vector<std::string>{"2", "1"}));
  // The refusal must leave the choice as it was, because the picks below still count on both
  // values.
  EXPECT_FALSE(model.Pick(0, 5));  // no such value
  Pick(2, 1);                      // Zechen gets the 1
  EXPECT_EQ(model.Values(), std::vector<std::string>{"2"});
  EXPECT_EQ(model.AlternativeLines(), (std::vector<std::string>{"TAW Klettern", "TAW Schwimmen"}));
  Pick(0, 0);
  EXPECT_EQ(Talent("T_ZECH").culture, 1);
  EXPECT_EQ(Talent("T_KLET").culture, 2);
  EXPECT_EQ(Talent("T_SWIM").culture, 0);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, ReplacingChoiceOfAProfessionPutsTheOldBonusBackIntoTheValues) {
  // The plain entry is applied during the build. The "!" in front of the choice makes a pick
  // replace the bonus the profession already gave, and the replaced 2 joins the values still to be
  // given.
  Profession().modifikatoren = {"T_HIEB§22§2", "!3|2>T_SCHW|T_HIEB|T_SAEB"};
  Build();
  EXPECT_EQ(Talent("T_HIEB").profession, 2);
  Pick(1, 0);  // Hiebwaffen gets the 3; its 2 comes back
  EXPECT_EQ(Talent("T_HIEB").profession, 3);
  EXPECT_EQ(model.Values(), (std::vector<std::string>{"2", "2"}));
  // Two values of 2 are left for Schwerter and Säbel. Each pick removes its talent, so position 0
  // is Schwerter first and Säbel second.
  Pick(0, 0);
  EXPECT_FALSE(model.Fertig());
  Pick(0, 0);
  EXPECT_EQ(Talent("T_SCHW").profession, 2);
  EXPECT_EQ(Talent("T_SAEB").profession, 2);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, ReplacingChoiceWithoutValuesOffersTheOldBonusAgain) {
  // Picking Hiebwaffen replaces its 2 by 1 instead of adding up to 3. The freed 2 keeps the choice
  // open as a value list, and Säbel then gets that 2, not the +1 written beside it.
  Profession().modifikatoren = {"T_HIEB§22§2", "!T_HIEB§21§2|T_SAEB§21§2"};
  Build();
  Pick(0);
  EXPECT_EQ(Talent("T_HIEB").profession, 1);
  ASSERT_FALSE(model.Fertig());
  EXPECT_TRUE(model.ValuesVisible());
  EXPECT_EQ(model.Values(), std::vector<std::string>{"2"});
  Pick(0, 0);
  EXPECT_EQ(Talent("T_SAEB").profession, 2);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, CountOfAlternativesToPick) {
  // The number between the "§6" marks says how many alternatives to take. It stands behind the
  // last alternative but counts for the whole choice.
  Culture().modifikatoren = {"T_KLET§21§2|T_SWIM§21§2|T_ZECH§21§2§62§6", "T_HIEB|T_SCHW§63§6"};
  Build();
  EXPECT_EQ(model.Instruction(), "2 Einträge wählen");
  Pick(2);
  EXPECT_EQ(model.Instruction(), "1 Einträge wählen");
  EXPECT_FALSE(model.Fertig());
  Pick(0);
  EXPECT_EQ(Talent("T_ZECH").culture, 1);
  EXPECT_EQ(Talent("T_KLET").culture, 1);
  EXPECT_EQ(Talent("T_SWIM").culture, 0);
  // Three to pick from two: the choice ends when nothing is left.
  EXPECT_EQ(model.Instruction(), "3 Einträge wählen");
  Pick(0);
  Pick(0);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, DeferredScriptBonusFollowsTheLanguageChoiceBeforeIt) {
  Race().modifikatoren = {"#1>T_KLET|T_SWIM"};
  // "[S_G*]" stands for the script of the language chosen in the entry before it. Its bonus of 2
  // is held back until then and is not listed as a choice of its own.
  Culture().modifikatoren = {"L_THOR§23§2|L_TULA§23§2", "[S_G*]§22§2"};
  Build();
  // Nothing of the script yet: the language is not chosen.
  EXPECT_EQ(model.OpenParagraphs().size(), 2u);
  for (const char* id : {"S_KUSL", "S_HJAL", "S_TULA"}) EXPECT_EQ(Talent(id).Sum(), 0) << id;
  Pick(0);  // the race's choice: a talent, but not the choice the script waits for
  for (const char* id : {"S_KUSL", "S_HJAL", "S_TULA"}) EXPECT_EQ(Talent(id).Sum(), 0) << id;
  // Tulamidya is linked to S_TULA, so this single pick gives +3 to the language and the waiting +2
  // to its script.
  Pick(1);
  EXPECT_EQ(Talent("L_TULA").culture, 3);
  EXPECT_EQ(Talent("S_TULA").culture, 2);
  EXPECT_EQ(Talent("S_HJAL").culture, 0);
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, DeferredScriptBonusBeforeAnyChoiceWaitsForTheNextLanguage) {
  // With no language before it the script bonus waits for the next one. The mother tongue bonus
  // behind it reaches Garethi, whose script is S_KUSL, and both are settled without a pick.
  Culture().modifikatoren = {"[S_G*]§21§2", "[L_MUT]§26§2"};
  Build();
  EXPECT_EQ(Talent("S_KUSL").culture, 1);  // the script of Garethi
  EXPECT_TRUE(model.Fertig());
}

TEST_F(Step2aModelTest, AdvantageDetailsAreAskedUntilAnswered) {
  // This advantage needs a talent as its detail. A template gives it, so declining cannot drop it
  // and the question comes again.
  Profession().autovn = {"V_BTA"};
  dialogs.Pick("", true);
  dialogs.Pick("Grobschmied", true);
  Build();
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Bitte ein Talent wählen", "Bitte ein Talent wählen"}));
  const TVN* v = Hero().FindVN("V_BTA");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->detail1, "T_SCHM");
  EXPECT_TRUE(v->fixed);
}

TEST_F(Step2aModelTest, ADetailThatCannotBeChosenIsToldAndSkipped) {
  Profession().autovn = {"V_HEI", "V_AUS"};  // no attribute of 14 or more for an outstanding one
  // Answers the message. The attributes start at 8, so no entry could be offered; the item is
  // passed over without a choice and the next advantage in the list is still given.
  dialogs.Answer(kResOK);
  Build();
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].kind, TPromptRecord::Ask);
  EXPECT_EQ(dialogs.Prompts()[0].text,
            "\"Herausragende Eigenschaft\" kann nicht vergeben werden: es gibt nichts Passendes zur Auswahl.");
  EXPECT_EQ(Hero().FindVN("V_HEI"), nullptr);
  EXPECT_NE(Hero().FindVN("V_AUS"), nullptr);
}

TEST_F(Step2aModelTest, SpecialAbilityDetailsAndFreeDetailsAreAskedUntilAnswered) {
  Profession().autosf = {"SF_RUES1"};
  Profession().autovn = {"V_ORT"};
  // Neither cancelling nor confirming an empty text ends the question, so the place is asked for
  // three times. The armour question follows, as advantages are dealt with before special
  // abilities.
  dialogs.Answer(kResCancel);  // "Detailangabe erforderlich für Ortskenntnis [Ort]"
  dialogs.Answer(kResOK, "");  // an empty text is no detail
  dialogs.Answer(kResOK, "Gareth");
  dialogs.Pick("Kettenhemd", true);
  Build();
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{
                               "Detailangabe erforderlich für Ortskenntnis [Ort]",
                               "Detailangabe erforderlich für Ortskenntnis [Ort]",
                               "Detailangabe erforderlich für Ortskenntnis [Ort]",
                               "Bitte die typische Rüstung wählen",
                           }));
  EXPECT_EQ(dialogs.Prompts()[3].entries, (std::vector<std::string>{"Kettenhemd", "Lederharnisch"}));
  ASSERT_NE(Hero().FindVN("V_ORT"), nullptr);
  EXPECT_EQ(Hero().FindVN("V_ORT")->detail1, "Gareth");
  ASSERT_NE(Hero().FindSF("SF_RUES1"), nullptr);
  EXPECT_EQ(Hero().FindSF("SF_RUES1")->detail1, "RUKET");
}

TEST_F(Step2aModelTest, ChoiceOfAdvantagesAndWhatTheHeroAlreadyHolds) {
  Culture().modifikatoren = {"T_KLET§22§2"};
  Culture().autovn = {"V_GLU"};
  Profession().autovn = {"V_GLU|V_AUS|T_KLET§21§2"};
  Build();
  EXPECT_EQ(model.AlternativeLines(), (std::vector<std::string>{"Glück", "Ausdauernd", "TAW Klettern +1"}));
  // Lists those alternatives that the hero already has, with the current value for a talent.
  // Holding Glück does not take it off the offer above.
  EXPECT_EQ(model.HeldLines(), (std::vector<std::string>{"Glück", "Klettern: 2"}));
  Pick(1);
  ASSERT_NE(Hero().FindVN("V_AUS"), nullptr);
  EXPECT_TRUE(model.Fertig());
}

// A front end that declines every question.
class TRefusingDialogs : public IDialogs {
 public:
  // Not counted: `asked` covers only the two kinds of question below, the ones the build repeats
  // when they are declined.
  int Ask(const std::string&, int, int) override { return kResCancel; }
  int AskValue(const std::string&, std::string&, bool) override {
    ++asked;
    return kResCancel;
  }
  int Choose(const std::string&, TListHelper&, bool) override {
    ++asked;
    return kResCancel;
  }
  void Error(const std::string&) override {}
  int asked = 0;
};

TEST_F(Step2aModelTest, QuestionsThatCannotBeDeclinedGiveUpInsteadOfAskingForEver) {
  TRefusingDialogs refusing;
  // Works on the same wizard state as the fixture's model but with its own dialogs, so the
  // fixture's queue of answers stays untouched.
  TStep2aModel stubborn(Catalog(), wizard, refusing);
  Culture().muttersprache = "L_THOR|L_GARE";
  TStatus s = stubborn.Build(110);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.Reason(),
            "Die Frage \"Wahl der Muttersprache\" wurde nicht beantwortet; die Heldenerschaffung wird "
            "abgebrochen.");
  EXPECT_EQ(refusing.asked, TStep2aModel::kMaxRefusals);

  // The same model is built again after the failure. The mother tongue is now fixed, so the build
  // gets as far as the talent question of V_BTA.
  Culture().muttersprache = "L_GARE";
  Profession().autovn = {"V_BTA"};
  // Without this reset the second count would include the refusals of the first build.
  refusing.asked = 0;
  s = stubborn.Build(110);
  EXPECT_FALSE(s);
  EXPECT_EQ(refusing.asked, TStep2aModel::kMaxRefusals);
  // Giving up leaves the templates in the wizard state; this call removes them.
  stubborn.Abandon();
  EXPECT_TRUE(wizard.Empty());
}

TEST_F(Step2aModelTest, BuildWithoutTemplatesFails) {
  wizard.Clear();
  // Called directly, since the Build helper would fail the test on a refusal. No hero may be left
  // behind either.
  TStatus s = model.Build(110);
  EXPECT_FALSE(s);
  EXPECT_FALSE(wizard.held);
}

}  // namespace
}  // namespace ormel
