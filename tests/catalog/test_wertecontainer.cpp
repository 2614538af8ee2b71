/*
 * Exercises twertecontainer: lookup by ID and details, the comma-framed code lists with the
 * queries that read them, and the turning of codes into display names. Items are added first and
 * filled in afterwards, so a list shows them only once a rebuild has run; lookups and display
 * names work on the items without one. Tests without a fixture use local containers, while
 * DisplayNameTest works on the global Catalog() and Tables(), which it fills before and releases
 * after each test. Two small groups at the side check the fixed code tables and RemoveStringAt.
 */
#include <gtest/gtest.h>

#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"

using namespace ormel;

namespace {

// Hands back the pointer it was given, so a call can wrap AddSF() and the result can be kept or
// changed further. The item must not be null, and no list is rebuilt here.
template <class T>
T* Fill(T* item, const std::string& id, const std::string& name, const std::string& d1 = {},
        const std::string& d2 = {}) {
  item->id = id;
  item->name = name;
  item->detail1 = d1;
  item->detail2 = d2;
  return item;
}

// The marks are emptied first, so ReleaseCatalog runs on a catalog that holds none.
void ClearCatalog() {
  Catalog().marken.clear();
  ReleaseCatalog(Catalog());
}

// A small catalog with one entry of every kind DisplayName can name.
class DisplayNameTest : public ::testing::Test {
 protected:
  // Clears before filling because the catalog is global and may still hold entries from an earlier
  // test in the same program. Some entries are awkward on purpose: T_GEHEIM looks like a talent
  // code but is stored as an ability.
  void SetUp() override {
    ClearCatalog();
    twertecontainer& c = Catalog();
    Fill(c.AddTalent(), "T_RAUF", "Raufen");
    Fill(c.AddTalent(), "T_RING", "Ringen");
    Fill(c.AddTalent(), "L_GARE", "Garethi");
    Fill(c.AddTalent(), "S_KUSL", "Kusliker Zeichen");
    Fill(c.AddTalent(), "T_LESS", "Lesen");
    Fill(c.AddSF(), "SF_AUSW1", "Ausweichen I");
    Fill(c.AddSF(), "RT_EICH", "Eichenritual");
    Fill(c.AddSF(), "T_GEHEIM", "Geheimtalent als Sonderfertigkeit");
    Fill(c.AddVN(), "V_BTG", "Begabung für [Talentgruppe]");
    Fill(c.AddVN(), "V_UBE", "Übler Beigeschmack");
    Fill(c.AddSpell(), "Z_FLIM", "Flimmerlicht");
    Fill(c.AddManeuver(), "MV_TRITT", "Tritt");
    TCatalogTables& t = Tables();
    t.traditionen = {{"TR_GILD", "Gildenmagier"}, {"TRGILD", "Gildenmagier"}};
    // DIL stands here twice with different names, so a lookup that stopped at the first row would
    // give "Dilettant" and fail. M_E_FUER is doubled below for the same reason.
    t.marken = {{"DIL", "Dilettant"}, {"HEL", "Helles Zeichen"}, {"DIL", "Dilettantenmarke"}};
    t.repr = {{"P_MAG", "Magier"}};
    t.merkmale = {{"M_E_FUER", "Feuer (alt)", 1}, {"M_E_FUER", "Feuer", 2}, {"M_HEIL", "Heilung", 1}};
    t.waffen = {{"WF_SCHW", "Schwert", "T_SCHW"}};
    t.ruestungen = {{"RU_KETT", "Kettenhemd"}};
    c.RebuildLists();
  }
  void TearDown() override { ClearCatalog(); }
};

}  // namespace

TEST(Wertecontainer, FindReturnsLastMatchAndHonoursDetails) {
  twertecontainer c;
  auto* first = Fill(c.AddSF(), "SF_MERK", "Merkmalskenntnis", "M_E_FUER");
  auto* second = Fill(c.AddSF(), "SF_MERK", "Merkmalskenntnis", "M_E_WASS");
  auto* wasp = Fill(c.AddSF(), "SF_WASP", "Waffenspezialisierung", "WF_SCHW", "T_SCHW");
  // An empty detail matches any entry, so both SF_MERK items qualify and the one added later wins.
  EXPECT_EQ(c.FindSF("SF_MERK"), second);
  EXPECT_EQ(c.FindSF("SF_MERK", "M_E_FUER"), first);
  EXPECT_EQ(c.FindSF("SF_MERK", "M_E_LUFT"), nullptr);
  // The two details are compared independently: the first may stay open while the second must
  // match.
  EXPECT_EQ(c.FindSF("SF_WASP", {}, "T_SCHW"), wasp);
  EXPECT_EQ(c.FindSF("SF_WASP", "WF_SCHW", "T_DOLC"), nullptr);
  // Active only: an ability whose prerequisites are not met counts as absent.
  second->satisfied = false;
  // An unsatisfied last match is not passed over for an earlier one. The first SF_MERK is still
  // satisfied, yet the result is null; only naming its detail, as in the next check, reaches it.
  EXPECT_EQ(c.FindSF("SF_MERK", {}, {}, true), nullptr);
  EXPECT_EQ(c.FindSF("SF_MERK", "M_E_FUER", {}, true), first);
  EXPECT_EQ(c.FindSF("SF_MERK", {}, {}, false), second);

  auto* btg1 = Fill(c.AddVN(), "V_BTG", "Begabung", "T_RAUF");
  EXPECT_EQ(c.FindVN("V_BTG"), btg1);
  EXPECT_EQ(c.FindVN("V_BTG", "T_RING"), nullptr);
  auto* t = Fill(c.AddTalent(), "T_RAUF", "Raufen");
  auto* z = Fill(c.AddSpell(), "Z_FLIM", "Flimmerlicht");
  auto* m = Fill(c.AddManeuver(), "MV_TRITT", "Tritt");
  EXPECT_EQ(c.FindTalent("T_RAUF"), t);
  EXPECT_EQ(c.FindSpell("Z_FLIM"), z);
  EXPECT_EQ(c.FindManeuver("MV_TRITT"), m);
  // Find needs the whole ID, unlike Has, which accepts the beginning of one.
  EXPECT_EQ(c.FindTalent("T_RAU"), nullptr);
  EXPECT_EQ(c.FindManeuver("MV_TRIT"), nullptr);
}

TEST(Wertecontainer, NewContainerAndAddDoNotRebuild) {
  twertecontainer c;
  EXPECT_EQ(c.somax, 99);
  EXPECT_TRUE(c.talente.empty());
  auto* a = c.AddTalent();
  auto* b = c.AddTalent();
  // Positions count from zero in the order of adding.
  EXPECT_EQ(a->position, 0);
  EXPECT_EQ(b->position, 1);
  EXPECT_TRUE(a->id.empty());
  a->id = "T_RAUF";
  EXPECT_FALSE(c.Has("T_RAUF"));  // the lists are only as fresh as the last rebuild
  c.RebuildTalentList();
  EXPECT_TRUE(c.Has("T_RAUF"));
  // The list is a comma followed by each ID with its own comma: "," then "T_RAUF," then "," for
  // the empty ID.
  EXPECT_EQ(c.talentliste, ",T_RAUF,,");  // the second talent has no ID yet
}

TEST(Wertecontainer, RebuildListsFormats) {
  twertecontainer c;
  c.RebuildLists();
  EXPECT_EQ(c.vnliste, ",");
  EXPECT_EQ(c.sfliste, ",");
  EXPECT_EQ(c.talentliste, ",");
  EXPECT_EQ(c.zauberliste, ",");
  // Three parts are joined here: a comma with the marks, a separating comma, and the maneuver
  // list, which is itself "," when empty. With the values below that gives ",DIL,HEL," then ","
  // then ",MV_TRITT,".
  EXPECT_EQ(c.markenliste, ",,,");
  EXPECT_EQ(c.gegenelemente, "");

  Fill(c.AddVN(), "V_VOZ", "Vollzauberer");
  Fill(c.AddVN(), "N_MIE", "Miesepeter");
  Fill(c.AddSF(), "SF_AUSW3", "Ausweichen III");
  Fill(c.AddTalent(), "T_RAUF", "Raufen");
  Fill(c.AddTalent(), "T_RING", "Ringen");
  Fill(c.AddSpell(), "Z_FLIM", "Flimmerlicht");
  Fill(c.AddManeuver(), "MV_TRITT", "Tritt");
  // The marks bring their own closing comma, since they go into markenliste as they stand.
  c.marken = "DIL,HEL,";
  c.RebuildLists();
  EXPECT_EQ(c.vnliste, ",V_VOZ,N_MIE,");
  EXPECT_EQ(c.sfliste, ",SF_AUSW3,");
  EXPECT_EQ(c.talentliste, ",T_RAUF,T_RING,");
  EXPECT_EQ(c.zauberliste, ",Z_FLIM,");
  EXPECT_EQ(c.markenliste, ",DIL,HEL,,,MV_TRITT,");

  // Has is a prefix test on the entries of every list.
  for (const char* code :
       {"SF_AUSW", "SF_AUSW3", "V_VOZ", "N_MIE", "T_RAUF", "T_R", "Z_FLIM", "DIL", "HEL", "MV_TRITT"}) {
    EXPECT_TRUE(c.Has(code)) << code;
  }
  // A match has to begin at the start of an entry: AUSW3 occurs inside SF_AUSW3 but not directly
  // behind a comma, so it is not found.
  for (const char* code : {"SF_AUSW4", "AUSW3", "V_VIZ", "Z_ARMA", "SCH", "MV_T_"}) {
    EXPECT_FALSE(c.Has(code)) << code;
  }
}

TEST(Wertecontainer, IsSpellcasterLooksForTheCasterAdvantages) {
  struct Case {
    std::vector<std::string> ids;
    bool caster;
  };
  // V_VOL shares its first four characters with V_VOZ and must still fail, so the test for casters
  // cannot be shortened to that prefix.
  const Case cases[] = {
      {{}, false},       {{"N_MIE"}, false}, {{"V_VOZ"}, true}, {{"N_MIE", "V_HLZ"}, true},
      {{"V_VIZ"}, true}, {{"V_VOL"}, false},
  };
  for (const Case& k : cases) {
    twertecontainer c;
    for (const std::string& id : k.ids) Fill(c.AddVN(), id, id);
    c.RebuildVNList();
    EXPECT_EQ(c.IsSpellcaster(), k.caster) << ::testing::PrintToString(k.ids);
  }
  // Without a rebuild the new advantage is not seen yet.
  twertecontainer c;
  Fill(c.AddVN(), "V_VOZ", "Vollzauberer");
  EXPECT_FALSE(c.IsSpellcaster());
}

TEST(Wertecontainer, OpposedElements) {
  // The element becomes detail1 of the item. The active flag is applied to abilities only; for an
  // advantage it has no effect.
  struct Held {
    std::string id, element;
    bool active = true;
  };
  struct Case {
    std::vector<Held> held;
    std::string expected;
  };
  // Each active element yields its opposite. An active SF_ELHA leaves the result empty, whether
  // its element equals the held one or opposes it, while an unsatisfied one changes nothing. The
  // result does not follow the order of adding: M_E_ERZZ is added before M_E_FUER, yet its
  // opposite M_E_HUMU comes second. M_HEIL is no element and adds nothing.
  const Case cases[] = {
      {{{"SF_MERK", "M_E_FUER"}}, "M_E_WASS,"},
      {{{"SF_MERK", "M_E_FUER", false}}, ""},
      {{{"V_BME", "M_E_LUFT"}}, "M_E_EISS,"},
      {{{"V_BME", "M_E_HUMU"}}, "M_E_ERZZ,"},  // the opposite wraps from the end to the start
      {{{"SF_MERK", "M_E_FUER"}, {"SF_ELHA", "M_E_FUER"}}, ""},
      {{{"SF_MERK", "M_E_FUER"}, {"SF_ELHA", "M_E_WASS"}}, ""},
      {{{"SF_MERK", "M_E_FUER"}, {"SF_ELHA", "M_E_WASS", false}}, "M_E_WASS,"},
      {{{"SF_MERK", "M_E_ERZZ"}, {"SF_MERK", "M_E_FUER"}}, "M_E_WASS,M_E_HUMU,"},
      {{{"SF_MERK", "M_HEIL"}}, ""},
  };
  for (const Case& k : cases) {
    twertecontainer c;
    for (const Held& h : k.held) {
      if (StartsWith(h.id, "SF")) {
        Fill(c.AddSF(), h.id, h.id, h.element)->satisfied = h.active;
      } else {
        Fill(c.AddVN(), h.id, h.id, h.element);
      }
    }
    // The old text shows that a rebuild replaces the value instead of appending to it. Only the
    // ability list is rebuilt, so the V_BME cases also prove that advantages count without a fresh
    // vnliste.
    c.gegenelemente = "stale";
    c.RebuildSFList();
    // The message reads held.front(), so each case needs at least one held item.
    EXPECT_EQ(c.gegenelemente, k.expected) << k.held.front().id << " " << k.held.front().element;
  }
}

TEST(Wertecontainer, FixedTables) {
  EXPECT_EQ(AttributeIndex("MU"), 0);
  EXPECT_EQ(AttributeIndex("SO"), 8);
  // MR is a derived value and no attribute; a code missing from the table asked gives -1.
  EXPECT_EQ(AttributeIndex("MR"), -1);
  EXPECT_EQ(DerivedValueIndex("MR"), 0);
  EXPECT_EQ(DerivedValueIndex("GS"), 9);
  EXPECT_STREQ(kAttributes[7].name, "Körperkraft");
  EXPECT_STREQ(kTalentGroups[kGroupScripts], "Schriften");
  // Taking the opposite twice must lead back to the start for all six elements, otherwise the
  // pairs would not be mutual.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(OppositeElement(OppositeElement(i)), i);
  EXPECT_STREQ(kElements[OppositeElement(ElementIndex("M_E_ERZZ"))].code, "M_E_HUMU");
}

TEST(Wertecontainer, RemoveStringAt) {
  TStrings a{"a", "b", "c"};
  RemoveStringAt(a, 1);
  EXPECT_EQ(a, (TStrings{"a", "c"}));
  // An index past the end or below zero leaves the list unchanged.
  RemoveStringAt(a, 5);
  RemoveStringAt(a, -1);
  EXPECT_EQ(a, (TStrings{"a", "c"}));
  // The higher index goes first. In the other order index 1 would be out of range after the first
  // removal, and "c" would stay.
  RemoveStringAt(a, 1);
  RemoveStringAt(a, 0);
  EXPECT_TRUE(a.empty());
}

TEST_F(DisplayNameTest, NamesEveryKindOfCode) {
  struct Case {
    const char* code;
    const char* text;
  };
  // A code with a detail splits at its first inner "[", and both parts are named separately:
  // V_BTG[[TG_2]] becomes the name of V_BTG plus that of "[TG_2]", which is "Gesellschaft". Codes
  // that begin with "[" are placeholders and are taken whole. An unknown code comes back
  // unchanged, so a missing name stays visible.
  const Case cases[] = {
      {"MU", "Mut"},
      {"KK", "Körperkraft"},
      {"LEP", "Lebenspunkte"},
      {"GS", "Geschwindigkeit"},
      {"DIL", "Dilettantenmarke"},  // last matching row of the mark table
      {"HEL", "Helles Zeichen"},
      {"XYZ", "XYZ"},
      {"T_RAUF", "Raufen"},
      {"L_GARE", "Garethi"},
      {"S_KUSL", "Kusliker Zeichen"},
      {"M_E_FUER", "Feuer"},
      {"M_HEIL", "Heilung"},
      {"SF_AUSW1", "Ausweichen I"},
      {"RT_EICH", "Eichenritual"},
      {"TR_GILD", "Gildenmagier"},
      {"TRGILD", "TRGILD"},  // a code without "_" is an attribute, derived value or mark code only
      {"V_BTG", "Begabung für [Talentgruppe]"},
      {"V_UBE", "Übler Beigeschmack"},
      {"Z_FLIM", "Flimmerlicht"},
      {"MV_TRITT", "Tritt"},
      {"WF_SCHW", "Schwert"},
      {"RU_KETT", "Kettenhemd"},
      {"P_MAG", "Magier"},
      {"T_SF_RITK_DIL", "Ritualkenntnis (Dilettantenmarke)"},
      {"T_SF_RITK_", "Ritualkenntnis ()"},
      {"[L_MUT]", "[ Muttersprache ]"},
      {"[L_ZWE]", "[ Zweitsprache ]"},
      {"[L_AMU]", "[ alte Form der Muttersprache ]"},
      {"[S_MUT]", "[ Schrift der Muttersprache ]"},
      {"[S_*]", "[ eine beliebige Schrift ]"},
      {"[L_V*]", "[ eine Verkehrssprache ]"},
      {"[L_*]", "[ eine beliebige Sprache ]"},
      {"[L_B*]", "[ eine verbreitete Sprache ]"},
      {"[L_F*]", "[ eine Fremdsprache ]"},
      {"[L_H*]", "[ Sprache des Hofes ]"},
      {"[L_T*]", "[ eine Handelssprache ]"},
      {"[S_H*]", "[ Schrift des Hofes ]"},
      {"[S_G*]", "[ Schrift der zuletzt gewählten Sprache ]"},
      {"T_LESS", "Lesen/Schreiben"},  // the placeholder replaces the talent's own name
      {"[T_2]", "[ ein Talent: Gesellschaft ]"},
      {"[T_0]", "[ ein Talent: Kampf ]"},
      {"[T_7]", "[ ein Talent: Schriften ]"},
      {"[T_8]", "[T_8]"},  // no group name: the code itself
      {"[T_x]", "[T_x]"},
      {"[T_", "[T_"},
      {"[TG_3]", "Natur"},
      {"[TG_9]", "Sprachen"},
      {"[TG_8]", "[TG_8]"},
      {"[TG_]", "[TG_]"},
      {"V_UNBEKANNT", "V_UNBEKANNT"},
      {"T_GEHEIM", "Geheimtalent als Sonderfertigkeit"},  // any code shape is looked up among the abilities
      {"", ""},
      {"T_RAUF[T_RING]", "Raufen (Ringen)"},
      {"V_BTG[T_RAUF]", "Begabung für [Talentgruppe] (Raufen)"},
      {"SF_AUSW1[MU]", "Ausweichen I (Mut)"},
      {"SF_MERK[M_E_FUER]", "SF_MERK (Feuer)"},
      {"V_BTG[[TG_2]]", "Begabung für [Talentgruppe] (Gesellschaft)"},  // the detail ends before the last "]"
      {"X[", "X ()"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Catalog().DisplayName(k.code), k.text) << k.code;
  }
}

TEST_F(DisplayNameTest, PrefixWordsAndShortMark) {
  const twertecontainer& c = Catalog();
  EXPECT_EQ(c.DisplayName("T_RAUF", true, false), "TAW Raufen");
  EXPECT_EQ(c.DisplayName("MV_TRITT", true, false), "MV Tritt");
  // The space is written even when there is no word for the kind of code, as for attributes and
  // for codes that were not found.
  EXPECT_EQ(c.DisplayName("MU", true, false), " Mut");
  EXPECT_EQ(c.DisplayName("V_UNBEKANNT", true, false), " V_UNBEKANNT");
  EXPECT_EQ(c.DisplayName("T_UNBEKANNT", true, false), " T_UNBEKANNT");
  // The word is put before the outer name only, not before the detail in parentheses.
  EXPECT_EQ(c.DisplayName("T_RAUF[T_RING]", true, false), "TAW Raufen (Ringen)");
  // In UTF-8 the "Ü" takes two bytes, so cutting the name after two bytes would lose the "B".
  EXPECT_EQ(c.DisplayName("V_UBE", false, true), "ÜB");
  EXPECT_EQ(c.DisplayName("V_UBE", true, true), " ÜB");
  EXPECT_EQ(c.DisplayName("V_UBE[T_RAUF]", false, true), "ÜB (Raufen)");
}

// A container that copies its items from a catalog, as a hero does.
class TCopiedFrom : public twertecontainer {
 public:
  // Keeps only the address, so the catalog must outlive this container.
  explicit TCopiedFrom(const twertecontainer& catalog) { catalog_ = &catalog; }
};

TEST_F(DisplayNameTest, TalentsAndLastResortSpellsComeFromTheOwnContainer) {
  TCopiedFrom hero(Catalog());
  Fill(hero.AddTalent(), "T_EIGEN", "Eigenes Talent");
  Fill(hero.AddSpell(), "Z_EIGEN", "Eigener Zauber");
  Fill(hero.AddSpell(), "Z_FLIM", "Flimmerlicht des Helden");
  EXPECT_EQ(hero.DisplayName("T_EIGEN"), "Eigenes Talent");
  EXPECT_EQ(hero.DisplayName("T_RAUF"), "T_RAUF");  // the catalog's talents are not asked
  EXPECT_EQ(hero.DisplayName("Z_EIGEN"), "Eigener Zauber");
  EXPECT_EQ(hero.DisplayName("Z_FLIM"), "Flimmerlicht");  // the catalog spell comes first
  // Without a talent of that ID the rest behind "T_SF_RITK_" is named as a mark. Once the
  // container has such a talent, as added next, the talent's own name wins and the word TAW
  // appears.
  EXPECT_EQ(hero.DisplayName("T_SF_RITK_HEL"), "Ritualkenntnis (Helles Zeichen)");
  Fill(hero.AddTalent(), "T_SF_RITK_HEL", "Ritualkenntnis Helle Zeichen");
  EXPECT_EQ(hero.DisplayName("T_SF_RITK_HEL", true, false), "TAW Ritualkenntnis Helle Zeichen");
}

// Both texts would need thousands of nested calls if each level were followed. Only a non-empty
// result is required; where the naming stops is left open.
TEST_F(DisplayNameTest, DeeplyNestedCodesEndWithoutCrash) {
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "T_RAUF[";
  EXPECT_FALSE(Catalog().DisplayName(nested).empty());
  std::string rituals;
  for (int i = 0; i < 5000; ++i) rituals += "T_SF_RITK_";
  EXPECT_FALSE(Catalog().DisplayName(rituals + "DIL").empty());
}
