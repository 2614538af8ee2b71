// Catalog line layouts and hero record lines of the item classes.
#include <gtest/gtest.h>

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "support/teststatus.h"

using namespace ormel;
using ormel::test::Failed;
using ormel::test::Ok;

namespace {

// The catalog holds what a test adds; it is emptied after every test.
class ItemTest : public ::testing::Test {
 protected:
  // The catalog and tables are shared by the whole process, and several tests add the same IDs,
  // T_RAUF for example. Without this, one test's lines would still answer lookups in the next.
  // Pointers returned by AddCatalogLine end here as well.
  void TearDown() override {
    Catalog().talente.Clear();
    Catalog().vn.Clear();
    Catalog().sf.Clear();
    Catalog().zauber.Clear();
    Catalog().manoever.Clear();
    Tables().Clear();
  }
  // Reads the line in catalog layout, chosen by the null catalog pointer, and hands the item to
  // the list. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value; an item whose line failed is therefore still added, and the test goes on. The returned
  // pointer belongs to the list.
  template <class T>
  T* AddCatalogLine(TOBContainer& list, const std::string& line) {
    auto item = std::make_unique<T>();
    EXPECT_TRUE(Ok(item->ReadLine(line, nullptr, 0))) << line;
    return list.Add(std::move(item));
  }
  // Every line is refused, each read into a fresh item.
  template <class T>
  void ExpectRefused(std::initializer_list<const char*> lines, bool catalogLine, int version) {
    for (const char* line : lines) {
      T item;
      // The second argument picks the layout: null reads a catalog line, a catalog reads a hero
      // record whose ID is looked up there.
      EXPECT_TRUE(Failed(item.ReadLine(line, catalogLine ? nullptr : &Catalog(), version))) << line;
    }
  }
};

}  // namespace

// One object is read again and again on purpose. Each layout has to reset what the line before it
// left behind, so leftovers from a longer line would show up in the later checks.
TEST_F(ItemTest, TalentLinesByFirstCharacterOfFirstField) {
  TTalent t;
  ASSERT_TRUE(Ok(t.ReadLine("1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\+10:>KK;11\\BEx2", nullptr, 0)));
  EXPECT_EQ(t.group, kGroupPhysical);
  EXPECT_EQ(t.id, "T_SWIM");
  EXPECT_EQ(t.name, "Schwimmen");
  EXPECT_EQ(t.probe, "MU/GE/KK");
  EXPECT_EQ(t.kind, 0);
  EXPECT_EQ(t.column, 'B');
  // Field 7 is split at the colon: "+10:>KK;11" gives threshold 10 and the expression ">KK;11".
  EXPECT_EQ(t.threshold, 10);
  ASSERT_TRUE(t.prerequisite);
  EXPECT_EQ(t.prerequisite->SourceText(), ">KK;11");
  EXPECT_EQ(t.ebe, "BEx2");
  // A catalog line carries no values, so the range starts at its widest, -99 to 99.
  EXPECT_EQ(t.value.minimum, -99);
  EXPECT_EQ(t.value.maximum, 99);

  // "+" with a threshold and nothing after ":" gives an empty expression.
  ASSERT_TRUE(Ok(t.ReadLine("4\\T_MAGK\\Magiekunde\\KL/KL/IN\\R\\F\\+10:\\-", nullptr, 0)));
  EXPECT_EQ(t.threshold, 10);
  ASSERT_TRUE(t.prerequisite);
  EXPECT_EQ(t.prerequisite->SourceText(), "");
  // Field 5 sets the kind: B gives 0, R gives 2, and S in the next line gives 1.
  EXPECT_EQ(t.kind, 2);
  // An empty prerequisite field: none, from the start.
  ASSERT_TRUE(Ok(t.ReadLine("2\\T_BETO\\Betören\\IN/CH/CH\\S\\B\\\\-", nullptr, 0)));
  EXPECT_FALSE(t.prerequisite);
  // -99 stands for no threshold. It also proves that the 10 from the line before is gone.
  EXPECT_EQ(t.threshold, -99);
  EXPECT_EQ(t.kind, 1);
  // Without "+" the whole field is the expression.
  ASSERT_TRUE(Ok(t.ReadLine("2\\T_BETO\\Betören\\IN/CH/CH\\S\\B\\eV_SCH\\-", nullptr, 0)));
  EXPECT_EQ(t.threshold, -99);
  EXPECT_EQ(t.prerequisite->SourceText(), "eV_SCH");

  // Language with six fields: old form and region empty.
  ASSERT_TRUE(Ok(t.ReadLine("L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL\\A", nullptr, 0)));
  EXPECT_EQ(t.group, kGroupLanguages);
  // Languages have no kind field; they get 1 without one.
  EXPECT_EQ(t.kind, 1);
  EXPECT_EQ(t.family, "Tulamidisch");
  EXPECT_EQ(t.name, "Garethi");
  EXPECT_EQ(t.complexity, 18);
  EXPECT_EQ(t.script, "S_KUSL");
  EXPECT_EQ(t.column, 'A');
  EXPECT_EQ(t.oldForm, "");
  EXPECT_EQ(t.probe, "");
  EXPECT_FALSE(t.prerequisite);
  ASSERT_TRUE(Ok(t.ReadLine("L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL\\A\\L_BOSP\\NM_GARE", nullptr, 0)));
  EXPECT_EQ(t.oldForm, "L_BOSP");
  EXPECT_EQ(t.probe, "NM_GARE");

  // A script: also when it stands in "sprachen.dat".
  ASSERT_TRUE(Ok(t.ReadLine("S_KUSL\\Kusliker Zeichen\\10\\A", nullptr, 0)));
  EXPECT_EQ(t.group, kGroupScripts);
  // The family "Tulamidisch" and the old form "L_BOSP" of the language read just before must not
  // survive into the script.
  EXPECT_EQ(t.family, "");
  EXPECT_EQ(t.oldForm, "");
  EXPECT_EQ(t.complexity, 10);
}

TEST_F(ItemTest, BadTalentLines) {
  // Reasons are compared word for word, so changing a message means changing it here too. The
  // numbered talent layout wants exactly 8 fields, while languages and scripts only have a
  // minimum, 6 and 4. A line starting with "/" gets no special treatment from ReadLine: it fails
  // as a bad number in field 1.
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\\\", "falsche Anzahl Felder (7 statt 8)"},  // empty last field dropped
      {"1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\\\BE\\x", "falsche Anzahl Felder (9 statt 8)"},
      {"x\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\\\BE", "Feld 1 ist keine ganze Zahl: \"x\""},
      {"1\\T_SWIM\\Schwimmen\\MU/GE/KK\\\\B\\\\BE", "Feld 5 ist leer"},
      {"1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\\\\\BE", "Feld 6 ist leer"},
      {"1\\\\Schwimmen\\MU/GE/KK\\B\\B\\\\BE", "Feld 2 ist leer"},
      {"1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\+10>KK;11\\BE", "Schwelle \"+10>KK;11\" ohne \":\""},
      {"1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\+zehn:>KK;11\\BE", "Schwelle \"zehn\" ist keine ganze Zahl"},
      {"/ 1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\\\BE", "Feld 1 ist keine ganze Zahl: \"/ 1\""},
      {"L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL", "zu wenige Felder (5 statt mindestens 6)"},
      {"L_GARE\\Tulamidisch\\Garethi\\viel\\S_KUSL\\A", "Feld 4 ist keine ganze Zahl: \"viel\""},
      {"S_KUSL\\Kusliker Zeichen\\10", "zu wenige Felder (3 statt mindestens 4)"},
      {"", "leere Zeile"},
  };
  for (const auto& c : cases) {
    TTalent t;
    EXPECT_EQ(t.ReadLine(c.line, nullptr, 0).Reason(), c.reason) << c.line;
  }
}

TEST_F(ItemTest, TalentRecordRoundTripAndVersions) {
  AddCatalogLine<TTalent>(Catalog().talente, "0\\T_RAUF\\Raufen\\N\\B\\C\\\\BE");
  TTalent hero;
  // Field order: ID, base, current, maximum, purchased, four flags (active, mother tongue, second
  // language, mark L), attack, parry, attack share, then the two bonuses that version 102 adds.
  // That makes 14 fields.
  const std::string line = "T_RAUF\\7\\9\\18\\2\\1\\0\\1\\1\\12\\10\\4\\1\\-1";
  ASSERT_TRUE(Ok(hero.ReadLine(line, &Catalog(), kFileVersion102)));
  // The record holds no name; it comes from the catalog talent with the same ID, so that line has
  // to be added first.
  EXPECT_EQ(hero.name, "Raufen");
  EXPECT_EQ(hero.value.base, 7);
  EXPECT_EQ(hero.value.current, 9);
  EXPECT_EQ(hero.value.maximum, 18);
  EXPECT_EQ(hero.value.purchased, 2);
  EXPECT_TRUE(hero.active);
  EXPECT_FALSE(hero.motherTongue);
  EXPECT_TRUE(hero.secondLanguage);
  EXPECT_TRUE(hero.markL);
  EXPECT_EQ(hero.attack, 12);
  EXPECT_EQ(hero.parry, 10);
  EXPECT_EQ(hero.attackShare, 4);
  EXPECT_EQ(hero.attackBonus, 1);
  EXPECT_EQ(hero.parryBonus, -1);
  // Writing gives back the exact text that was read, which pins field order and number format in
  // both directions.
  EXPECT_EQ(hero.WriteLine(), line);

  // Twelve fields: complete for version 101, refused by 102.
  const std::string old = "T_RAUF\\7\\9\\18\\2\\1\\0\\0\\0\\12\\10\\4";
  TTalent v101;
  EXPECT_TRUE(Ok(v101.ReadLine(old, &Catalog(), kFileVersion101)));
  // With no bonus fields in the record, the bonus stays at 0 rather than being an error.
  EXPECT_EQ(v101.attackBonus, 0);
  TTalent v102;
  EXPECT_TRUE(Failed(v102.ReadLine(old, &Catalog(), kFileVersion102)));

  TTalent bad;
  EXPECT_TRUE(Failed(bad.ReadLine("T_RAUF\\7\\x\\18\\2\\1\\0\\0\\0\\12\\10\\4", &Catalog(), kFileVersion101)));
  TTalent unknown;
  EXPECT_TRUE(Failed(unknown.ReadLine("T_UNBEKANNT\\7\\9\\18\\2\\1\\0\\0\\0\\12\\10\\4", &Catalog(), kFileVersion101)));
  EXPECT_EQ(unknown.id, "");  // nothing else happens
}

TEST_F(ItemTest, StoredTalentValuesAreReadWholeOrNotAtAll) {
  // A gift talent is in no catalog: its stored values are laid over the talent its advantage made.
  TTalent gift;
  // Set up by hand because ReadLine would refuse this ID: it looks the talent up in the catalog,
  // while ReadStoredValues takes no catalog and needs the talent to exist already.
  gift.id = "T_V_GEFA";
  gift.group = kGroupGiftsAndRituals;
  gift.attackBonus = 3;
  ASSERT_TRUE(gift.ReadStoredValues("T_V_GEFA\\4\\6\\15\\2\\1\\0\\0\\1\\0\\0\\0", kFileVersion101).IsOk());
  EXPECT_EQ(gift.value.current, 6);
  EXPECT_EQ(gift.value.purchased, 2);
  EXPECT_TRUE(gift.active && gift.markL);
  EXPECT_EQ(gift.attackBonus, 3);  // version 101 stores no bonuses: the talent keeps its own
  EXPECT_EQ(gift.group, kGroupGiftsAndRituals);

  // The last field is broken: nothing of the record is taken, the reason names the field.
  const std::string before = gift.WriteLine();
  // Every other field differs from what the gift holds, so a reader that assigned values while
  // still parsing would leave 9s behind. All fields have to be checked before the first one is
  // stored.
  TStatus refused = gift.ReadStoredValues("T_V_GEFA\\9\\9\\9\\9\\0\\1\\1\\0\\9\\9\\9\\9\\x", kFileVersion102);
  EXPECT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.Reason(), "Feld 14 ist keine ganze Zahl: \"x\"");
  // Comparing written lines covers all stored fields at once.
  EXPECT_EQ(gift.WriteLine(), before);
  refused = gift.ReadStoredValues("T_V_GEFA\\9", kFileVersion101);
  EXPECT_EQ(refused.Reason(), "zu wenige Felder (2 statt mindestens 12)");
  EXPECT_EQ(gift.WriteLine(), before);
}

TEST_F(ItemTest, TalentCopyKeepsLanguageDataAndMakesOwnPrerequisite) {
  TTalent lang;
  ASSERT_TRUE(Ok(lang.ReadLine("L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL\\A\\L_BOSP\\NM_GARE", nullptr, 0)));
  // The hint and the detail belong to the single item and are not copied, unlike the language
  // data. TSF differs here: its copy does keep detail1.
  lang.hint = "Hinweis";
  lang.detail1 = "x";
  TTalent copy;
  copy.CopyFrom(lang);
  EXPECT_EQ(copy.oldForm, "L_BOSP");
  EXPECT_EQ(copy.script, "S_KUSL");
  EXPECT_EQ(copy.hint, "");
  EXPECT_EQ(copy.detail1, "");

  TTalent tal;
  ASSERT_TRUE(Ok(tal.ReadLine("1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\+10:>KK;11\\BEx2", nullptr, 0)));
  TTalent copy2;
  copy2.CopyFrom(tal);
  ASSERT_TRUE(copy2.prerequisite);
  // Each talent needs an expression object of its own, so that rereading or destroying one leaves
  // the other's prerequisite intact. Only the text is equal.
  EXPECT_NE(copy2.prerequisite.get(), tal.prerequisite.get());
  EXPECT_EQ(copy2.prerequisite->SourceText(), ">KK;11");
  EXPECT_EQ(copy2.threshold, 10);
}

TEST_F(ItemTest, VNLine) {
  TVN v;
  // Catalog lines of this class are split at semicolons, hero records at backslashes. Ten fields
  // are required; the eleventh, the upgrade, may be missing.
  ASSERT_TRUE(Ok(v.ReadLine("V_GAB;Gabe der Gefahrenahnung;10;G MU/IN/IN;0;0;0;-;N_MIE|N_UNG;NZVH", nullptr, 0)));
  EXPECT_TRUE(v.gift);
  EXPECT_FALSE(v.badTrait);
  // "G " marks a gift, and the rest of the same field is its probe.
  EXPECT_EQ(v.giftProbe, "MU/IN/IN");
  EXPECT_EQ(v.gp, 10);
  // A "-" in the opposite field means none and is stored as an empty string.
  EXPECT_EQ(v.opposite, "");
  EXPECT_EQ(v.excludedBy, "N_MIE|N_UNG");
  EXPECT_EQ(v.heroTypes, "NZVH");
  EXPECT_EQ(v.upgrade, "");

  ASSERT_TRUE(Ok(v.ReadLine("N_MIE;Miesepeter;-2;E;12;5;2;V_SOZ;;NZVH;N_UNG", nullptr, 0)));
  EXPECT_FALSE(v.gift);
  EXPECT_TRUE(v.badTrait);
  EXPECT_EQ(v.giftProbe, "");
  EXPECT_EQ(v.maxLevel, 12);
  EXPECT_EQ(v.level, 5);
  // Field 6 fills both the level and the start level. A hero record can later change the level, as
  // the 7 for N_MIE in the next test shows.
  EXPECT_EQ(v.startLevel, 5);
  EXPECT_EQ(v.divisor, 2);
  EXPECT_EQ(v.opposite, "V_SOZ");
  EXPECT_EQ(v.upgrade, "N_UNG");

  ASSERT_TRUE(Ok(v.ReadLine("N_EBE;Einbeinig;-5;EX;0;0;0;-;;NZVH", nullptr, 0)));
  EXPECT_FALSE(v.badTrait);  // not exactly "E"
  EXPECT_FALSE(v.gift);

  // Besides the short line: a cost that is not a number, an empty type field, a divisor that is
  // not a number, and an empty line.
  ExpectRefused<TVN>({"N_MIE;Miesepeter;-2;E;12;5;2;V_SOZ;;",  // 9 fields: hero types missing
                      "N_MIE;Miesepeter;zwei;E;12;5;2;-;;NZVH", "N_MIE;Miesepeter;-2;;12;5;2;-;;NZVH",
                      "N_MIE;Miesepeter;-2;E;12;5;x;-;;NZVH", ""},
                     true, 0);
}

TEST_F(ItemTest, VNRecordAndDescription) {
  AddCatalogLine<TVN>(Catalog().vn, "V_BTA;Begabung [Talent];6;-;0;0;0;-;;NZVH");
  AddCatalogLine<TVN>(Catalog().vn, "N_MIE;Miesepeter;-2;E;12;5;2;-;;NZVH");
  AddCatalogLine<TTalent>(Catalog().talente, "0\\T_RAUF\\Raufen\\N\\B\\C\\\\BE");
  TVN v;
  ASSERT_TRUE(Ok(v.ReadLine("V_BTA\\T_RAUF\\0\\0\\0", &Catalog(), kFileVersion102)));
  EXPECT_EQ(v.detail1, "T_RAUF");
  EXPECT_EQ(v.WriteLine(), "V_BTA\\T_RAUF\\0\\0\\0");
  // The bracketed placeholder is cut from the name, and the detail is appended after a colon.
  // T_RAUF appears as "Raufen" because the ID is looked up in the catalog.
  EXPECT_EQ(v.Description(Catalog()), "Begabung : Raufen");  // the blank before the bracket stays
  v.detail2 = "T_RAUF";
  v.level = 2;
  // The second detail and then the level follow in brackets of their own.
  EXPECT_EQ(v.Description(Catalog()), "Begabung : Raufen (Raufen) (2)");

  TVN m;
  ASSERT_TRUE(Ok(m.ReadLine("N_MIE\\\\12\\2\\7", &Catalog(), kFileVersion102)));
  // The last field of the record is the hero's level; its 7 replaces the 5 from the catalog line.
  EXPECT_EQ(m.level, 7);
  EXPECT_EQ(m.detail1, "");
  EXPECT_EQ(m.Description(Catalog()), "Miesepeter (7)");
  EXPECT_EQ(m.WriteLine(), "N_MIE\\\\12\\2\\7");
  m.level = 0;
  EXPECT_EQ(m.WriteLine(), "N_MIE\\\\12\\2\\0");
  // Level 0 is written to the record but left out of the description.
  EXPECT_EQ(m.Description(Catalog()), "Miesepeter");

  ExpectRefused<TVN>({"V_XYZ\\\\1\\0\\1", "N_MIE\\\\12\\2"}, false, kFileVersion102);  // unknown, too short
}

TEST_F(ItemTest, SFAndRitualLines) {
  TSF s;
  // An ability has 8 fields: ID, repeatable mark, name, prerequisite, cost, hero types, note and
  // category. Of the category only the first character is kept, so "Magie" becomes 'M'.
  ASSERT_TRUE(Ok(s.ReadLine("SF_MERK\\0\\Merkmalskenntnis [Element]\\eV_VOZ\\300\\ZH\\Bemerkung\\Magie", nullptr, 0)));
  EXPECT_TRUE(s.repeatable);  // any text, even "0"
  EXPECT_EQ(s.name, "Merkmalskenntnis [Element]");
  ASSERT_TRUE(s.prerequisite);
  EXPECT_EQ(s.prerequisite->SourceText(), "eV_VOZ");
  EXPECT_EQ(s.ap, 300);
  EXPECT_EQ(s.heroTypes, "ZH");
  EXPECT_EQ(s.note, "Bemerkung");
  EXPECT_EQ(s.category, 'M');
  EXPECT_EQ(s.ritualProbe, "");

  ASSERT_TRUE(Ok(s.ReadLine("SF_AUSW1\\\\Ausweichen I\\\\200\\NZVH\\-\\D", nullptr, 0)));
  EXPECT_FALSE(s.repeatable);
  ASSERT_TRUE(s.prerequisite);  // every catalog ability has one, possibly empty
  EXPECT_EQ(s.prerequisite->SourceText(), "");

  // A line in "sf.dat" whose ID does not begin with "SF" is a ritual.
  ASSERT_TRUE(Ok(s.ReadLine("RT_HEX1\\SF_RIT_HEX\\Krötenfluch\\\\100", nullptr, 0)));
  EXPECT_EQ(s.ritualGroup, "SF_RIT_HEX");
  // A ritual line has no field for hero types and gets all four letters by default. Its category
  // is reset to 0, although the ability read before had 'D'. Five fields are enough; note and
  // probe are optional.
  EXPECT_EQ(s.heroTypes, "NZVH");
  EXPECT_EQ(s.category, 0);
  EXPECT_EQ(s.ritualNote, "");
  EXPECT_EQ(s.ritualProbe, "");
  EXPECT_FALSE(s.repeatable);
  ASSERT_TRUE(Ok(s.ReadLine("RT_HEX1\\SF_RIT_HEX\\Krötenfluch\\\\100\\Fluch\\MU/IN/CH", nullptr, 0)));
  EXPECT_EQ(s.ritualNote, "Fluch");
  EXPECT_EQ(s.ritualProbe, "MU/IN/CH");

  // In turn: a ritual without its cost, an ability with 7 fields, a cost that is no number, an
  // ability with an empty category and a field too many, and an empty line.
  ExpectRefused<TSF>(
      {"RT_HEX1\\SF_RIT_HEX\\Krötenfluch\\", "SF_AUSW1\\\\Ausweichen I\\\\200\\NZVH\\-",
       "SF_AUSW1\\\\Ausweichen I\\\\zwei\\NZVH\\-\\D", "SF_AUSW1\\\\Ausweichen I\\\\200\\NZVH\\-\\\\x", ""},
      true, 0);
}

// Two lookups meet in one record: the ability is found by its own ID, and its detail RT_HEX1 leads
// to the ritual whose probe it takes over. Both lines must therefore be in the catalog before the
// record is read.
TEST_F(ItemTest, SFRecordTakesRitualProbeForRitualAbility) {
  AddCatalogLine<TSF>(Catalog().sf, "RT_HEX1\\SF_RIT_HEX\\Krötenfluch\\\\100\\Fluch\\MU/IN/CH");
  AddCatalogLine<TSF>(Catalog().sf, "SF_RITU\\1\\Ritual [Hexe]\\\\0\\NZVH\\-\\R");
  TSF s;
  ASSERT_TRUE(Ok(s.ReadLine("SF_RITU\\RT_HEX1\\\\1\\3", &Catalog(), kFileVersion102)));
  EXPECT_EQ(s.ritualProbe, "MU/IN/CH");
  EXPECT_EQ(s.detail1, "RT_HEX1");
  EXPECT_TRUE(s.fixed);
  EXPECT_EQ(s.points, 3);
  EXPECT_EQ(s.WriteLine(), "SF_RITU\\RT_HEX1\\\\1\\3");
  // The detail is resolved to the ritual's name, and the points stand in brackets where TVN shows
  // its level.
  EXPECT_EQ(s.Description(Catalog()), "Ritual : Krötenfluch (3)");

  TSF copy;
  copy.CopyFrom(s);
  EXPECT_EQ(copy.detail1, "RT_HEX1");
  EXPECT_EQ(copy.category, 'R');
  EXPECT_EQ(copy.WriteLine(), s.WriteLine());

  ExpectRefused<TSF>({"SF_NIX\\\\\\0\\0", "SF_RITU\\RT_HEX1\\\\1\\x"}, false, kFileVersion102);  // unknown, no number
}

TEST_F(ItemTest, SpellLineRepresentationsAndQueries) {
  // M_META is listed twice on purpose, to show that a feature yields every table row with its ID.
  Tables().merkmale = {{"M_META", "Metamagie", 2}, {"M_HELL", "Hellsicht", 1}, {"M_META", "Meta-Zweit", 3}};
  TZauber z;
  ASSERT_TRUE(
      Ok(z.ReadLine("Z_ARCA\\Arcanovi\\KL/KL/CH\\M_META&M_HELL&M_UNBEK\\E\\P_MAG;7&P_DRU:P_MAG;2", nullptr, 0)));
  ASSERT_EQ(z.representations.size(), 2u);
  // Entries are separated by "&". "P_MAG;7" is a representation with its value; "P_DRU:P_MAG;2"
  // also names a second one after the colon.
  EXPECT_EQ(z.representations[0], (TSubRep{"P_MAG", "", 7}));
  EXPECT_EQ(z.representations[1], (TSubRep{"P_DRU", "P_MAG", 2}));
  EXPECT_EQ(z.column, 'E');
  EXPECT_TRUE(z.KnownIn("P_DRU", 1));
  // The number is a lower limit, itself included: P_DRU has 2, so it passes 1 and fails 3, while
  // P_MAG with 7 passes 7.
  EXPECT_FALSE(z.KnownIn("P_DRU", 3));
  EXPECT_TRUE(z.KnownIn("P_MAG", 7));
  EXPECT_FALSE(z.KnownIn("P_ELF", 1));
  // The order follows the spell's own features, then the table: both M_META rows come before
  // M_HELL, although Hellsicht stands between them in the table. M_UNBEK has no row and is skipped
  // silently.
  EXPECT_EQ(z.FeatureNames(false), "Metamagie,Meta-Zweit,Hellsicht");
  // The short form cuts each name to four characters and does not merge equal results.
  EXPECT_EQ(z.FeatureNames(true), "Meta,Meta,Hell");

  // A bad entry refuses the line; the next good line starts with an empty list.
  EXPECT_TRUE(Failed(z.ReadLine("Z_X\\X\\KL/KL/CH\\M_META\\E\\P_MAG", nullptr, 0)));
  EXPECT_TRUE(Failed(z.ReadLine("Z_X\\X\\KL/KL/CH\\M_META\\E\\P_MAG;viel", nullptr, 0)));
  // This entry is good; the line fails because of the empty column field.
  EXPECT_TRUE(Failed(z.ReadLine("Z_X\\X\\KL/KL/CH\\M_META\\\\P_MAG;3", nullptr, 0)));
  EXPECT_TRUE(Failed(z.ReadLine("", nullptr, 0)));
  ASSERT_TRUE(Ok(z.ReadLine("Z_Y\\Y\\KL/IN/CH\\M_HELL\\C\\P_ELF;3", nullptr, 0)));
  // The list held two entries after the first good line. One entry now means that reading replaces
  // the list instead of appending to it.
  ASSERT_EQ(z.representations.size(), 1u);
  EXPECT_EQ(z.representations[0].rep, "P_ELF");
}

TEST_F(ItemTest, SpellRecordRoundTrip) {
  AddCatalogLine<TZauber>(Catalog().zauber, "Z_ARCA\\Arcanovi\\KL/KL/CH\\M_META\\E\\P_MAG;7");
  TZauber z;
  // ID, representation, active, house spell, then the values, with the maximum last. The probe is
  // not stored; it comes from the catalog spell.
  const std::string line = "Z_ARCA\\P_MAG\\1\\0\\4\\6\\14";
  ASSERT_TRUE(Ok(z.ReadLine(line, &Catalog(), kFileVersion102)));
  EXPECT_EQ(z.representation, "P_MAG");
  EXPECT_TRUE(z.active);
  EXPECT_FALSE(z.houseSpell);
  EXPECT_EQ(z.value.maximum, 14);
  EXPECT_EQ(z.probe, "KL/KL/CH");
  EXPECT_EQ(z.WriteLine(), line);
  ExpectRefused<TZauber>({"Z_ARCA\\P_MAG\\1\\0\\4\\6", "Z_NIX\\P_MAG\\1\\0\\4\\6\\14"}, false,
                         kFileVersion102);  // too short, unknown
}

TEST_F(ItemTest, ManeuverLineAndRecord) {
  // The four fields up to the cost are required, the styles are optional. The pointer stays valid
  // because the catalog holds the item until TearDown.
  auto* m = AddCatalogLine<TManoever>(Catalog().manoever, "MV_GRIF\\Griff\\Notiz\\50\\SF_WLGL|SF_WLBO");
  EXPECT_EQ(m->maneuverNote, "Notiz");
  EXPECT_EQ(m->ap, 50);
  EXPECT_EQ(m->styles, "SF_WLGL|SF_WLBO");
  TManoever noStyle;
  ASSERT_TRUE(Ok(noStyle.ReadLine("MV_TRIT\\Tritt\\\\30", nullptr, 0)));
  EXPECT_EQ(noStyle.styles, "");
  EXPECT_TRUE(Failed(noStyle.ReadLine("MV_TRIT\\Tritt\\\\dreißig", nullptr, 0)));
  // The trailing backslash adds no field, so this line has only two and lacks its cost.
  EXPECT_TRUE(Failed(noStyle.ReadLine("MV_TRIT\\Tritt\\", nullptr, 0)));

  TManoever hero;
  ASSERT_TRUE(Ok(hero.ReadLine("MV_GRIF", &Catalog(), kFileVersion102)));
  EXPECT_EQ(hero.name, "Griff");
  // A hero's maneuver record is just the ID; everything else is taken from the catalog again on
  // reading.
  EXPECT_EQ(hero.WriteLine(), "MV_GRIF");
  TManoever unknown;
  EXPECT_TRUE(Failed(unknown.ReadLine("MV_NIX", &Catalog(), kFileVersion102)));
}

// The layouts of these files name their bad lines exactly, and an empty ID is not among them:
// such a line is read like any other (the talent layout alone requires its ID).
TEST_F(ItemTest, EmptyIdIsNoReasonToRefuseALine) {
  TVN v;
  EXPECT_TRUE(Ok(v.ReadLine(";Ohne Kürzel;1;-;0;0;0;-;;NZVH", nullptr, 0)));
  EXPECT_EQ(v.id, "");
  EXPECT_EQ(v.name, "Ohne Kürzel");
  TSF s;  // an ID not beginning with "SF" is a ritual
  EXPECT_TRUE(Ok(s.ReadLine("\\SF_RIT_HEX\\Ohne Kürzel\\\\10", nullptr, 0)));
  // Without an ID the line falls to the ritual layout, so field 2 is read as the ritual group and
  // not as the repeatable mark.
  EXPECT_EQ(s.ritualGroup, "SF_RIT_HEX");
  EXPECT_EQ(s.heroTypes, "NZVH");
  TZauber z;
  EXPECT_TRUE(Ok(z.ReadLine("\\Ohne Kürzel\\KL/KL/CH\\M_META\\E\\P_MAG;7", nullptr, 0)));
  EXPECT_EQ(z.name, "Ohne Kürzel");
  TManoever m;
  EXPECT_TRUE(Ok(m.ReadLine("\\Ohne Kürzel\\\\10", nullptr, 0)));
  EXPECT_EQ(m.ap, 10);
  TTalent t;
  // The counterpart: the same gap in field 2 of a talent line is an error.
  EXPECT_TRUE(Failed(t.ReadLine("1\\\\Ohne Kürzel\\MU/GE/KK\\B\\B\\\\BE", nullptr, 0)));
}
