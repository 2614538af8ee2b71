/*
 * Exercises the owning item list TOBContainer with abilities (TSF) and talents (TTalent) mixed in
 * one list. The factories below hand over unique_ptr items, Add returns the raw pointer, and later
 * lookups are compared with that pointer to prove that the very same item comes back. Covered are
 * list positions, lookup by id and detail, typed views and queries, changes during a walk, and
 * sorting.
 */
#include <gtest/gtest.h>

#include "catalog/listbox.h"
#include "catalog/obcontainer.h"
#include "catalog/sf.h"
#include "catalog/talent.h"

using namespace ormel;

namespace {
// An empty name falls back to the id, which is why NameOf("SF_MERK") in FindAndCount yields
// "SF_MERK".
std::unique_ptr<TSF> MakeSF(const std::string& id, const std::string& d1 = {}, const std::string& name = {}) {
  auto s = std::make_unique<TSF>();
  s->id = id;
  s->detail1 = d1;
  s->name = name.empty() ? id : name;
  return s;
}

std::unique_ptr<TTalent> MakeTalent(const std::string& id, int group) {
  auto t = std::make_unique<TTalent>();
  t->id = id;
  t->name = id;
  t->group = group;
  return t;
}

// Stands in for a list box on screen. It keeps the item pointer beside the text, so a test can
// tell which item a line belongs to without parsing the text.
struct RecordingList : IListBox {
  std::vector<std::pair<std::string, TDaten*>> lines;
  void Clear() override { lines.clear(); }
  void AddLine(const std::string& t, TDaten* i) override { lines.push_back({t, i}); }
};

// Reduces a view to its ids in walk order, so one comparison checks both the selection and the
// order.
template <class T>
std::vector<std::string> Ids(const TItemView<T>& view) {
  std::vector<std::string> ids;
  for (const T& item : view) ids.push_back(item.id);
  return ids;
}
}  // namespace

TEST(TOBContainer, PositionsFollowAddAndRemove) {
  TOBContainer c;
  TSF* a = c.Add(MakeSF("SF_A"));
  TSF* b = c.Add(MakeSF("SF_B"));
  TSF* d = c.Add(MakeSF("SF_C"));
  EXPECT_EQ(a->position, 0);
  EXPECT_EQ(b->position, 1);
  EXPECT_EQ(d->position, 2);
  // Later items move up: b goes from 1 to 0 and d from 2 to 1. The pointer a is not used again
  // after this.
  c.Remove(a);
  ASSERT_EQ(c.count(), 2);
  EXPECT_EQ(b->position, 0);
  EXPECT_EQ(d->position, 1);
  TSF outside;
  c.Remove(&outside);  // not held: nothing happens, nothing freed
  EXPECT_EQ(c.count(), 2);
  EXPECT_EQ(c.Add(std::unique_ptr<TSF>()), nullptr);  // nothing to add
  EXPECT_EQ(c.count(), 2);
  std::unique_ptr<TSF> taken = c.Detach(b);  // the caller owns it now
  EXPECT_EQ(taken.get(), b);
  EXPECT_EQ(taken->id, "SF_B");
  EXPECT_EQ(c.count(), 1);
  EXPECT_EQ(d->position, 0);
  // b still points to a live item because `taken` owns it; the null result only says that the
  // container holds it no longer.
  EXPECT_EQ(c.Detach(b), nullptr);  // no longer held
  EXPECT_EQ(c.At(-1), nullptr);
  EXPECT_EQ(c.At(1), nullptr);
  EXPECT_EQ(c.At(0), d);
  // A detached item goes back in at the end.
  EXPECT_EQ(c.Add(std::move(taken)), b);
  EXPECT_EQ(b->position, 1);
}

TEST(TOBContainer, FindAndCount) {
  TOBContainer c;
  TSF* f = c.Add(MakeSF("SF_MERK", "M_E_FUER"));
  TSF* w = c.Add(MakeSF("SF_MERK", "M_E_WASS"));
  // Both items share the id, and the id alone finds the one added last. The detail is needed to
  // reach f.
  EXPECT_EQ(c.Find("SF_MERK"), w);
  EXPECT_EQ(c.Find("SF_MERK", "M_E_FUER"), f);
  EXPECT_EQ(c.Find("SF_NONE"), nullptr);
  EXPECT_EQ(c.FindAs<TSF>("SF_MERK"), w);
  EXPECT_EQ(c.FindAs<TTalent>("SF_MERK"), nullptr);  // the last match is no talent
  // Counts the items with this id that stand ahead of the one with the given detail: only f
  // precedes w, so 1. No item has M_E_LUFT, so the count runs through the whole list and gives 2.
  EXPECT_EQ(c.CountBefore("SF_MERK", "M_E_WASS", ""), 1);
  EXPECT_EQ(c.CountBefore("SF_MERK", "M_E_LUFT", ""), 2);
  EXPECT_EQ(c.CountMatching("SF_MERK", "", ""), 2);
  EXPECT_EQ(c.AllMatching("SF_MERK", "M_E_WASS", "").size(), 1u);
  EXPECT_EQ(c.AllMatching<TSF>("SF_MERK", "", ""), (std::vector<TSF*>{f, w}));
  EXPECT_EQ(c.WithPrefix("SF_M").size(), 2u);
  EXPECT_EQ(c.NameOf("SF_MERK"), "SF_MERK");
  EXPECT_EQ(c.NameOf("X"), "");

  TOBContainer empty;
  // Every id has a comma on both sides, so a search for ",T_RAUF," cannot hit part of a longer id.
  // With no ids, the single comma remains.
  EXPECT_EQ(empty.IDList(), ",");
  EXPECT_EQ(empty.Find("X"), nullptr);
  EXPECT_TRUE(empty.As<TSF>().empty());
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
  TTalent* t = c.Add(MakeTalent("T_A", kGroupNature));
  TTalent* lang = c.Add(MakeTalent("L_A", kGroupLanguages));
  lang->motherTongue = true;
  TSF* s = c.Add(MakeSF("SF_X"));
  s->category = 'K';
  // Has the same category as s but an RT id, and the category query below must leave it out.
  TSF* r = c.Add(MakeSF("RT_X"));
  r->category = 'K';
  EXPECT_EQ(c.TalentsOfGroup(kGroupNature), std::vector<TTalent*>{t});
  EXPECT_EQ(c.LanguagesByFlags(true, false), std::vector<TTalent*>{lang});
  EXPECT_EQ(c.SFsOfCategory("K"), std::vector<TSF*>{s});

  RecordingList list;
  c.FillList(list);
  ASSERT_EQ(list.lines.size(), 4u);
  EXPECT_EQ(list.lines[2].second, s);
  // Filling replaces the earlier content: the four lines from before shrink to one, and the empty
  // list below leaves none.
  TOBContainer::FillListFrom(c.TalentsOfGroup(kGroupLanguages), list);
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0].second, lang);
  TOBContainer::FillListFrom({}, list);
  EXPECT_TRUE(list.lines.empty());
}

TEST(TOBContainer, TypedViewsShowTheirKindInListOrder) {
  TOBContainer c;
  c.Add(MakeTalent("T_A", kGroupCombat));
  c.Add(MakeSF("SF_X"));
  c.Add(MakeTalent("T_B", kGroupCraft));
  c.Add(MakeSF("SF_Y"));
  EXPECT_EQ(Ids(c.As<TTalent>()), (std::vector<std::string>{"T_A", "T_B"}));
  EXPECT_EQ(Ids(c.As<TSF>()), (std::vector<std::string>{"SF_X", "SF_Y"}));
  EXPECT_EQ(Ids(c.As()), (std::vector<std::string>{"T_A", "SF_X", "T_B", "SF_Y"}));
  EXPECT_EQ(c.Items<TTalent>().size(), 2u);
  EXPECT_EQ(c.Items().size(), 4u);
  // The view reaches the items themselves: a change through it is a change of the item.
  for (TTalent& t : c.As<TTalent>()) t.value.current = 7;
  EXPECT_EQ(c.FindAs<TTalent>("T_B")->value.current, 7);
  // A list of only other kinds shows nothing.
  TOBContainer abilities;
  abilities.Add(MakeSF("SF_Z"));
  EXPECT_TRUE(abilities.As<TTalent>().empty());
  EXPECT_FALSE(abilities.As<TSF>().empty());
}

TEST(TOBContainer, WalkingWhileTheListChanges) {
  TOBContainer c;
  c.Add(MakeSF("SF_1"));
  c.Add(MakeSF("SF_2"));
  // Items appended during a walk are visited as well (the storage may move; the walk goes on).
  std::vector<std::string> seen;
  for (TSF& s : c.As<TSF>()) {
    seen.push_back(s.id);
    // The first visit finds two items and appends SF_N2, which becomes the third one seen. Each
    // visit adds one more until 20 are held; without this limit the walk would never end.
    if (c.count() < 20) c.Add(MakeSF("SF_N" + std::to_string(c.count())));
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen[2], "SF_N2");
  // Removing while walking goes through a snapshot, which keeps its items until they are removed.
  for (TSF* s : c.Items<TSF>())
    if (s->id != "SF_2") c.Remove(s);
  EXPECT_EQ(Ids(c.As<TSF>()), std::vector<std::string>{"SF_2"});
  EXPECT_EQ(c.At(0)->position, 0);
}

TEST(TOBContainer, SortByNameFoldsUpperUmlautsAndKeepsPositions) {
  TOBContainer c;
  const char* names[] = {"Ork", "ärger", "Öde", "Zorn", "Abend"};
  // All five share one id, so only the name can decide the order.
  for (const char* n : names) c.Add(MakeSF("SF_X", "", n));
  c.SortByName();
  std::vector<std::string> order;
  for (const TDaten& i : c.As()) order.push_back(i.name);
  // "Öde" sorts as "Ode" and so comes before "Ork". The lower-case "ä" is not folded, and its
  // bytes lie above "Z", which puts "ärger" last.
  EXPECT_EQ(order, (std::vector<std::string>{"Abend", "Öde", "Ork", "Zorn", "ärger"}));
  // Sorting moves the items but does not renumber them, so `position` still tells the order of
  // adding: "ärger" was second and keeps 1.
  EXPECT_EQ(c.At(0)->position, 4);  // "Abend" was added last
  EXPECT_EQ(c.At(4)->position, 1);
}
