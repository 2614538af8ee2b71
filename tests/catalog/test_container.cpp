/*
 * Exercises the item container through its public calls: adding, removing, looking up, querying by
 * type, filling a list box and sorting. Items are built on the heap, handed over with Add and then
 * watched through the raw pointers the test keeps. Such a pointer is usable only while the
 * container still holds the item or after Detach has given it back. The list box is replaced by a
 * recorder, so the lines sent to it can be compared without a user interface.
 */
#include <gtest/gtest.h>

#include "catalog/container.h"
#include "catalog/listbox.h"
#include "catalog/sf.h"
#include "catalog/talent.h"

using namespace ormel;

namespace {
// The caller gets a raw pointer to hand to a container. Without a name the ID doubles as the name,
// which is why NameOf("SF_MERK") later returns the ID itself.
TSF* MakeSF(const std::string& id, const std::string& d1 = {}, const std::string& name = {}) {
  auto* s = new TSF;
  s->id = id;
  s->detail1 = d1;
  s->name = name.empty() ? id : name;
  return s;
}

struct RecordingList : IListBox {
  std::vector<std::pair<std::string, TDaten*>> lines;
  void Clear() override { lines.clear(); }
  void AddLine(const std::string& t, TDaten* i) override { lines.push_back({t, i}); }
};
}  // namespace

TEST(TOBContainer, PositionsFollowAddAndRemove) {
  TOBContainer c;
  auto* a = MakeSF("SF_A");
  auto* b = MakeSF("SF_B");
  auto* d = MakeSF("SF_C");
  c.Add(a);
  c.Add(b);
  c.Add(d);
  EXPECT_EQ(a->position, 0);
  EXPECT_EQ(b->position, 1);
  EXPECT_EQ(d->position, 2);
  // Remove frees the item, so a must not be used from here on; the items behind it move up by one.
  c.Remove(a);
  ASSERT_EQ(c.count(), 2);
  EXPECT_EQ(b->position, 0);
  EXPECT_EQ(d->position, 1);
  TSF outside;
  c.Remove(&outside);  // not held: nothing happens, nothing freed
  EXPECT_EQ(c.count(), 2);
  // Detach closes the gap like Remove but leaves the item alive, so the test has to delete b
  // itself.
  c.Detach(b);
  EXPECT_EQ(c.count(), 1);
  EXPECT_EQ(d->position, 0);
  delete b;
  EXPECT_EQ(c.At(-1), nullptr);
  EXPECT_EQ(c.At(1), nullptr);
  EXPECT_EQ(c.At(0), d);
}

TEST(TOBContainer, FindAndCount) {
  TOBContainer c;
  auto* f = MakeSF("SF_MERK", "M_E_FUER");
  auto* w = MakeSF("SF_MERK", "M_E_WASS");
  c.Add(f);
  c.Add(w);
  // With the ID alone the item added last wins; naming the detail reaches the earlier one.
  EXPECT_EQ(c.Find("SF_MERK"), w);
  EXPECT_EQ(c.Find("SF_MERK", "M_E_FUER"), f);
  EXPECT_EQ(c.Find("SF_NONE"), nullptr);
  // Counts items with this ID ahead of the first full match. M_E_WASS stands second, giving 1;
  // M_E_LUFT is not held, so both items count.
  EXPECT_EQ(c.CountBefore("SF_MERK", "M_E_WASS", ""), 1);
  EXPECT_EQ(c.CountBefore("SF_MERK", "M_E_LUFT", ""), 2);
  EXPECT_EQ(c.CountMatching("SF_MERK", "", ""), 2);
  EXPECT_EQ(c.AllMatching("SF_MERK", "M_E_WASS", "").size(), 1u);
  EXPECT_EQ(c.WithPrefix("SF_M").size(), 2u);
  EXPECT_EQ(c.NameOf("SF_MERK"), "SF_MERK");
  EXPECT_EQ(c.NameOf("X"), "");

  TOBContainer empty;
  EXPECT_EQ(empty.IDList(), ",");
  EXPECT_EQ(empty.Find("X"), nullptr);
  TOBContainer two;
  two.Add(MakeSF("T_RAUF"));
  two.Add(MakeSF("T_RING"));
  EXPECT_EQ(two.IDList(), ",T_RAUF,T_RING,");
  EXPECT_EQ(two.idList(), ",T_RAUF,T_RING,");
}

TEST(TOBContainer, MatchesTreatsEmptyFilterAsAny) {
  TSF s;
  s.id = "V_BTG";
  s.detail1 = "T_RAUF";
  EXPECT_TRUE(s.Matches("V_BTG", "", ""));
  EXPECT_FALSE(s.Matches("V_BTG", "T_RING", ""));
}

TEST(TOBContainer, TypedQueries) {
  TOBContainer c;
  auto* t = new TTalent;
  t->id = "T_A";
  t->group = 3;
  auto* lang = new TTalent;
  lang->id = "L_A";
  lang->group = 6;
  lang->motherTongue = true;
  auto* s = MakeSF("SF_X");
  s->category = 'K';
  auto* r = MakeSF("RT_X");
  r->category = 'K';
  c.Add(t);
  c.Add(lang);
  c.Add(s);
  c.Add(r);
  EXPECT_EQ(c.TalentsOfGroup(3), std::vector<TDaten*>{t});
  EXPECT_EQ(c.LanguagesByFlags(true, false), std::vector<TDaten*>{lang});
  // r has category K too, but its ID does not begin with "SF", so it is left out.
  EXPECT_EQ(c.SFsOfCategory("K"), std::vector<TDaten*>{s});

  RecordingList list;
  c.FillList(list);
  ASSERT_EQ(list.lines.size(), 4u);
  EXPECT_EQ(list.lines[2].second, s);
  // Even an empty selection clears the four lines left from the previous fill.
  TOBContainer::FillListFrom({}, list);
  EXPECT_TRUE(list.lines.empty());
}

TEST(TOBContainer, SortByNameFoldsUpperUmlautsAndKeepsPositions) {
  TOBContainer c;
  const char* names[] = {"Ork", "ärger", "Öde", "Zorn", "Abend"};
  for (const char* n : names) c.Add(MakeSF("SF_X", "", n));
  c.SortByName();
  std::vector<std::string> order;
  for (auto* i : c.Items()) order.push_back(i->name);
  // "Öde" sorts as if it began with O, so it comes before "Ork" (d before r). The small "ä" is not
  // folded and lands behind "Zorn".
  EXPECT_EQ(order, (std::vector<std::string>{"Abend", "Öde", "Ork", "Zorn", "ärger"}));
  EXPECT_EQ(c.At(0)->position, 4);  // "Abend" was added last
  EXPECT_EQ(c.At(4)->position, 1);
}
