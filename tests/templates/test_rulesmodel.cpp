// The special rules and cost change editors' models.
#include <gtest/gtest.h>

#include "templatecatalog.h"
#include "templates/sonderregelnmodel.h"
#include "templates/vnkostenmodel.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Tests two editor models and the text helpers beside them against the filled test catalog. One
// model turns a category, a target and optional maximum, column and factor into a rule notation;
// the other joins a catalog item and a price. The tests select by list index, as the setters
// expect, then compare the composed text and load notations back through Show. SetUp fills the
// catalog before each test because the expected lists and codes depend on its contents.
class RulesModelTest : public ::testing::Test {
 protected:
  void SetUp() override { FillTemplateCatalog(); }
  // Gives the first match, or -1 when the text is absent; callers pass the result on unchecked, so
  // a misspelt text surfaces only in a later expectation.
  static int IndexOf(const std::vector<std::string>& list, const std::string& text) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == text) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(RulesModelTest, SpecialRuleListsAndTargets) {
  TSonderregelnModel m(Catalog());
  const auto categories = TSonderregelnModel::Categories();
  ASSERT_EQ(categories.size(), 11u);
  EXPECT_EQ(categories[0], "Grundwerte");
  EXPECT_EQ(categories[4], "Natur");
  EXPECT_EQ(categories[9], "Sprachen");
  EXPECT_EQ(categories[10], "Schriften");
  EXPECT_EQ(TSonderregelnModel::MaximumEntries().size(), 30u);
  // Index 0 is the "no change" entry, so index 1 is "2" and index 29 is "30".
  EXPECT_EQ(TSonderregelnModel::MaximumEntries()[1], "2");
  EXPECT_EQ(TSonderregelnModel::MaximumEntries().back(), "30");
  EXPECT_EQ(TSonderregelnModel::ColumnEntries().size(), 11u);
  EXPECT_EQ(TSonderregelnModel::FactorEntries(),
            (std::vector<std::string>{"keine Änderung", "0.75", "0.5", "0.25", "1.25", "1.5", "2"}));

  m.Show("");
  ASSERT_EQ(m.Targets().size(), 19u);
  EXPECT_EQ(m.Targets()[0], "Mut");
  EXPECT_EQ(m.Targets()[18], "Geschwindigkeit");
  m.SetCategory(4);  // Natur, in catalog order
  EXPECT_EQ(m.Targets(), (std::vector<std::string>{"Wildnisleben", "Fährtensuchen"}));
  m.SetCategory(7);
  EXPECT_EQ(m.Targets(), (std::vector<std::string>{"Garethi", "Tulamidya"}));
  m.SetCategory(9);  // the repeated "Sprachen" lists nothing
  EXPECT_TRUE(m.Targets().empty());
}

TEST_F(RulesModelTest, SpecialRulesAreComposedAndShownAgain) {
  TSonderregelnModel m(Catalog());
  struct Case {
    int category;
    const char* target;
    const char* maximum;
    const char* column;
    const char* factor;
    const char* entry;
  } cases[] = {
      {0, "Körperkraft", "18", "+", nullptr, "KK<18^+"},
      {0, "Lebenspunkte", nullptr, "B", nullptr, "LEP^B"},
      {0, "Mut", nullptr, nullptr, "0.5", "MU$0.5"},
      {4, "Fährtensuchen", "15", "-", "1.25", "T_FAEH<15^-$1.25"},
      {8, "Kusliker Zeichen", nullptr, "A", nullptr, "S_KUKR^A"},
  };
  // A null field leaves its list at index 0, and that part is then missing from the entry. The
  // model is reused, so Show("") must clear the previous case: the first sets maximum 18, yet the
  // second expects just "LEP^B".
  for (const Case& c : cases) {
    m.Show("");
    // The category comes first because Targets() lists the entries of the current category, and
    // the target index is looked up there.
    m.SetCategory(c.category);
    m.SetTarget(IndexOf(m.Targets(), c.target));
    if (c.maximum) m.SetMaximum(IndexOf(TSonderregelnModel::MaximumEntries(), c.maximum));
    if (c.column) m.SetColumn(IndexOf(TSonderregelnModel::ColumnEntries(), c.column));
    if (c.factor) m.SetFactor(IndexOf(TSonderregelnModel::FactorEntries(), c.factor));
    EXPECT_EQ(m.Compose(), c.entry);

    // Edited again, the entry opens on its category with its target and values selected.
    TSonderregelnModel again(Catalog());
    // A fresh model makes sure that the selections come from the notation and not from the setters
    // above.
    again.Show(c.entry);
    EXPECT_EQ(again.Category(), c.category) << c.entry;
    // Stops the test at -1, which would index outside Targets() below.
    ASSERT_GE(again.Target(), 0) << c.entry;
    EXPECT_EQ(again.Targets()[again.Target()], c.target);
    // Composing again also covers maximum, column and factor, which are not compared singly.
    EXPECT_EQ(again.Compose(), c.entry);
  }
  // No target, or no change at all: nothing (as "Abbruch").
  m.Show("");
  m.SetMaximum(3);
  EXPECT_EQ(m.Compose(), "");
  m.Show("");
  m.SetTarget(0);
  EXPECT_EQ(m.Compose(), "");
  // Values that are no entry of their list are not selected; an unknown target selects nothing.
  m.Show("XY<99^Q$3");
  // 99 lies above the last maximum "30", and "3" is no factor entry; such values fall back to
  // index 0.
  EXPECT_EQ(m.Category(), 0);
  EXPECT_EQ(m.Target(), -1);
  EXPECT_EQ(m.Maximum(), 0);
  EXPECT_EQ(m.Column(), 0);
  EXPECT_EQ(m.Factor(), 0);
}

TEST_F(RulesModelTest, CostChanges) {
  TVNKostenModel m(Catalog());
  // Advantages and disadvantages with a price per level and no divisor, in catalog order.
  EXPECT_EQ(m.Items(), (std::vector<std::string>{"Glück", "Begabung für Talent", "Herausragende Eigenschaft",
                                                 "Begabung für Talentgruppe", "Arroganz", "Miserable Eigenschaft",
                                                 "Stubenhocker"}));
  m.Show("N_ARR:-3");
  EXPECT_EQ(m.Items()[m.Selected()], "Arroganz");
  EXPECT_EQ(m.CostText(), "-3");
  TResult<std::string> r = m.Compose();
  ASSERT_TRUE(r);
  EXPECT_EQ(r.Value(), "N_ARR:-3");

  m.Show("");
  EXPECT_EQ(m.Selected(), -1);
  EXPECT_EQ(m.CostText(), "");
  m.SetCostText("4");
  // The price is valid here, so the message can come only from the missing selection.
  EXPECT_EQ(m.Compose().Reason(), "Ein Eintrag muss gewählt werden!");
  m.SetSelected(0);
  // With an item selected, only the price can fail: zero, empty text, words and a decimal comma
  // are refused, while the negative -3 above is accepted.
  for (const char* bad : {"0", "", "vier", "4,5"}) {
    m.SetCostText(bad);
    EXPECT_EQ(m.Compose().Reason(), "Die Kosten sind ungültig!") << bad;
  }
  m.SetCostText("4");
  EXPECT_EQ(m.Compose().Value(), "V_GLU:4");
  // An unknown ID selects nothing.
  m.Show("V_WEG:2");
  // The price is still taken over when the ID finds no item.
  EXPECT_EQ(m.Selected(), -1);
  EXPECT_EQ(m.CostText(), "2");
}

TEST_F(RulesModelTest, LinesOfTheTemplateEditor) {
  // The line shows the column before the maximum, although the notation has them the other way
  // round.
  EXPECT_EQ(SpecialRuleLine(Catalog(), "KK<18^+"), "Körperkraft:  SKT +  Max 18");
  EXPECT_EQ(SpecialRuleLine(Catalog(), "T_WILD"), "Wildnisleben:");
  // The trailing "$" with nothing behind it adds nothing to the line.
  EXPECT_EQ(SpecialRuleLine(Catalog(), "MU$0.5$"), "Mut:  Kosten*0.5");
  EXPECT_EQ(CostChangeLine(Catalog(), "V_GLU:4"), "Glück: 4");
  // SplitRule returns the parts without their separators "<", "^" and "$".
  TRuleParts p = SplitRule("T_WILD<12^B$0.5");
  EXPECT_EQ(p.target, "T_WILD");
  EXPECT_EQ(p.maximum, "12");
  EXPECT_EQ(p.column, "B");
  EXPECT_EQ(p.factor, "0.5");
}

}  // namespace
}  // namespace ormel
