// Every special ability and advantage of the sample catalog through its detail prompts, purchase
// and removal: the first offered entry is taken each time.
#include <gtest/gtest.h>

#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "rules/enginefixture.h"
#include "rules/sfdetails.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Answers every chooser with its first line and every input with "3"; other questions go to the
// (empty) script and fail the test.
class TFirstEntryDialogs : public TScriptedDialogs {
 public:
  // The record is written before value is overwritten, so it keeps the preset that the prompt
  // offered. The answer "3" is then accepted with kResOK for every input, whatever was preset.
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override {
    Record({TPromptRecord::AskValue, prompt, withSkip ? kOKAbbruchAuslassen : kOKAbbruch, {value}});
    value = "3";
    return kResOK;
  }
  // An empty list answers kResCancel, since there is no first entry to take. A selection already
  // in the list is cleared before the first text is selected.
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override {
    Record({TPromptRecord::Choose, prompt, 0, list.Texts(), sorted});
    list.ClearSelection();
    if (list.Texts().empty()) return kResCancel;
    list.SetSelectedText(list.Texts().front());
    return kResOK;
  }
};

class SampleDetailsTest : public ::testing::Test {
 protected:
  // The catalog is loaded once for both tests and released after the last one. The outcome goes
  // into loaded, which each test asserts before it touches the catalog.
  static void SetUpTestSuite() {
    RunWide().StartDir = SampleDir() + "/";
    TScriptedDialogs quiet;
    loaded = LoadCatalog(Catalog(), quiet).IsOk();
  }
  static void TearDownTestSuite() { ReleaseCatalog(Catalog()); }
  static inline bool loaded = false;
};

TEST_F(SampleDetailsTest, EveryAbilityCanBeCompletedBoughtAndRemoved) {
  ASSERT_TRUE(loaded);
  TFirstEntryDialogs dialogs;
  theld h{Catalog()};
  h.ResetAttributes();
  for (int i = kMU; i <= kKK; ++i) h.werte[i].base = 14;
  h.generierung = true;
  h.verfuegbareGP = 110;
  h.ComputeDerived();
  const std::string talentsBefore = h.talentliste;
  int bought = 0;
  for (const TSF& ability : Catalog().sf.As<TSF>()) {
    if (!StartsWith(ability.id, "SF")) continue;
    auto s = std::make_unique<TSF>();
    s->CopyFrom(ability);
    if (!AskSFDetails(*s, &h, {Catalog(), dialogs})) continue;
    // A bracket part in the name stands for a choice, so the prompts must have filled detail1.
    if (engine::HasBracketPart(s->name)) {
      EXPECT_FALSE(s->detail1.empty()) << s->id;
    }
    if (s->id == "SF_WASP") {
      EXPECT_FALSE(s->detail2.empty());
    }
    EXPECT_GE(SFCost(h, *s, true), 0) << s->id;
    // A non-null result is an ability that the purchase leaves to be removed by the caller.
    if (TSF* lower = AcquireSF(h, *s, true)) RemoveSF(h, lower);
    h.ComputeDerived();
    h.GPBalance();
    ++bought;
  }
  EXPECT_GT(bought, 20);
  EXPECT_FALSE(h.sf.empty());
  while (!h.sf.empty()) RemoveSF(h, h.sf.AtAs<TSF>(0));
  h.ComputeDerived();
  // With no entries left, the list string is a single comma, not an empty string.
  EXPECT_EQ(h.sfliste, ",");
  EXPECT_EQ(h.talentliste, talentsBefore);  // ritual-knowledge talents are gone again
}

TEST_F(SampleDetailsTest, EveryAdvantageCanBeCompletedBoughtAndRemoved) {
  ASSERT_TRUE(loaded);
  TFirstEntryDialogs dialogs;
  theld h{Catalog()};
  h.ResetAttributes();
  h.ComputeDerived();
  const std::string talentsBefore = h.talentliste;
  // Effects of advantages show in these two components, so they are noted for every value before
  // the first purchase.
  const std::string valuesBefore = [&] {
    std::string v;
    for (const TWert& w : h.werte) v += IntToStr(w.modifier) + "/" + IntToStr(w.profession) + ",";
    return v;
  }();
  for (const TVN& item : Catalog().vn.As<TVN>()) {
    auto v = std::make_unique<TVN>();
    v->CopyFrom(item);
    if (!AskVNDetails(*v, &h, {Catalog(), dialogs})) continue;
    ApplyVNEffects(*v, h);
    // Effects are applied before the purchase. When AcquireVN returns false they are undone at
    // once, because the loop below reaches only items in h.vn and would leave them behind.
    if (!AcquireVN(h, *v)) UndoVNEffects(*v, h);
    h.ComputeDerived();
  }
  EXPECT_GT(h.vn.count(), 20);
  for (const TVN& v : h.vn.As<TVN>()) EXPECT_FALSE(VNText(h, v).empty());
  // Items go from the last to the first, each with its effects undone before RemoveVN takes it
  // from the list.
  while (!h.vn.empty()) {
    auto* v = h.vn.AtAs<TVN>(h.vn.count() - 1);
    UndoVNEffects(*v, h);
    RemoveVN(h, v);
  }
  h.ComputeDerived();
  std::string valuesAfter;
  for (const TWert& w : h.werte) valuesAfter += IntToStr(w.modifier) + "/" + IntToStr(w.profession) + ",";
  EXPECT_EQ(valuesAfter, valuesBefore);
  EXPECT_EQ(h.talentliste, talentsBefore);  // gift talents are gone again
  EXPECT_EQ(h.zauber.count(), 0);
}

}  // namespace
}  // namespace ormel
