/*
 * Saves heroes to files, loads them back and checks that nothing is lost, doubled or shifted. Each
 * test starts from a small catalog and mostly from one fully filled hero, whose text lines from
 * HeroLines serve as the yardstick: a reloaded hero must give the same lines. The other tests edit
 * these lines before loading, by position, because the format is a fixed sequence of lines and
 * counted blocks. They cover older versions, unknown items, damaged or missing lines and stale
 * values. Unknown entries are skipped and reported, while a broken structure makes the load fail.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/textfile.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/enginefixture.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;

namespace {

// The catalog takes ownership of the new talent, and the returned pointer serves to set further
// fields. Talents added this way reach the catalog's list strings only with RebuildLists, which
// SetUp calls at its end.
TTalent* CatTalent(const std::string& id, int group, char column, const std::string& probe) {
  auto* t = Catalog().talente.Add(std::make_unique<TTalent>());
  t->id = id;
  t->name = "Name " + id;
  t->group = group;
  t->column = column;
  t->probe = probe;
  t->kind = 1;
  t->costFactor1 = t->costFactor2 = 1.0;
  return t;
}

// A copy of the catalog's advantage or disadvantage `id` acquired by the hero; a level below 0
// and an empty detail keep the catalog's.
void AcquireCatalogVN(theld& h, const char* id, int level = -1, const std::string& detail1 = {}) {
  // Level and detail are changed on a local copy, so the catalog entry stays as it is for later
  // acquisitions. The id must exist in the catalog, because the result of FindVN is dereferenced
  // without a check.
  TVN v;
  v.CopyFrom(*Catalog().FindVN(id));
  if (level >= 0) v.level = level;
  if (!detail1.empty()) v.detail1 = detail1;
  AcquireVN(h, v);
}

// A copy of the catalog's special ability `id` acquired by the hero with these details; points
// below 0 keep the catalog's.
void AcquireCatalogSF(theld& h, const char* id, const std::string& detail1, int points, const std::string& detail2 = {},
                      bool fixed = false) {
  TSF s;
  s.CopyFrom(*Catalog().FindSF(id));
  // Unlike points and detail2, the first detail is always overwritten, even by an empty text.
  s.detail1 = detail1;
  if (points >= 0) s.points = points;
  if (!detail2.empty()) s.detail2 = detail2;
  if (fixed) s.fixed = true;
  AcquireSF(h, s, false);
}

// A catalog with one item of every kind the hero file carries.
struct HeroFileFixture : ::testing::Test {
  TTempDir dir;
  void SetUp() override {
    test::ResetCatalog();
    twertecontainer& c = Catalog();
    CatTalent("T_RAUF", kGroupCombat, 'C', "N");
    CatTalent("T_RING", kGroupCombat, 'D', "N");
    CatTalent("T_SCHW", kGroupCombat, 'D', "N");
    CatTalent("T_KLET", kGroupPhysical, 'B', "MU/GE/KK");
    TTalent* garethi = CatTalent("L_GARE", kGroupLanguages, 'A', "NM_GARE");
    garethi->script = "S_KUSL";
    CatTalent("S_KUSL", kGroupScripts, 'A', "");

    // A gift brings a talent of its own when it is acquired. The hero then holds it as T_V_GEFA,
    // with the probe given here and the level as its value.
    auto* gift = c.vn.Add(std::make_unique<TVN>());
    gift->id = "V_GEFA";
    gift->name = "Gefahreninstinkt";
    gift->gift = true;
    gift->giftProbe = "KL/IN/IN";
    gift->gp = 2;
    gift->divisor = 1;
    gift->maxLevel = 10;
    auto* bta = c.vn.Add(std::make_unique<TVN>());
    bta->id = "V_BTA";
    bta->name = "Begabung [Talent]";
    bta->gp = 5;
    bta->divisor = 1;
    auto* voz = c.vn.Add(std::make_unique<TVN>());
    voz->id = "V_VOZ";
    voz->name = "Vollzauberer";
    voz->gp = 12;
    voz->divisor = 1;
    auto* arr = c.vn.Add(std::make_unique<TVN>());
    arr->id = "N_ARR";
    arr->name = "Arroganz";
    arr->gp = -1;
    arr->divisor = 1;
    arr->maxLevel = 12;

    // Each acquisition of this ability creates a talent named after the id and the first detail,
    // such as T_SF_RITK_DIL, with the points as its value.
    auto* ritk = c.sf.Add(std::make_unique<TSF>());
    ritk->id = "SF_RITK";
    ritk->name = "Ritualkenntnis";
    ritk->ap = 250;
    ritk->category = 'M';
    ritk->ritualProbe = "MU/KL/IN";
    auto* wasp = c.sf.Add(std::make_unique<TSF>());
    wasp->id = "SF_WASP";
    wasp->name = "Waffenspezialisierung";
    wasp->ap = 100;
    wasp->category = 'K';

    auto* z = c.zauber.Add(std::make_unique<TZauber>());
    z->id = "Z_FLIM";
    z->name = "Flimmerlicht";
    z->column = 'B';
    z->probe = "KL/IN/CH";
    z->representation = "P_MAG";
    auto* m = c.manoever.Add(std::make_unique<TManoever>());
    m->id = "MV_GRIF";
    m->name = "Griff";
    m->ap = 50;
    // The items above went straight into the containers, so the catalog's lists are rebuilt once
    // after the last of them.
    c.RebuildLists();
  }

  // A hero with every kind of item and every stored field set, in its computed state.
  std::unique_ptr<theld> FullHero() {
    auto h = std::make_unique<theld>(Catalog());
    h->ResetAttributes();
    h->name = "Thalia Sturmfels";
    TTalent* klet = h->FindTalent("T_KLET");
    klet->value.base = 3;
    klet->value.current = 5;
    klet->value.purchased = 2;
    klet->active = true;
    klet->markL = true;
    TTalent* garethi = h->FindTalent("L_GARE");
    garethi->motherTongue = true;
    garethi->active = true;
    garethi->value.current = 12;
    h->FindTalent("T_SCHW")->attackShare = 3;
    h->FindTalent("T_SCHW")->value.current = 7;
    h->FindTalent("T_SCHW")->active = true;

    TZauber* z = h->AddSpellCopy("Z_FLIM");
    z->active = true;
    z->houseSpell = true;
    z->value.base = 4;
    z->value.current = 6;

    AcquireCatalogVN(*h, "V_GEFA", 4);
    AcquireCatalogVN(*h, "V_BTA", -1, "T_KLET");
    AcquireCatalogVN(*h, "V_VOZ");
    AcquireCatalogVN(*h, "N_ARR", 6);

    AcquireCatalogSF(*h, "SF_RITK", "DIL", 3);
    // The level -1 stands for points not given, so the catalog's are kept. The item is marked
    // fixed to show that this flag survives the file.
    AcquireCatalogSF(*h, "SF_WASP", "WF_DEGE", -1, "T_SCHW", true);
    h->AddManeuverCopy(*Catalog().FindManeuver("MV_GRIF"));

    h->empfohlen = "V_GEFA,V_BTA";
    h->ungeeignet = "N_ARR";
    h->groesse = "2W20+160";
    h->gewichtsabzug = 100;
    for (int i = 1; i <= 20; ++i) {
      h->haarfarben[i] = "blond " + std::to_string(i);
      h->augenfarben[i] = "grün";
    }
    h->vnkosten = {"V_BTA;4"};
    h->sfverbilligt = {"SF_WASP"};
    h->somax = 10;
    h->gestreift = true;
    h->sonderregeln = {"T_KLET<15"};
    h->besitz = {"ein Familienerbstück"};
    h->marken = "DIL,";
    h->tradition = "TRMAG";
    // The components follow different patterns over the index, so that values stored in the wrong
    // field or the wrong line would mostly show up. The record at index 5, for example, gets race
    // 2, modifier 1 and purchased 1. Only kKEP has a bonus.
    for (int i = 0; i < kWertCount; ++i) {
      TWert& w = h->werte[i];
      w.base += i;
      w.profession = 1;
      w.culture = -1;
      w.race = i % 3;
      w.modifier = i % 2;
      w.purchased = i / 4;
      w.bonus = i == kKEP ? 5 : 0;
      w.minimum = -5;
    }
    h->vermoegen = 1234;
    h->rasseName = "Mittelländer";
    h->kulturName = "Mittelreich (Stadt)";
    h->professionName = "Gildenmagier";
    h->groesseCm = 172;
    h->gewichtKg = 72;
    h->geburtsort = "Gareth";
    h->titel = "Adepta";
    h->bogenVorlage = "Standard.rtf";
    h->haarfarbe = "blond";
    h->augenfarbe = "grün";
    h->maennlich = false;
    h->apGesamt = 1500;
    h->apKonto = 320;
    h->gebMonat = 7;
    h->gebTag = 23;
    h->gebJahr = 1010;
    h->vorHal = true;
    h->hauptRepr = "P_MAG";
    h->notizen = {"erste Zeile", "zweite Zeile"};
    h->aspVerlust = 2;
    h->namensRegion = "NM_HORA";
    h->verfuegbareGP = 17;
    h->generierung = true;
    // Lists, derived values and costs are brought up to date in this order before the hero is
    // returned. LoadHero leaves a computed hero too, so one returned half computed would differ
    // from its reloaded copy.
    h->RebuildLists();
    h->ComputeDerived();
    h->generierung = false;
    UpdateAllCosts(*h);
    return h;
  }

  // The helpers use EXPECT and not ASSERT, because a fatal assertion can only stand in a function
  // that returns void.
  std::string Save(const theld& h, const std::string& file = "held.he4") {
    std::string path = dir.File(file);
    EXPECT_TRUE(test::Ok(SaveHero(h, path)));
    return path;
  }
  std::string Bytes(const std::string& path) {
    std::string b;
    EXPECT_TRUE(test::Ok(ReadFileBytes(path, b)));
    return b;
  }
  TStrings Lines(const std::string& path) {
    TStrings lines;
    EXPECT_TRUE(test::Ok(ReadLines(path, lines)));
    return lines;
  }
};

// The value line of record `index` as HeroLines writes it.
std::string ValueLineFor(const TStrings&, const theld& h, int index) {
  // Ten numbers joined by backslashes, beginning with current and base. The separator is left out
  // while the line is still empty, so there is none at the start. The order has to match that of
  // HeroLines, because DerivedValuesAreRecomputedAfterLoading searches the file for this text.
  const TWert& w = h.werte[index];
  std::string line;
  for (int n :
       {w.current, w.base, w.maximum, w.minimum, w.purchased, w.modifier, w.bonus, w.profession, w.culture, w.race})
    line += (line.empty() ? "" : "\\") + std::to_string(n);
  return line;
}

}  // namespace

// The comparison runs on three levels: the lines of both heroes, the bytes of a second save, and
// single fields, which would also show an error that writing and reading have in common.
TEST_F(HeroFileFixture, RoundTripKeepsEveryStoredField) {
  auto h = FullHero();
  std::string path = Save(*h);
  theld back{Catalog()};
  THeroLoadInfo info;
  ASSERT_TRUE(test::Ok(LoadHero(back, path, &info)));
  EXPECT_EQ(info.version, 102);
  EXPECT_TRUE(info.skipped.empty());
  EXPECT_EQ(HeroLines(back), HeroLines(*h));
  // Saved again, the file is the same byte for byte.
  EXPECT_EQ(Bytes(Save(back, "wieder.he4")), Bytes(path));

  EXPECT_EQ(back.name, "Thalia Sturmfels");
  EXPECT_EQ(back.werte[kKEP].bonus, 5);
  EXPECT_EQ(back.werte[kGS].race, 18 % 3);
  EXPECT_EQ(back.notizen, h->notizen);
  EXPECT_EQ(back.haarfarben[20], "blond 20");
  EXPECT_EQ(back.namensRegion, "NM_HORA");
  EXPECT_TRUE(back.vorHal);
  EXPECT_FALSE(back.maennlich);
  // The kind of spell caster follows from V_VOZ, which shows that the derived values were formed
  // after the advantages were in place.
  EXPECT_EQ(back.zauberart, 'Z');
  // Not stored: the GP of creation and the creation mode.
  EXPECT_EQ(back.verfuegbareGP, 0);
  EXPECT_FALSE(back.generierung);
  // The gift and ritual-knowledge talents came back through their acquisition.
  TTalent* giftTalent = back.FindTalent("T_V_GEFA");
  ASSERT_NE(giftTalent, nullptr);
  EXPECT_EQ(giftTalent->group, kGroupGiftsAndRituals);
  EXPECT_EQ(giftTalent->value.current, 4);
  EXPECT_EQ(giftTalent->probe, "KL/IN/IN");
  TTalent* ritual = back.FindTalent("T_SF_RITK_DIL");
  ASSERT_NE(ritual, nullptr);
  EXPECT_EQ(ritual->value.current, 3);
  EXPECT_EQ(ritual->threshold, 999);
  EXPECT_EQ(back.talente.count(), h->talente.count());
  ASSERT_NE(back.FindVN("V_BTA", "T_KLET"), nullptr);
  EXPECT_EQ(back.FindVN("N_ARR")->level, 6);
  TSF* wasp = back.FindSF("SF_WASP");
  ASSERT_NE(wasp, nullptr);
  EXPECT_EQ(wasp->detail2, "T_SCHW");
  EXPECT_TRUE(wasp->fixed);
  // Effects were not applied again: the attribute modifiers are those of the file.
  for (int i = 0; i < kWertCount; ++i) EXPECT_EQ(back.werte[i].modifier, h->werte[i].modifier) << i;
  // A spell read back has the record a new copy for a hero has, with the stored values in it.
  for (const TZauber& z : back.zauber.As<TZauber>()) {
    const TZauber* was = h->FindSpell(z.id);
    ASSERT_NE(was, nullptr);
    EXPECT_EQ(z.value.minimum, -99) << z.id;
    EXPECT_EQ(z.value.minimum, was->value.minimum) << z.id;
    EXPECT_EQ(z.value.maximum, was->value.maximum) << z.id;
  }
  // The derived lists were rebuilt.
  EXPECT_TRUE(back.Has("MV_GRIF"));
  EXPECT_TRUE(back.Has("SF_RITK"));
  EXPECT_TRUE(back.Has("Z_FLIM"));
}

TEST_F(HeroFileFixture, DerivedTalentsComeBackAsStoredAndInTheirPlace) {
  // A ritual knowledge bought before a gift, two ritual knowledges, and derived talents raised
  // with AP: the re-created talents keep the stored values and their place in the list.
  auto h = std::make_unique<theld>(Catalog());
  h->ResetAttributes();
  AcquireCatalogSF(*h, "SF_RITK", "DIL", 3);
  AcquireCatalogVN(*h, "V_GEFA", 4);
  AcquireCatalogSF(*h, "SF_RITK", "ELF", 2);
  // Raised in the editor: the talent's record changes; the linked item follows only as far
  // as the talent step sets it (the last ritual knowledge gets the points).
  TTalent* giftTalent = h->FindTalent("T_V_GEFA");
  giftTalent->value.current = 6;
  giftTalent->value.purchased = 2;
  giftTalent->value.maximum = 9;
  h->FindVN("V_GEFA")->level = 6;
  TTalent* dilTalent = h->FindTalent("T_SF_RITK_DIL");
  dilTalent->value.current = 5;
  dilTalent->value.purchased = 2;
  // The last ability is the one for ELF, although the talent raised above belongs to DIL. The item
  // for ELF now holds 5 points while its talent stays at 2, and the file has to carry both numbers
  // unchanged.
  h->sf.Items<TSF>().back()->points = 5;
  h->RebuildLists();
  h->ComputeDerived();
  UpdateAllCosts(*h);
  const TStrings before = HeroLines(*h);

  std::string path = Save(*h);
  theld back{Catalog()};
  THeroLoadInfo info;
  ASSERT_TRUE(test::Ok(LoadHero(back, path, &info)));
  EXPECT_TRUE(info.skipped.empty());
  EXPECT_EQ(HeroLines(back), before);
  EXPECT_EQ(back.FindTalent("T_SF_RITK_DIL")->value.current, 5);
  // The stored talent line wins over the points of the item, which would give 5 here.
  EXPECT_EQ(back.FindTalent("T_SF_RITK_ELF")->value.current, 2);
  EXPECT_EQ(back.FindTalent("T_V_GEFA")->value.purchased, 2);
  EXPECT_EQ(back.FindTalent("T_V_GEFA")->group, kGroupGiftsAndRituals);
  EXPECT_EQ(Bytes(Save(back, "wieder.he4")), Bytes(path));

  // Without its stored line (or with an unreadable one) a derived talent is made from its item.
  TStrings lines = before;
  // The prefix includes the separator, so an id that merely begins with the same letters does not
  // match.
  auto at =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("T_V_GEFA\\", 0) == 0; });
  ASSERT_NE(at, lines.end());
  *at = "T_V_GEFA\\x";
  dir.WriteLines("kaputt.he4", lines);
  theld remade{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(remade, dir.File("kaputt.he4"), &info)));
  // The value now comes from the advantage's level 6. The 2 purchased points stood only in the
  // damaged line, so they are lost.
  EXPECT_EQ(remade.FindTalent("T_V_GEFA")->value.current, 6);
  EXPECT_EQ(remade.FindTalent("T_V_GEFA")->value.purchased, 0);

  // A gift talent whose advantage the file does not hold is left out and reported.
  lines = before;
  lines[2] = std::to_string(std::stoi(lines[2]) + 1);
  lines.insert(lines.begin() + 3, "T_V_FEHLT\\1\\1\\0\\0\\1\\0\\0\\0\\0\\0\\0\\0\\0");
  dir.WriteLines("waise.he4", lines);
  theld orphan{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(orphan, dir.File("waise.he4"), &info)));
  ASSERT_EQ(info.skipped.size(), 1u);
  EXPECT_NE(info.skipped[0].find("Zeile 4 (Talente)"), std::string::npos) << info.skipped[0];
  EXPECT_NE(info.skipped[0].find("T_V_FEHLT"), std::string::npos) << info.skipped[0];
  EXPECT_EQ(orphan.FindTalent("T_V_FEHLT"), nullptr);
  EXPECT_EQ(HeroLines(orphan), before);
}

TEST_F(HeroFileFixture, LoadingReplacesTheHeroBeforeIt) {
  auto h = FullHero();
  std::string path = Save(*h);
  auto other = FullHero();
  // letzteSprache points at one of the hero's own talents. Loading replaces these talents, so the
  // pointer has to be cleared or it would refer to a talent of the former hero.
  other->letzteSprache = other->FindTalent("L_GARE");
  AcquireCatalogVN(*other, "V_BTA", -1, "T_SCHW");
  ASSERT_TRUE(test::Ok(LoadHero(*other, path)));
  EXPECT_EQ(other->FindVN("V_BTA", "T_SCHW"), nullptr);
  EXPECT_EQ(other->letzteSprache, nullptr);
  EXPECT_EQ(HeroLines(*other), HeroLines(*h));
}

TEST_F(HeroFileFixture, Version101FilesHaveNoBonusesAndNoRegion) {
  auto h = FullHero();
  TStrings lines = HeroLines(*h);
  lines[0] = "1.01";
  // Talent records of version 101 end after the attack share; the region and the
  // counter-elements are missing at the end.
  int talents = std::stoi(lines[2]);
  for (int i = 0; i < talents; ++i) {
    std::string& rec = lines[3 + i];
    // Cutting twice at the last backslash removes the two bonus fields at the end of the record.
    for (int cut = 0; cut < 2; ++cut) rec.erase(rec.rfind('\\'));
  }
  lines.resize(lines.size() - 2);
  THeroLoadInfo info;
  for (const char* version : {"1.01", "1.0"}) {
    lines[0] = version;
    dir.WriteLines("alt.he4", lines);
    theld back{Catalog()};
    // A region set beforehand shows what loading does with a field the old format lacks: the
    // earlier value stays.
    back.namensRegion = "NM_VORHER";
    ASSERT_TRUE(test::Ok(LoadHero(back, dir.File("alt.he4"), &info)));
    // The version text is read as hundredths, so "1.0" becomes 100 and "1.01" becomes 101.
    EXPECT_EQ(info.version, std::string(version) == "1.0" ? 100 : 101);
    EXPECT_TRUE(info.skipped.empty()) << info.skipped.front();
    EXPECT_EQ(back.namensRegion, "NM_VORHER");
    EXPECT_EQ(back.FindTalent("T_KLET")->value.current, 5);
    EXPECT_EQ(back.FindTalent("T_KLET")->attackBonus, 0);
    EXPECT_EQ(back.aspVerlust, 2);
  }

  // The same short talent records in a version-102 file are refused one by one.
  lines[0] = "102";
  // The two lines cut off above come back, first an empty one for the counter-elements and then
  // the region. Only the talent records are now too short for version 102, so the load succeeds as
  // a whole.
  lines.push_back("");
  lines.push_back("NM_HORA");
  dir.WriteLines("kurz.he4", lines);
  theld strict{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(strict, dir.File("kurz.he4"), &info)));
  EXPECT_EQ(static_cast<int>(info.skipped.size()), talents - 2);  // gift and ritual talents are not reported
  EXPECT_EQ(strict.FindTalent("T_KLET"), nullptr);
}

TEST_F(HeroFileFixture, UnknownItemsAreLeftOutAndTheRestLoads) {
  auto h = FullHero();
  TStrings lines = HeroLines(*h);
  // Raises the count and puts the record directly behind it, so that the block stays consistent
  // and only the unknown id is at fault.
  auto insertAfterCount = [&](size_t countLine, const std::string& record) {
    lines[countLine] = std::to_string(std::stoi(lines[countLine]) + 1);
    lines.insert(lines.begin() + static_cast<long>(countLine) + 1, record);
  };
  // Counts stand at known places: talents at line 3, the other blocks after them.
  size_t talentCount = 2;
  // Each block is a count line followed by that many records, so the next count stands at the
  // current one plus 1 plus the number of records.
  size_t spellCount = talentCount + 1 + std::stoi(lines[talentCount]);
  size_t vnCount = spellCount + 1 + std::stoi(lines[spellCount]);
  size_t sfCount = vnCount + 1 + std::stoi(lines[vnCount]);
  size_t mvCount = sfCount + 1 + std::stoi(lines[sfCount]);
  // The insertions run from the last block to the first. Each one shifts only the lines behind it,
  // so the positions worked out above stay right for the blocks still to come.
  insertAfterCount(mvCount, "MV_UNBEKANNT");
  insertAfterCount(sfCount, "SF_UNBEKANNT\\\\\\0\\0");
  insertAfterCount(vnCount, "V_UNBEKANNT\\\\0\\1\\0");
  insertAfterCount(spellCount, "Z_UNBEKANNT\\P_MAG\\1\\0\\0\\0\\0");
  insertAfterCount(talentCount, "T_UNBEKANNT\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0");
  dir.WriteLines("fremd.he4", lines);
  theld back{Catalog()};
  THeroLoadInfo info;
  ASSERT_TRUE(test::Ok(LoadHero(back, dir.File("fremd.he4"), &info)));
  ASSERT_EQ(info.skipped.size(), 5u);
  EXPECT_NE(info.skipped[0].find("T_UNBEKANNT"), std::string::npos) << info.skipped[0];
  EXPECT_NE(info.skipped[4].find("MV_UNBEKANNT"), std::string::npos) << info.skipped[4];
  EXPECT_EQ(HeroLines(back), HeroLines(*h));
}

TEST_F(HeroFileFixture, TruncatedAtEveryLineFailsAndKeepsWhatWasRead) {
  auto h = FullHero();
  TStrings full = HeroLines(*h);
  // Runs from an empty file up to one that lacks two lines. The case with only the last line
  // missing follows after the loop, where the message must name the region.
  for (size_t keep = 0; keep + 1 < full.size(); ++keep) {
    TStrings part(full.begin(), full.begin() + static_cast<long>(keep));
    dir.WriteLines("teil.he4", part);
    theld back{Catalog()};
    THeroLoadInfo info;
    TStatus loaded = LoadHero(back, dir.File("teil.he4"), &info);
    EXPECT_FALSE(loaded) << keep;
    // The missing line, or the count line of a list that cannot be complete.
    size_t at = loaded.Reason().find("teil.he4 in Zeile ");
    ASSERT_NE(at, std::string::npos) << keep << ": " << loaded.Reason();
    // The number begins 18 characters after the match, the length of "teil.he4 in Zeile ".
    int line = std::atoi(loaded.Reason().c_str() + at + 18);
    EXPECT_GE(line, 1) << loaded.Reason();
    EXPECT_LE(line, static_cast<int>(keep) + 1) << loaded.Reason();
    // The name is the second line, so it is read once two lines are kept. Before that the hero
    // still has the name from its construction.
    EXPECT_EQ(back.name, keep >= 2 ? h->name : std::string("Alrik")) << keep;
  }
  // Without the last line (the region) a version-102 file is incomplete too.
  TStrings part(full.begin(), full.end() - 1);
  dir.WriteLines("teil.he4", part);
  theld back{Catalog()};
  THeroLoadInfo info;
  TStatus loaded = LoadHero(back, dir.File("teil.he4"), &info);
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.Reason().find("Namensregion"), std::string::npos) << loaded.Reason();
  EXPECT_EQ(back.aspVerlust, 2);  // read before the failure
}

TEST_F(HeroFileFixture, UnreadableLinesNameWhatWasExpected) {
  auto h = FullHero();
  const TStrings full = HeroLines(*h);
  // Walk the counted blocks to the hair colours and the first value line.
  size_t at = 2;
  // Steps over the five counted blocks of talents, spells, advantages, special abilities and
  // maneuvers, each a count line and its records.
  for (int block = 0; block < 5; ++block) at += 1 + std::stoi(full[at]);
  size_t hair = at + 4;
  // From the hair colours the way leads over the two colour lines, two counted lists, two single
  // lines, two more counted lists and two further lines. The assertions below check both
  // positions, so a change in the format fails there and not in a puzzling way in the cases.
  size_t mu = hair + 2;
  for (int array = 0; array < 2; ++array) mu += 1 + std::stoi(full[mu]);
  mu += 2;
  for (int array = 0; array < 2; ++array) mu += 1 + std::stoi(full[mu]);
  mu += 2;
  ASSERT_EQ(full[hair].substr(0, 8), "blond 1\\");
  ASSERT_EQ(full[mu], std::to_string(h->werte[kMU].current) + "\\" + std::to_string(h->werte[kMU].base) + "\\" +
                          std::to_string(h->werte[kMU].maximum) + "\\-5\\0\\0\\0\\1\\-1\\0");
  // Each case replaces one line of an otherwise good file and names a part of the expected
  // message. The count 5000 is still accepted and fails only because the file ends too soon, while
  // 5001 is refused at the count itself. The value lines follow each other in index order from mu,
  // so mu + 8 is SO and mu + 19 is the first line after them.
  struct Case {
    size_t line;
    std::string text;
    std::string reason;
  } cases[] = {
      {0, "", "Versionsnummer"},
      {0, "1,01", "Versionsnummer"},
      // Only the versions the program knows.
      {0, "103", "Versionsnummer"},
      {0, "-1", "Versionsnummer"},
      {0, "99", "Versionsnummer"},
      {2, "viele", "Anzahl der Einträge (Talente)"},
      {2, "-3", "Anzahl der Einträge (Talente)"},
      {2, "5000", "endet vorzeitig"},
      // More entries than any real hero has are refused before they are read.
      {2, "5001", "die Liste Talente soll 5001 Einträge haben; mehr als 5000 hält keine Datei."},
      {2, "99999999999", "die Liste Talente soll 99999999999 Einträge haben"},
      {hair - 1, "hundert", "Gewichtsabzug"},
      {hair, "rot\\braun", "Haarfarben: 20 Farben"},
      {mu, "1\\2\\3\\4\\5\\6\\7\\8\\9", "die Werte von MU"},
      {mu + 8, "1\\2\\3\\4\\5\\x\\7\\8\\9\\10", "die Werte von SO: \"x\" ist keine Zahl (Feld 6)"},
      {mu + 19, "viel", "Vermögen"},
  };
  for (const auto& c : cases) {
    // A fresh copy for every case keeps the errors apart, since loading stops at the first one it
    // meets.
    TStrings lines = full;
    lines[c.line] = c.text;
    dir.WriteLines("fehler.he4", lines);
    theld back{Catalog()};
    THeroLoadInfo info;
    TStatus loaded = LoadHero(back, dir.File("fehler.he4"), &info);
    EXPECT_FALSE(loaded) << c.line;
    EXPECT_NE(loaded.Reason().find(c.reason), std::string::npos) << loaded.Reason();
  }
  EXPECT_TRUE(test::Failed(LoadHero(*h, dir.File("gibtsnicht.he4"))));
}

// The mark comes from the profession name at loading. It is appended with a comma to the existing
// "DIL,", which gives the double comma. The second round loads a file that already holds the mark
// and must not append it again.
TEST_F(HeroFileFixture, ScharlatanMarkIsAddedOnce) {
  auto h = FullHero();
  h->professionName = "Gaukler und Scharlatan";
  std::string path = Save(*h);
  theld back{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(back, path)));
  EXPECT_EQ(back.marken, "DIL,,SCH");
  EXPECT_TRUE(back.Has("SCH"));
  std::string again = Save(back, "again.he4");
  theld third{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(third, again)));
  EXPECT_EQ(third.marken, "DIL,,SCH");
}

TEST_F(HeroFileFixture, DuplicateAdvantageLinesAddTheirLevels) {
  auto h = FullHero();
  TStrings lines = HeroLines(*h);
  size_t spellCount = 3 + std::stoi(lines[2]);
  size_t vnCount = spellCount + 1 + std::stoi(lines[spellCount]);
  // The search has no end check and relies on FullHero having acquired N_ARR.
  size_t arr = vnCount + 1;
  while (lines[arr].rfind("N_ARR", 0) != 0) ++arr;
  // The copy goes in behind the original, so the count line before it keeps its index and can be
  // raised afterwards.
  lines.insert(lines.begin() + static_cast<long>(arr) + 1, lines[arr]);
  lines[vnCount] = std::to_string(std::stoi(lines[vnCount]) + 1);
  dir.WriteLines("doppelt.he4", lines);
  theld back{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(back, dir.File("doppelt.he4"))));
  // Both lines carry level 6 and merge into one item with 6 + 6 = 12, so the number of advantages
  // does not change.
  EXPECT_EQ(back.FindVN("N_ARR")->level, 12);
  EXPECT_EQ(back.vn.count(), h->vn.count());
}

TEST_F(HeroFileFixture, ColoursThatCouldNotBeReadBackNowRoundTrip) {
  auto h = FullHero();
  // An empty last colour leaves the line ending in a separator. The reader must still count 20
  // fields there.
  h->haarfarben[20] = "";
  // The backslash separates the colours in the file, so one inside a colour would add a field and
  // move all later ones. It is saved as a slash, and the check of colour 4 shows that nothing
  // moved.
  h->augenfarben[3] = "grau\\blau";
  h->augenfarben[20] = "";
  std::string path = Save(*h);
  theld back{Catalog()};
  THeroLoadInfo info;
  ASSERT_TRUE(test::Ok(LoadHero(back, path, &info)));
  EXPECT_EQ(back.haarfarben[19], "blond 19");
  EXPECT_EQ(back.haarfarben[20], "");
  EXPECT_EQ(back.augenfarben[3], "grau/blau");
  EXPECT_EQ(back.augenfarben[4], "grün");
  EXPECT_EQ(back.augenfarben[20], "");
  // Line breaks in a text cannot shift the lines after it.
  h->name = "Zwei\nZeilen";
  h->notizen = {"a\r\nb"};
  ASSERT_TRUE(test::Ok(LoadHero(back, Save(*h), &info)));
  EXPECT_EQ(back.name, "Zwei Zeilen");
  // Carriage return and line feed each become a space, hence two spaces here and one in the name
  // above.
  EXPECT_EQ(back.notizen, TStrings{"a  b"});
}

TEST_F(HeroFileFixture, FailedSaveKeepsTheOldFile) {
  auto h = FullHero();
  std::string path = Save(*h);
  std::string before = Bytes(path);
  // A different hero is saved over the file, so even a partly written new version would change the
  // bytes compared below.
  theld other{Catalog()};
  InjectSaveFailureForTests(true);
  EXPECT_TRUE(test::Failed(SaveHero(other, path)));
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(test::Failed(SaveHero(other, dir.File("fehlt/held.he4"))));
}

TEST_F(HeroFileFixture, DerivedValuesAreRecomputedAfterLoading) {
  auto h = FullHero();
  TStrings lines = HeroLines(*h);
  // The stored current values of MU and of the attack base are stale in the file.
  std::string mu = ValueLineFor(lines, *h, kMU);
  // If the line is not found, the difference equals the number of lines, which the assertion
  // catches before the index is used.
  size_t at = std::find(lines.begin(), lines.end(), mu) - lines.begin();
  ASSERT_LT(at, lines.size());
  lines[at] = "99" + mu.substr(mu.find('\\'));
  // The value lines stand in index order from MU on, so the index of the attack base serves as the
  // offset. In both lines only the field before the first backslash, the current value, is
  // exchanged.
  lines[at + kATBAS] = "0" + lines[at + kATBAS].substr(lines[at + kATBAS].find('\\'));
  dir.WriteLines("alt.he4", lines);
  theld back{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(back, dir.File("alt.he4"))));
  EXPECT_EQ(back.werte[kMU].current, back.werte[kMU].Sum());
  EXPECT_EQ(back.werte[kATBAS].current, h->werte[kATBAS].current);
  EXPECT_EQ(HeroLines(back), HeroLines(*h));
}
