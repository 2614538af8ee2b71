// Advantage effects on heroes built from the sample catalog: applying and undoing each one at every
// level the catalog allows leaves the hero's values exactly as they were.
#include <gtest/gtest.h>

#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/enginefixture.h"
#include "rules/herofile.h"
#include "rules/vnprox.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

class VNSampleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RunWide().StartDir = SampleDir() + "/";
    TScriptedDialogs dialogs;
    loaded = LoadCatalog(Catalog(), dialogs).IsOk();
  }
  static void TearDownTestSuite() { ReleaseCatalog(Catalog()); }
  static inline bool loaded = false;
};

std::string ValuesOf(const theld& h) {
  std::string s;
  for (const TWert& w : h.werte)
    for (int v :
         {w.base, w.current, w.profession, w.culture, w.race, w.minimum, w.maximum, w.modifier, w.purchased, w.bonus})
      s += IntToStr(v) + ",";
  s += "|";
  for (TDaten* d : h.zauber.Items()) s += d->id + ",";
  s += "|";
  for (TDaten* d : h.vn.Items()) s += d->id + ",";
  return s;
}

TEST_F(VNSampleTest, EveryEffectRoundTripsAtEveryCatalogLevel) {
  ASSERT_TRUE(loaded);
  const std::string withEffects =
      "V_HEI,V_AAK,N_EBE,N_LAH,N_MIE,N_NIM,V_HMR,V_HLE,N_NIL,V_VET,N_KUR,V_AAM,V_VOZ,V_VIZ,V_HLZ,V_UBE,V_ASM,"
      "V_EIG,V_ZHA,V_AUS";
  ASSERT_GT(Catalog().zauber.count(), 0);
  const std::string spell = Catalog().zauber.At(0)->id;
  int checked = 0;
  for (TVN* cat : Catalog().vn.Items<TVN>()) {
    if (!Contains(withEffects, cat->id)) continue;
    const int top = Max(cat->maxLevel, cat->level);
    for (int level = Min(cat->level, 1); level <= top; ++level) {
      for (bool caster : {false, true}) {
        theld h{Catalog()};
        h.ResetAttributes();
        for (int i = 0; i < kWertCount; ++i) h.werte[i].profession = (i * 7) % 5 - 1;
        if (caster) ApplyVNEffects(*GiveVN(h, "V_VIZ"), h);
        h.ComputeDerived();
        auto item = std::make_unique<TVN>();
        item->CopyFrom(*cat);
        item->level = level;
        if (cat->id == "V_HEI" || cat->id == "N_MIE") item->detail1 = "KO";
        if (cat->id == "V_UBE") item->detail1 = spell;
        const std::string before = ValuesOf(h);
        ApplyVNEffects(*item, h);
        h.ComputeDerived();
        UndoVNEffects(*item, h);
        h.ComputeDerived();
        EXPECT_EQ(ValuesOf(h), before) << cat->id << " level " << level << (caster ? " caster" : "");
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 20);
}

// The one case that cannot round-trip: undoing "V_EIG" removes every held, not template-given
// "V_GUA", "V_ALT" and "V_MAV", also one the hero had before.
TEST_F(VNSampleTest, SelfBornRemovesGiftsHeldBefore) {
  ASSERT_TRUE(loaded);
  const TVN* eig = Catalog().FindVN("V_EIG");
  ASSERT_NE(eig, nullptr);
  theld h{Catalog()};
  GiveVN(h, "V_GUA");
  ApplyVNEffects(*eig, h);
  UndoVNEffects(*eig, h);
  EXPECT_EQ(h.FindVN("V_GUA"), nullptr);
}

// Saves the hero and reads it back into `back`.
void RoundTrip(const theld& hero, theld& back) {
  TTempDir dir;
  ASSERT_TRUE(SaveHero(hero, dir.File("held.he4")).IsOk());
  ASSERT_TRUE(LoadHero(back, dir.File("held.he4")).IsOk());
}

// "Eigeboren" gives "Gutaussehend" only to a hero who is not "Unansehnlich": a hero holding both
// lost one of them when its file was read back.
TEST_F(VNSampleTest, SelfBornGivesNoGiftWhoseOppositeIsHeld) {
  ASSERT_TRUE(loaded);
  const TVN* eig = Catalog().FindVN("V_EIG");
  ASSERT_NE(eig, nullptr);
  theld h{Catalog()};
  h.ResetAttributes();
  GiveVN(h, "N_UNA");
  GiveVN(h, "V_EIG");
  ApplyVNEffects(*eig, h);
  EXPECT_EQ(h.FindVN("V_GUA"), nullptr);
  EXPECT_NE(h.FindVN("V_ALT"), nullptr);
  EXPECT_NE(h.FindVN("V_MAV"), nullptr);
  theld back{Catalog()};
  RoundTrip(h, back);
  std::vector<std::string> held, readBack;
  for (const TVN& v : h.vn.As<TVN>()) held.push_back(v.id);
  for (const TVN& v : back.vn.As<TVN>()) readBack.push_back(v.id);
  EXPECT_EQ(readBack, held);
}

// "Begabung für Merkmal" for an element makes its opposite hostile as soon as it is acquired, not
// only once a special ability happens to be bought after it: the price of a spell of the opposite
// element is the same before saving and after reading back.
TEST_F(VNSampleTest, AnElementAptitudeMakesTheOppositeHostileAtOnce) {
  ASSERT_TRUE(loaded);
  theld h{Catalog()};
  h.ResetAttributes();
  h.generierung = true;
  GiveSF(h, "SF_REPR", "P_GEO");
  TZauber* erz = h.AddSpellCopy("Z_ERZH");
  ASSERT_NE(erz, nullptr);
  erz->representation = "P_GEO";
  h.ComputeDerived();
  const char plain = erz->column;
  TVN item;
  item.CopyFrom(*Catalog().FindVN("V_BME"));
  item.detail1 = "M_E_HUMU";
  ASSERT_NE(AcquireVN(h, item), nullptr);
  EXPECT_EQ(h.gegenelemente, "M_E_ERZZ,");
  h.ComputeDerived();
  EXPECT_EQ(erz->column, plain + 1);
  theld back{Catalog()};
  RoundTrip(h, back);
  back.ComputeDerived();
  EXPECT_EQ(back.gegenelemente, h.gegenelemente);
  EXPECT_EQ(back.FindSpell("Z_ERZH")->column, erz->column);
  // Dropping it makes the element friendly again at once.
  RemoveVN(h, h.FindVN("V_BME", "M_E_HUMU"));
  EXPECT_EQ(h.gegenelemente, "");
}

// A spell given by "Übernatürliche Begabung" costs the same steps after its file is read back.
TEST_F(VNSampleTest, ASupernaturalGiftSpellKeepsItsPriceWhenReadBack) {
  ASSERT_TRUE(loaded);
  for (bool creation : {true, false}) {
    SCOPED_TRACE(creation ? "in creation" : "in play");
    theld h{Catalog()};
    h.ResetAttributes();
    h.generierung = creation;
    TVN item;
    item.CopyFrom(*Catalog().FindVN("V_UBE"));
    item.detail1 = "Z_ERZH";
    ASSERT_NE(AcquireVN(h, item), nullptr);
    ApplyVNEffects(item, h);
    h.ComputeDerived();
    const TZauber* given = h.FindSpell("Z_ERZH");
    ASSERT_NE(given, nullptr);
    theld back{Catalog()};
    RoundTrip(h, back);
    back.generierung = creation;
    back.ComputeDerived();
    const TZauber* read = back.FindSpell("Z_ERZH");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->column, given->column);
    for (bool raise : {true, false})
      for (int shift : {-1, 0, 1})
        EXPECT_EQ(SpellStepCost(back, *read, raise, shift), SpellStepCost(h, *given, raise, shift))
            << raise << " " << shift;
    EXPECT_GT(SpellStepCost(back, *read, true, 0), 1);
  }
}

}  // namespace
}  // namespace ormel
