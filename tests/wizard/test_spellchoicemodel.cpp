// The spell choice "Zauberwahl" on its model: the filters, the details of a spell, and choosing.
#include <gtest/gtest.h>

#include "catalog/tables.h"
#include "catalog/zauber.h"
#include "rules/enginefixture.h"
#include "support/testsupport.h"
#include "wizard/spellchoicemodel.h"

namespace ormel {
namespace {

// The four spells differ in representation, spread and feature, so the filters can be told apart
// by what they keep. SetUp refills the shared catalog and tables first and calls Show() last, when
// there is something to list.
class SpellChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    Tables().repr = {{"P_GIL", "Gildenmagisch"}, {"P_DRU", "Druidisch"}, {"P_HEX", "Hexisch"}, {"P_ELF", "Elfisch"}};
    Tables().merkmale = {{"M_HEIL", "Heilung", 1}, {"M_HELL", "Hellsicht", 1}, {"M_META", "Metamagie", 2}};
    // Each triple holds a representation, the one it is learnt as (empty if it is the same) and
    // the spread: Arkanum has 5 in P_GIL, and 2 in P_DRU learnt as P_GIL.
    Add("Z_ARCA", "Arkanum", "M_META", {{"P_GIL", "", 5}, {"P_DRU", "P_GIL", 2}});
    Add("Z_BALS", "Balsam", "M_HEIL", {{"P_ELF", "", 3}, {"P_DRU", "", 2}});
    Add("Z_ANAL", "Analyse", "M_HELL&M_META", {{"P_HEX", "", 4}});
    Add("Z_ABVE", "Abvenenum", "M_HEIL", {{"P_GIL", "", 2}});
    model.Show();
  }
  void TearDown() override { EXPECT_TRUE(dialogs.AllAnswersUsed()); }
  static void Add(const std::string& id, const std::string& name, const std::string& features,
                  std::vector<TSubRep> reps) {
    TZauber* z = test::CatSpell(id, name, 'C', "KL/IN/CH", "", features);
    z->representations = std::move(reps);
  }
  // A missing text is reported but does not end the test, so the setter that takes the result then
  // receives -1.
  int Index(const std::vector<std::string>& list, const std::string& text) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == text) return static_cast<int>(i);
    ADD_FAILURE() << text;
    return -1;
  }

  // Declared before the model because members are constructed in this order and the model is
  // handed this object.
  test::TScriptedDialogs dialogs;
  TSpellChoiceModel model{Catalog(), Tables(), dialogs};
};

TEST_F(SpellChoice, FilterChoices) {
  // The entries lose their "P_" and come in alphabetical order, not in the table's order GIL, DRU,
  // HEX, ELF.
  EXPECT_EQ(model.RepresentationChoices(), (std::vector<std::string>{"---", "DRU", "ELF", "GIL", "HEX"}));
  EXPECT_EQ(TSpellChoiceModel::SpreadChoices(), (std::vector<std::string>{"---", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(model.FeatureChoices(), (std::vector<std::string>{"---", "Heilung", "Hellsicht", "Metamagie"}));
  // Spells keep the order in which SetUp added them; the numbers given to Select in the tests
  // below depend on it.
  EXPECT_EQ(model.SpellLines(), (std::vector<std::string>{"Arkanum", "Balsam", "Analyse", "Abvenenum"}));
}

TEST_F(SpellChoice, FiltersByRepresentationSpreadAndFeature) {
  struct TCase {
    std::string repr, spread, feature;
    std::vector<std::string> spells;
  };
  // At spread 4 Balsam drops out because its best is 3. DRU with 2 keeps Arkanum although its
  // Druidic entry is learnt as P_GIL.
  const std::vector<TCase> cases = {
      // without representation: some representation with at least that spread
      {"---", "4", "---", {"Arkanum", "Analyse"}},
      {"---", "5", "---", {"Arkanum"}},
      {"---", "7", "---", {}},
      // a representation: known in it with at least the spread ("---" counts as 1)
      {"GIL", "---", "---", {"Arkanum", "Abvenenum"}},
      {"GIL", "3", "---", {"Arkanum"}},
      {"DRU", "2", "---", {"Arkanum", "Balsam"}},
      {"---", "---", "Heilung", {"Balsam", "Abvenenum"}},
      {"---", "---", "Metamagie", {"Arkanum", "Analyse"}},
      {"GIL", "---", "Heilung", {"Abvenenum"}},
  };
  for (const TCase& c : cases) {
    model.SetRepresentation(Index(model.RepresentationChoices(), c.repr));
    model.SetSpread(Index(TSpellChoiceModel::SpreadChoices(), c.spread));
    model.SetFeature(Index(model.FeatureChoices(), c.feature));
    EXPECT_EQ(model.SpellLines(), c.spells) << c.repr << " " << c.spread << " " << c.feature;
  }
  // the filters stay when the dialog is shown again
  model.Show();
  // The last case left GIL and Heilung set: Balsam has the feature but not GIL, Arkanum has GIL
  // but not the feature, so Abvenenum alone passes.
  EXPECT_EQ(model.SpellLines(), std::vector<std::string>{"Abvenenum"});
}

TEST_F(SpellChoice, DetailsOfTheClickedSpell) {
  model.Select(0);
  EXPECT_EQ(model.RepresentationLines(), (std::vector<std::string>{"GIL: 5", "DRU(GIL): 2"}));
  EXPECT_EQ(model.FeatureLines(), (std::vector<std::string>{"Metamagie"}));
  model.Select(-1);
  EXPECT_TRUE(model.RepresentationLines().empty());
}

TEST_F(SpellChoice, ChoosingWithoutRepresentationShowsTheMessageAfterAnEmptyFirstLine) {
  theld hero{Catalog()};
  model.Select(0);
  TResult<TZauber*> r = model.Choose(hero);
  EXPECT_TRUE(r.Status().IsRefused());
  EXPECT_EQ(hero.zauber.count(), 0);
  EXPECT_EQ(r.Reason(), "\nKeine Repräsentation gewählt!");  // the window tells it
  // without any selection both lines
  model.Select(-1);
  EXPECT_EQ(model.Choose(hero).Reason(), "Kein Zauber gewählt!\nKeine Repräsentation gewählt!");
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(SpellChoice, TheHeroGetsACopyInTheRepresentationItWasLearntAs) {
  theld hero{Catalog()};
  model.Select(0);
  model.SelectRepresentation(1);  // DRU learnt as GIL
  TResult<TZauber*> r = model.Choose(hero);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.Value(), hero.FindSpell("Z_ARCA"));
  EXPECT_EQ(r.Value()->representation, "P_GIL");
  EXPECT_FALSE(r.Value()->active);
  model.Select(1);
  model.SelectRepresentation(0);
  ASSERT_TRUE(model.Choose(hero));
  EXPECT_EQ(hero.FindSpell("Z_BALS")->representation, "P_ELF");
  EXPECT_TRUE(dialogs.Prompts().empty());
}

// A spell the hero holds in a representation is not offered in it again: the line goes, and a
// spell held in every representation it has leaves the list.
TEST_F(SpellChoice, WhatTheHeroHoldsInARepresentationIsNotOfferedAgain) {
  theld hero{Catalog()};
  hero.AddSpellCopy("Z_ARCA")->representation = "P_GIL";
  hero.AddSpellCopy("Z_ABVE")->representation = "P_GIL";
  hero.AddSpellCopy("Z_BALS")->representation = "P_DRU";
  model.Show(&hero);
  EXPECT_EQ(model.SpellLines(), (std::vector<std::string>{"Balsam", "Analyse"}));
  model.Select(Index(model.SpellLines(), "Balsam"));
  EXPECT_EQ(model.RepresentationLines(), std::vector<std::string>{"ELF: 3"});
  model.SelectRepresentation(0);
  ASSERT_TRUE(model.Choose(hero));
  EXPECT_EQ(hero.zauber.count(), 4);
  EXPECT_EQ(hero.zauber.At(3)->id, "Z_BALS");
  EXPECT_EQ(static_cast<TZauber*>(hero.zauber.At(3))->representation, "P_ELF");
  // Arkanum in "Dru" is learnt as "Gil", which the hero holds: both its lines are gone.
  model.Show(&hero);
  EXPECT_EQ(model.SpellLines(), std::vector<std::string>{"Analyse"});
  // Without a hero every spell and line is offered, and choosing for a hero who holds it refuses.
  model.Show();
  model.Select(Index(model.SpellLines(), "Arkanum"));
  EXPECT_EQ(model.RepresentationLines(), (std::vector<std::string>{"GIL: 5", "DRU(GIL): 2"}));
  model.SelectRepresentation(0);
  TResult<TZauber*> again = model.Choose(hero);
  EXPECT_FALSE(again);
  EXPECT_EQ(again.Reason(), "Den Zauber \"Arkanum\" kennt der Held in dieser Repräsentation schon.");
  EXPECT_EQ(hero.zauber.count(), 4);
}

}  // namespace
}  // namespace ormel
