#include <gtest/gtest.h>

#include <map>

#include "base/textutil.h"
#include "catalog/talent.h"
#include "catalog/wertecontainer.h"
#include "rules/modprox.h"

using namespace ormel;

// A marker is "§" plus one digit, and the same marker opens and closes its part, so "§35§3" is
// marker 3 around the text 5 and not a number 35. "§8" stands alone as a flag, and the text
// outside the markers is the code.
TEST(Bonus, ParseTakesEveryMarkerPart) {
  Tbonus b = ParseBonus("V_BTA§1T_KLET§1§2-2§2§35§3§5det§5§7P_ELF§7§8");
  EXPECT_EQ(b.code, "V_BTA");
  EXPECT_EQ(b.detail1, "T_KLET");
  EXPECT_EQ(b.wert, -2);
  EXPECT_EQ(b.zahl, 5);
  EXPECT_EQ(b.detail2, "det");
  EXPECT_EQ(b.repr, "P_ELF");
  EXPECT_TRUE(b.lmark);

  // Any order, "§8" anywhere and more than once.
  Tbonus c = ParseBonus("§8§2 3§2T_SCHW§8");
  EXPECT_EQ(c.code, "T_SCHW");
  EXPECT_EQ(c.wert, 0);  // " 3" is no number
  EXPECT_TRUE(c.lmark);

  Tbonus d = ParseBonus("MU§2zwei§2");
  EXPECT_EQ(d.code, "MU");
  EXPECT_EQ(d.wert, 0);

  // An unclosed marker takes the rest of the text.
  Tbonus e = ParseBonus("SF_MERK§1M_E_FUER");
  EXPECT_EQ(e.code, "SF_MERK");
  EXPECT_EQ(e.detail1, "M_E_FUER");

  Tbonus empty = ParseBonus("");
  EXPECT_EQ(empty, Tbonus{});
}

// Parts come out in ascending marker order whatever the input order: in the first case 8, 7, 5, 3,
// 2, 1 becomes 1, 2, 3, 5, 7, 8. A wert of 0 is not written, so "T_SCHW§20§2" shrinks to "T_SCHW".
TEST(Bonus, ComposeWritesPartsInTheirOrder) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"V_BTA§8§7P_ELF§7§5d2§5§34§3§2-1§2§1T_KLET§1", "V_BTA§1T_KLET§1§2-1§2§34§3§5d2§5§7P_ELF§7§8"},
      {"MU§21§2", "MU§21§2"},
      {"T_SCHW§20§2", "T_SCHW"},
      {"L_GARE§8", "L_GARE§8"},
      {"Z_FLIM§7P_MAG§7", "Z_FLIM§7P_MAG§7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeBonus(ParseBonus(c.in)), c.out) << c.in;
    EXPECT_EQ(ComposeBonus(ParseBonus(c.out)), c.out) << c.out;
  }
}

namespace {

// Names as a catalog would give them, with the prefix word "TAW" for talents.
std::string FakeName(const std::string& code, bool withPrefix, bool shortMark) {
  static const std::map<std::string, std::string> names = {{"T_KLET", "Klettern"},
                                                           {"T_SCHW", "Schwimmen"},
                                                           {"T_ATHL", "Athletik"},
                                                           {"MU", "Mut"},
                                                           {"KL", "Klugheit"},
                                                           {"V_BTA", "Begabung [Talent]"},
                                                           {"V_UBE", "Übernatürliche Begabung"},
                                                           {"Z_FLIM", "Flimmerlicht"},
                                                           {"P_MAG", "Gildenmagisch"},
                                                           {"SF_RUES", "Rüstungsgewöhnung"},
                                                           {"RU_LEDE", "Lederzeug"},
                                                           {"L_GARE", "Garethi"},
                                                           {"SF_WASP", "Waffenspezialisierung [Waffe]"},
                                                           {"WF_DEGE", "Degen"},
                                                           {"T_FECH", "Fechtwaffen"}};
  if (shortMark && code == "V_UBE") return withPrefix ? " ÜB" : "ÜB";
  auto it = names.find(code);
  std::string text = it == names.end() ? code : it->second;
  // Talents and languages get a word. For other codes it stays empty but the blank is still added,
  // which gives the double blank in "oder  Mut" and the leading one in " Flimmerlicht" below.
  std::string word = StartsWith(code, "T_") || StartsWith(code, "L_") ? "TAW" : "";
  return withPrefix ? word + " " + text : text;
}

std::string Describe(const std::string& entry, bool prefix = false, bool shortMark = false) {
  return DescribeBonusWith(entry, prefix, shortMark, FakeName);
}

}  // namespace

TEST(Bonus, DescribeCoversEveryFormOfTheGrammar) {
  struct Case {
    std::string entry, text;
  } cases[] = {
      {"#3^2>T_KLET|T_SCHW|T_ATHL", "3 Punkte (je max. 2) verteilen auf: Klettern oder Schwimmen oder Athletik"},
      {"#5>T_KLET|T_SCHW", "5 Punkte verteilen auf: Klettern oder Schwimmen"},
      {"#-2>MU|KL", "-2 Punkte verteilen auf: Mut oder Klugheit"},
      {"1|-1>MU|KL", "+1 / -1 verteilen auf: Mut oder Klugheit"},
      {"2>T_KLET|T_SCHW", "Klettern oder Schwimmen +2"},
      {"-3>MU|KL", "Mut oder Klugheit -3"},
      {"T_KLET§62§6|T_SCHW|T_ATHL", "2 Einträge wählen aus: Klettern oder Schwimmen oder Athletik"},
      {"§62§6T_KLET|T_SCHW|T_ATHL", "2 Einträge wählen aus: Klettern oder Schwimmen oder Athletik"},
      {"2>T_KLET|T_SCHW|T_ATHL§62§6", "Klettern oder Schwimmen oder Athletik 2 Einträge wählen aus: +2"},
      {"MU§21§2&KL§2-1§2", "Mut +1 und Klugheit -1"},
      {"!T_KLET§22§2", "Klettern +2"},
      {"T_KLET§22§2§4nur an Land§4", "Klettern +2 (nur an Land)"},
      {"V_BTA§1T_KLET§1|V_BTA§1T_SCHW§1", "Begabung : Klettern oder Begabung : Schwimmen"},
      {"V_UBE§1Z_FLIM§1|V_UBE§1Z_FLIM§1", "Übernatürliche Begabung: Flimmerlicht oder ÜB: Flimmerlicht"},
      {"SF_RUES§1RU_LEDE§1§5T_FECH§5", "Rüstungsgewöhnung: Lederzeug (Fechtwaffen)"},
      {"L_GARE§8", "Garethi (L)"},
      {"Z_FLIM§7P_MAG§7", "Flimmerlicht (Gildenmagisch)"},
      {"T_KLET§6§1§6", "Klettern"},
      // An empty value prefix holds no value: the description is that of the rest, without a
      // trailing blank and with the count in front.
      {">T_KLET", "Klettern"},
      {"§62§6>MU|KL", "2 Einträge wählen aus: Mut oder Klugheit"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.entry), c.text) << c.entry;

  // The prefix flag reaches every name but the representation; the short-mark flag the first.
  EXPECT_EQ(Describe("T_KLET§22§2|MU", true), "TAW Klettern +2 oder  Mut");
  EXPECT_EQ(Describe("Z_FLIM§7P_MAG§7", true), " Flimmerlicht (Gildenmagisch)");
  EXPECT_EQ(Describe("V_UBE§1Z_FLIM§1", false, true), "ÜB: Flimmerlicht");
  EXPECT_EQ(Describe(""), "");
}

namespace {

// The fixture keeps the returned pointers while it adds more talents, so the container must not
// move its elements.
TTalent* AddTalent(twertecontainer& c, const std::string& id, int group) {
  TTalent* t = c.AddTalent();
  t->id = id;
  t->name = id;
  t->group = group;
  return t;
}

// Languages exist on the hero alone, which shows where a placeholder looks: "[T_1]" yields T_SCHW
// from the catalog although the hero lacks it, and "[L_*]" yields the hero's languages although
// the catalog has none.
struct ExpandFixture : ::testing::Test {
  twertecontainer catalog;
  twertecontainer hero;
  TTalent* garethi = nullptr;
  TTalent* tulamidya = nullptr;
  TTalent* thorwalsch = nullptr;
  void SetUp() override {
    AddTalent(catalog, "T_KLET", 1);
    AddTalent(catalog, "T_SCHW", 1);
    AddTalent(catalog, "T_ETIK", 2);
    AddTalent(hero, "T_KLET", 1);
    garethi = AddTalent(hero, "L_GARE", 6);
    garethi->motherTongue = true;
    garethi->oldForm = "L_BOSP";
    garethi->script = "S_KUSL";
    tulamidya = AddTalent(hero, "L_TULA", 6);
    tulamidya->secondLanguage = true;
    tulamidya->script = "S_TULA";
    thorwalsch = AddTalent(hero, "L_THOR", 6);
    AddTalent(hero, "S_KUSL", 7);
  }
  std::string Expand(const std::string& entry, const TTalent* last = nullptr) {
    return ExpandBonusFor(hero, last, catalog, entry);
  }
};

}  // namespace

TEST_F(ExpandFixture, PlaceholdersBecomeTheHerosAlternatives) {
  struct Case {
    std::string entry, expanded;
  } cases[] = {
      {"[T_1]§22§2", "T_KLET§22§2|T_SCHW§22§2"},
      {"#3^2>[T_1]", "#3^2>T_KLET|T_SCHW"},
      {"[L_MUT]§21§2§8", "L_GARE§21§2§8"},
      {"[L_ZWE]", "L_TULA"},
      {"[L_AMU]§23§2", "L_BOSP§23§2"},
      {"[S_MUT]", "S_KUSL"},
      {"[L_V*]§1x§1", "L_GARE§1x§1|L_TULA§1x§1|L_THOR§1x§1"},
      {"[L_*]", "L_GARE|L_TULA|L_THOR"},
      {"[S_*]", "S_KUSL"},
      {"[S_H*]", "S_KUSL"},
      {"[L_F*]", "L_THOR"},
      {"[TG_2]", "Gesellschaft"},
      {"[BTG_6]", "Sprachen"},
      {"[TG_9]", "Sprachen"},
      {"MU§22§2|KL", "MU§22§2|KL"},
      // The second detail stays with its element (step 2a gives it to the granted ability);
      // the entry's first repr part moves to the end, other repr parts are dropped.
      {"SF_RUES§1RU_LEDE§1§5det§5", "SF_RUES§1RU_LEDE§1§5det§5"},
      {"SF_WASP§5T_SCHW§5§1WF_LAN§1", "SF_WASP§1WF_LAN§1§5T_SCHW§5"},
      {"SF_TALS§1T_KLET§1§5Eis§5|SF_TALS§1T_SCHW§1§5Fluss§5", "SF_TALS§1T_KLET§1§5Eis§5|SF_TALS§1T_SCHW§1§5Fluss§5"},
      {"Z_FLIM§7P_MAG§7|Z_BALS§7P_ELF§7", "Z_FLIM|Z_BALS§7P_MAG§7"},
      {"Z_FLIM§7P_MAG§7|Z_BALS", "Z_FLIM|Z_BALS§7P_MAG§7"},
      {"[L_*]§4Notiz§4§62§6§7P_X§7", "L_GARE|L_TULA|L_THOR§4Notiz§4§7P_X§7§62§6"},
      {"1|-1>[L_MUT]|MU", "1|-1>L_GARE|MU"},
      // A replacement mark stays in front.
      {"![L_MUT]§22§2", "!L_GARE§22§2"},
      // "&" joins apply to every alternative a placeholder yields.
      {"[L_MUT]§21§2&MU§21§2", "L_GARE§21§2&MU§21§2"},
      {"[T_1]&MU", "T_KLET&MU|T_SCHW&MU"},
  };
  // Value and details are repeated on each alternative of a placeholder, while note,
  // representation and count are written once after the last one: "[L_*]§4Notiz§4§62§6§7P_X§7"
  // ends in "L_THOR§4Notiz§4§7P_X§7§62§6". A head such as "#3^2>" is kept once in front.
  for (const auto& c : cases) EXPECT_EQ(Expand(c.entry), c.expanded) << c.entry;
}

TEST_F(ExpandFixture, EmptyReplacementsContributeNothing) {
  garethi->motherTongue = false;
  EXPECT_EQ(Expand("[L_MUT]|T_KLET§21§2"), "T_KLET§21§2");
  EXPECT_EQ(Expand("[L_MUT]"), "");
  // Old form and script are still set on garethi, but both placeholders reach them through the
  // mother tongue, which was switched off above.
  EXPECT_EQ(Expand("[L_AMU]|[S_MUT]|MU"), "MU");
  // A language with points is no foreign language any more.
  thorwalsch->value.culture = 2;
  // garethi counts as foreign once it is no mother tongue, thorwalsch drops out through its
  // points, and tulamidya stays excluded as second language.
  EXPECT_EQ(Expand("[L_F*]"), "L_GARE");
  EXPECT_EQ(Expand("[T_5]"), "");
  // Only non-empty replacements are joined: an empty alternative falls out.
  EXPECT_EQ(Expand("MU||KL"), "MU|KL");
  EXPECT_EQ(Expand("|[L_MUT]|KL§21§2"), "KL§21§2");
}

TEST_F(ExpandFixture, ScriptOfTheLastChosenLanguage) {
  // Before any language was chosen the placeholder stays, for step 2a to defer it.
  EXPECT_EQ(Expand("[S_G*]§22§2"), "[S_G*]§22§2");
  // The script comes from the chosen language's own field; the hero has no talent S_TULA.
  EXPECT_EQ(Expand("[S_G*]§22§2", tulamidya), "S_TULA§22§2");
  EXPECT_EQ(Expand("[S_G*]|MU", thorwalsch), "MU");  // no script known for it
}

// "[L_*]" joined by "&" twenty times multiplied the hero's languages to 3^20 alternatives and
// exhausted memory. The expansion now ends at its limit, and small products stay complete.
TEST(Bonus, PlaceholderProductIsLimited) {
  twertecontainer catalog;
  twertecontainer hero;
  AddTalent(hero, "L_GARE", 6);
  AddTalent(hero, "L_TULA", 6);
  AddTalent(hero, "L_THOR", 6);

  // 3 languages times 3 give 9 ordered pairs, repeated languages included. The mixed pair checked
  // next shows a real product rather than each language joined with itself.
  const std::string two = ExpandBonusFor(hero, nullptr, catalog, "[L_*]&[L_*]");
  EXPECT_EQ(Split(two, '|').size(), 9u) << two;
  EXPECT_NE(two.find("L_TULA&L_THOR"), std::string::npos) << two;

  std::string entry = "[L_*]";
  for (int i = 1; i < 20; ++i) entry += "&[L_*]";
  const std::string many = ExpandBonusFor(hero, nullptr, catalog, entry + "|T_KLET");
  const TStrings alternatives = Split(many, '|');
  EXPECT_EQ(alternatives.size(), kMaxExpandedAlternatives);
  // The limit drops whole alternatives; one that is kept still has all 20 joined elements.
  EXPECT_EQ(Split(alternatives.front(), '&').size(), 20u);
}
