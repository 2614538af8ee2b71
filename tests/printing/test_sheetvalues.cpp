// The placeholders of the character sheet, filled from a hero, and whole runs into "helden".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using Lines = std::vector<std::string>;

// Talents enter the hero in call order, and the row tests depend on that order because each talent
// takes the next free row. The returned pointer lets a test add attack, parry, encumbrance or
// language data afterwards. The defaults give an activated talent of kind 1; with active false,
// kind 1 is left out of the sheet while kind 0 is still printed.
TTalent* AddTalent(theld& h, const std::string& id, const std::string& name, int group, const std::string& probe,
                   int value, bool active = true, int kind = 1) {
  TTalent* t = h.AddTalent();
  t->id = id;
  t->name = name;
  t->group = group;
  t->probe = probe;
  t->value.current = value;
  t->active = active;
  t->kind = static_cast<int8_t>(kind);
  return t;
}

// A small hero with every kind of entry the sheet prints.
class SheetHero : public ::testing::Test {
 protected:
  // Runs before each test, so a test may change h freely. The feature table is shared by the whole
  // process and is overwritten here with two rows, which are the names the spell test expects to
  // find.
  void SetUp() override {
    Tables().merkmale = {{"M_FEUER", "Feuer", 1}, {"M_SCHADEN", "Schaden", 2}};
    // The order is that of the indexes 0 to 8 in werte and shows up again in the single-value
    // test: 13 is !mu!, 12 is !kl!, and so on up to 16 for !kk!, with the last value, 7, read back
    // through !so!.
    const int attr[9] = {13, 12, 14, 11, 10, 12, 13, 16, 7};
    for (int i = 0; i < 9; ++i) h.werte[i].current = attr[i];
    h.werte[kMR].current = 5;
    // 31, 29 and 25 are chosen because they do not divide evenly, so the half, third and quarter
    // placeholders also test the rounding.
    h.werte[kLEP].current = 31;
    h.werte[kAUP].current = 29;
    h.werte[kASP].current = 25;
    h.werte[kATBAS].current = 8;
    h.werte[kPABAS].current = 7;
    h.werte[kFKBAS].current = 6;
    h.werte[kINI].current = 10;
    h.name = "Hjaldar Müller";
    h.rasseName = "Thorwaler";
    h.kulturName = "Thorwal";
    h.professionName = "Seefahrer {Bootsmann}";
    h.maennlich = false;
    h.groesseCm = 182;
    h.gewichtKg = 80;
    h.haarfarbe = "rotblond";
    h.augenfarbe = "grau";
    h.titel = "";
    h.geburtsort = "Prem";
    h.gebTag = 3;
    // Month 13 lies past the twelve ordinary months and prints as "Namenloser"; together with
    // vorHal the date becomes "3.Namenloser 12 v. Hal".
    h.gebMonat = 13;
    h.gebJahr = 12;
    h.vorHal = true;
    h.apGesamt = 450;
    h.apKonto = 35;
    h.stufe = 3;
    // 'N' makes the hero a non-caster, so the four astral placeholders are left alone even though
    // an astral value of 25 is set above.
    h.ausweichen = 10;
    h.zauberart = 'N';
    // Two notes show that they are joined by "; ", and the braces in the second show that note
    // text is escaped.
    h.notizen = {"Schuldet Olruk 5 Taler", "Narbe {links}"};
  }

  // Fills one template line from the current state of h. Every call builds a new filler, so a test
  // can change h and ask again. No clean-up runs, which keeps unfilled placeholders visible in the
  // result. Only the first output line is returned, so a value holding "$$$" would lose its later
  // lines here.
  std::string One(const std::string& line) {
    TSheetFiller f({line});
    FillPlaceholders(h, f);
    return f.Output().at(0);
  }

  theld h{Catalog()};
};

TEST_F(SheetHero, SingleValues) {
  // The fractions are rounded to the nearest whole number, halves upward: 31 gives 15.5 → 16,
  // 10.33 → 10 and 7.75 → 8, while 29 gives 14.5 → 15, 9.67 → 10 and 7.25 → 7. Unarmed damage is
  // W+2 because !kk! is 16.
  const std::pair<const char*, const char*> cases[] = {
      {"!ini!|!inbon!|!insum!", "10|0|10"},
      {"!so!", "7"},
      {"!gebtag!", "3.Namenloser 12 v. Hal"},
      {"!gebort!|!apgesamt!|!apkonto!", "Prem|450|35"},
      {"!mu! !kl! !in! !ch! !ff! !ge! !ko! !kk!", "13 12 14 11 10 12 13 16"},
      {"!name!/!name!", "Hjaldar M\\'fcller/Hjaldar M\\'fcller"},
      {"!rasse!|!kultur!|!profession!", "Thorwaler|Thorwal|Seefahrer \\{Bootsmann\\}"},
      {"!sex! !gross! !gew! !haare! !augen! [!titel!]", "weibl. 182 80 rotblond grau []"},
      {"!leb! !leh! !led! !lev!", "31 16 10 8"},
      {"!aub! !auh! !aud! !auv!", "29 15 10 7"},
      {"!mr! !stufe! !atbas! !pabas! !fkbas! !ausw!", "5 3 8 7 6 10"},
      {"!bem!", "Schuldet Olruk 5 Taler; Narbe \\{links\\}"},
      // A hero who casts no spells leaves the astral placeholders for the clean-up list.
      {"!asb! !ash! !asd! !asv!", "!asb! !ash! !asd! !asv!"},
      {"!rtp! !itp!", "W+2 W+2"},
      // A placeholder cut by RTF formatting is not one.
      {"!na{\\b me}! !mu{}!", "!na{\\b me}! !mu{}!"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(One(in), out) << in;
}

// A hero's text is shown as it stands, never filled again as placeholders: a name of
// placeholders stays that name, and a text of many of them does not grow with every pass.
TEST_F(SheetHero, PlaceholdersInTheHerosTextsAreNotFilled) {
  h.name = "!rasse! !kultur!";
  EXPECT_EQ(One("!name!|!rasse!"), "\\'21rasse\\'21 \\'21kultur\\'21|Thorwaler");
  std::string many;
  for (int i = 0; i < 200; ++i) many += "!name!";
  h.name = many;
  // Each "!" in the name is written as the four characters \'21, three more than before. 200
  // copies with two marks each turn 1200 characters into 2400; a second filling pass over the
  // inserted text would give another size.
  EXPECT_EQ(One("!name!").size(), many.size() + 2 * 200 * 3);
}

// Switches the fixture's non-caster, female, "v. Hal" hero to the opposite of each, so the other
// branch of every choice is printed. The astral value 25 yields 12.5 → 13, 8.33 → 8 and 6.25 → 6.
TEST_F(SheetHero, SpellcasterAstralInitiativeBonusAndEra) {
  h.zauberart = 'H';
  h.vorHal = false;
  h.maennlich = true;
  h.gebMonat = 1;
  // SF_KARE adds 1 to initiative and SF_KAGE adds 2, hence 10+3=13. Once SF_KAGE is no longer
  // satisfied, only the 1 remains.
  TSF* kare = h.AddSF();
  kare->id = "SF_KARE";
  TSF* kage = h.AddSF();
  kage->id = "SF_KAGE";
  EXPECT_EQ(One("!asb! !ash! !asd! !asv!"), "25 13 8 6");
  EXPECT_EQ(One("!ini!+!inbon!=!insum!"), "10+3=13");
  EXPECT_EQ(One("!gebtag! !sex!"), "3.Praios 12 Hal m\\'e4nnl.");
  // An ability whose prerequisites are no longer met does not count.
  kage->satisfied = false;
  EXPECT_EQ(One("!inbon!"), "1");
}

TEST(UnarmedDamage, KKTable) {
  // The expected values fit (KK - 10) / 3 cut toward zero: 8 gives -2/3 and so 0, where rounding
  // down would give -1, and 3 gives -7/3 and so -2. A negative bonus is appended after the fixed
  // plus sign, which is why "W+-1" is correct output.
  const std::pair<int, const char*> cases[] = {{13, "W+1"}, {8, "W+0"},  {16, "W+2"},
                                               {10, "W+0"}, {7, "W+-1"}, {3, "W+-2"}};
  for (const auto& [kk, text] : cases) EXPECT_EQ(UnarmedDamage(kk), text) << kk;
}

TEST_F(SheetHero, TalentRowsByGroup) {
  // Attack and parry are printed with their bonuses added, 12+1 and 10+1, giving "13/11". The bow
  // below is of type "F" and shows its attack alone.
  TTalent* sword = AddTalent(h, "T_SCHW", "Schwerter", kGroupCombat, "N", 9);
  sword->attack = 12;
  sword->parry = 10;
  sword->attackBonus = 1;
  sword->parryBonus = 1;
  sword->ebe = "BE-2";
  TTalent* bow = AddTalent(h, "T_BOGE", "Bogen", kGroupCombat, "F", 6);
  bow->attack = 12;
  bow->ebe = "BE-3";
  AddTalent(h, "T_KLET", "Klettern", kGroupPhysical, "MU/GE/KK", 5)->ebe = "BEx2";
  AddTalent(h, "T_BETO", "Betören", kGroupSocial, "IN/CH/CH", 2, false);              // not activated: left out
  AddTalent(h, "T_MENS", "Menschenkenntnis", kGroupSocial, "KL/IN/CH", 4, false, 0);  // basic: always printed
  AddTalent(h, "T_FAEH", "Fährtensuchen", kGroupNature, "KL/IN/KO", 3);
  AddTalent(h, "T_GOET", "Götter/Kulte", kGroupKnowledge, "KL/KL/IN", 6);
  AddTalent(h, "T_HOLZ", "Holzbearbeitung", kGroupCraft, "KL/FF/KK", 1);
  // Languages and scripts show their complexity in parentheses where other talents show the probe,
  // so "NM_THOR" must not appear. The mother tongue is marked [M] and the second language [Z].
  TTalent* lang = AddTalent(h, "L_THOR", "Thorwalsch", kGroupLanguages, "NM_THOR", 12);
  lang->complexity = 18;
  lang->motherTongue = true;
  TTalent* lang2 = AddTalent(h, "L_GARE", "Garethi", kGroupLanguages, "", 8);
  lang2->complexity = 18;
  lang2->secondLanguage = true;
  AddTalent(h, "S_HJAL", "Hjaldingsche Runen", kGroupScripts, "", 4)->complexity = 10;
  AddTalent(h, "T_GEFA", "Gefahreninstinkt", kGroupGiftsAndRituals, "KL/IN/IN", 3);
  AddTalent(h, "T_SF_RITK_DRU", "Ritualkenntnis: Druide", kGroupGiftsAndRituals, "KL/IN/CH",
            7);                                    // printed as ritual knowledge, not as a gift
  AddTalent(h, "T_XX", "Sonderliches", 9, "", 1);  // other groups print nothing

  // Each group has its own numbered placeholders, and there is one spare row for combat and one
  // for gifts. The spare rows must stay untouched: a filled second !tgn! would mean that the
  // ritual knowledge had been counted as a gift, and a "Betören" in !tn2! that the inactive talent
  // had been printed.
  TSheetFiller f({"!tn0!|!tw0!|!tat!|!eb0!", "!tn0!|!tw0!|!tat!|!eb0!", "!tn0!|!tw0!|!tat!|!eb0!", "!tn1!|!tw1!|!eb1!",
                  "!tn2!|!tw2!", "!tn3! !tw3! !tn4! !tw4! !tn5! !tw5!", "!spn!|!spw!", "!spn!|!spw!", "!scn!|!scw!",
                  "!tgn!|!tgw!", "!tgn!|!tgw!"});
  FillPlaceholders(h, f);
  EXPECT_EQ(f.Output(),
            (Lines{"Schwerter|9|13/11|BE-2", "Bogen|6|12|BE-3", "!tn0!|!tw0!|!tat!|!eb0!", "Klettern (MU/GE/KK)|5|BEx2",
                   "Menschenkenntnis (KL/IN/CH)|4",
                   "F\\'e4hrtensuchen (KL/IN/KO) 3 G\\'f6tter/Kulte (KL/KL/IN) 6 Holzbearbeitung (KL/FF/KK) 1",
                   "Thorwalsch (18) [M]|12", "Garethi (18) [Z]|8", "Hjaldingsche Runen (10)|4",
                   "Gefahreninstinkt (KL/IN/IN)|3", "!tgn!|!tgw!"}));
}

TEST_F(SheetHero, AdvantageAbilitySpellAndManeuverRows) {
  // Ids beginning with V fill !vt! and those beginning with N fill !nt!, each in the order added,
  // while !allevn! lists both kinds together. A level is appended in parentheses when set, as in
  // "Arroganz (6)".
  TVN* v = h.AddVN();
  v->id = "V_GUTA";
  v->name = "Gutaussehend";
  TVN* n = h.AddVN();
  n->id = "N_ARRO";
  n->name = "Arroganz";
  n->level = 6;
  TVN* v2 = h.AddVN();
  v2->id = "V_BEGA";
  // The bracketed part of the name is cut off and the detail follows after a colon. The blank
  // before the bracket remains, giving "Begabung : T_UNBEKANNT", and an id without a known name is
  // shown as it is.
  v2->name = "Begabung [Talent]";
  v2->detail1 = "T_UNBEKANNT";
  // The category decides where an ability goes: 'A' fills !sf!, 'O' and 'D' share !ksf!, and 'M'
  // fills !msf!. The pointer is returned so that details can be set on the same entry.
  auto sf = [&](const char* id, const char* name, char cat) {
    TSF* s = h.AddSF();
    s->id = id;
    s->name = name;
    s->category = cat;
    return s;
  };
  sf("SF_KULT", "Kulturkunde", 'A')->detail1 = "KU_X";
  sf("SF_FINT", "Finte", 'O');
  sf("SF_AUSW1", "Ausweichen I", 'D');
  sf("SF_MERK", "Merkmalskenntnis", 'M');
  // Although its category is 'M', this entry goes to !rkn! and !rkw! instead of !msf!, whose
  // second placeholder therefore stays. It is still listed in !allesf!, with its points in
  // parentheses.
  TSF* ritk = sf("SF_RITK", "Ritualkenntnis", 'M');
  ritk->detail1 = "RG_X";
  ritk->points = 7;
  // Category 'R' fills !ritn! and !ritp! and is missing from !allesf!. The 'X' entry after it is
  // the reverse: it appears in !allesf! and nowhere else.
  TSF* rit = sf("SF_RITU", "Ritual", 'R');
  rit->detail1 = "RT_Y";
  rit->ritualProbe = "MU/KL/CH";
  sf("SF_NIX", "Sonstige", 'X');
  TZauber* z = h.AddSpell();
  z->id = "Z_IGNI";
  z->name = "Ignifaxius";
  z->probe = "KL/FF/KO";
  // The representation is printed without its "P_" prefix. The feature ids are split at "&",
  // looked up in the table from SetUp and shortened to four letters, giving "Feue,Scha".
  z->representation = "P_MAG";
  z->features = "M_FEUER&M_SCHADEN";
  z->value.current = 7;
  // This spell has no probe, representation or features. Its placeholders must still be replaced
  // by empty text, giving "Balsam;;;;3"; if they were skipped, the next spell's values would land
  // in this row.
  TZauber* z2 = h.AddSpell();
  z2->id = "Z_BALS";
  z2->name = "Balsam";
  z2->value.current = 3;
  TManoever* m = h.AddManeuver();
  m->id = "MV_BEIN";
  m->name = "Beinarbeit";

  TSheetFiller f({"V: !vt! / !vt! / !vt!", "N: !nt! / !nt!", "!allevn!", "!sf! | !ksf! !ksf! !ksf! | !msf! !msf!",
                  "!rkn!=!rkw! !ritn!=!ritp!", "!allesf!", "!zn!;!zp!;!zr!;!zm!;!zw!", "!zn!;!zp!;!zr!;!zm!;!zw!",
                  "!wmv! !wmv!"});
  FillPlaceholders(h, f);
  EXPECT_EQ(f.Output(),
            (Lines{"V: Gutaussehend / Begabung : T_UNBEKANNT / !vt!", "N: Arroganz (6) / !nt!",
                   "Gutaussehend, Arroganz (6), Begabung : T_UNBEKANNT",
                   "Kulturkunde: KU_X | Finte Ausweichen I !ksf! | Merkmalskenntnis !msf!", "RG_X=7 RT_Y=MU/KL/CH",
                   "Kulturkunde: KU_X, Finte, Ausweichen I, Merkmalskenntnis, Ritualkenntnis: RG_X (7), Sonstige",
                   "Ignifaxius;KL/FF/KO;MAG;Feue,Scha;7", "Balsam;;;;3", "Beinarbeit !wmv!"}));
}

TEST_F(SheetHero, CombatRowShowsParryOnlyForCloseCombatTypes) {
  // "!tat!" carries "/" and the parry value for the combat types "N" and "W" only.
  const std::pair<const char*, const char*> cases[] = {{"N", "11/9"}, {"W", "11/9"}, {"F", "11"}, {"", "11"}};
  for (const auto& [type, shown] : cases) {
    // A new hero for every case, because a talent left from an earlier case would take the single
    // !tat! first.
    theld hero{Catalog()};
    TTalent* t = AddTalent(hero, "T_X", "Waffe", 0, type, 5);
    t->attack = 10;
    t->attackBonus = 1;
    t->parry = 8;
    t->parryBonus = 1;
    TSheetFiller f({"!tat!"});
    FillPlaceholders(hero, f);
    EXPECT_EQ(f.Output().at(0), shown) << "Kampftyp \"" << type << "\"";
  }
}

TEST_F(SheetHero, UnarmedValuesFromTheStyleTalents) {
  // The two talents carry their bonus on different sides, so mixed-up fields would show: Raufen
  // gives 10+2 and 9, Ringen 8 and 7+1.
  TTalent* rauf = AddTalent(h, "T_RAUF", "Raufen", kGroupCombat, "N", 4);
  rauf->attack = 10;
  rauf->parry = 9;
  rauf->attackBonus = 2;
  TTalent* ring = AddTalent(h, "T_RING", "Ringen", kGroupCombat, "N", 3);
  ring->attack = 8;
  ring->parry = 7;
  ring->parryBonus = 1;
  EXPECT_EQ(One("!rat!/!rpa! !iat!/!ipa!"), "12/9 8/8");
}

TEST_F(SheetHero, RemarkWithLineMarkEndsTheRtfLine) {
  h.notizen = {"Erste Zeile$$$zweite Zeile"};
  // The closing \par of the template line ends up behind the last piece only; the break between
  // the pieces comes from the "\par " put in front of each following one.
  TSheetFiller f({"{\\b Bemerkungen:} !bem!\\par"});
  FillPlaceholders(h, f);
  EXPECT_EQ(f.Output(), (Lines{"{\\b Bemerkungen:} Erste Zeile", "\\par zweite Zeile\\par"}));
}

// Adds a temporary start directory to the hero, so that whole runs read "vorlagen" and write
// "helden" inside it. The start directory is a process-wide setting, so it is saved before being
// changed and put back in TearDown, which also runs after a failed assertion.
class SheetRun : public SheetHero {
 protected:
  void SetUp() override {
    SheetHero::SetUp();
    saved_ = RunWide().StartDir;
    // The trailing slash belongs to the value; the expected output path is the folder, "/helden/"
    // and the file name.
    RunWide().StartDir = dir.path() + "/";
  }
  void TearDown() override { RunWide().StartDir = saved_; }
  test::TTempDir dir;
  std::string saved_;
};

TEST_F(SheetRun, WritesTheSheetIntoHeldenWithExactBytes) {
  // The raw byte \xe4 stands on a line that is also edited, so the comparison shows that template
  // bytes pass through while the hero's "ö" becomes \'f6. The file name, by contrast, keeps its
  // "ö".
  dir.WriteBytes("vorlagen/Klein.rtf", "{\\rtf1\\ansi\r\n\\b !name!\\b0\\par\r\nMU !mu! \xe4\r\n!tn1! !tw1!\r\n}\r\n");
  TTalent* t = AddTalent(h, "T_KLET", "Klettern", kGroupPhysical, "MU/GE/KK", 5);
  (void)t;
  h.name = "Björn";
  std::string out = SheetOutputPath(h);
  EXPECT_EQ(out, dir.path() + "/helden/Björn.rtf");
  std::vector<int> seen;
  // The idle callback is left empty, so this run also requires that an unset callback is
  // tolerated.
  TSheetProgress p{[&](int pct) { seen.push_back(pct); }, {}};
  ASSERT_TRUE(test::Ok(GenerateSheet(h, "Klein.rtf", out, {"!tn1!", "!tw1!"}, p)));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(out, bytes));
  EXPECT_EQ(bytes, "{\\rtf1\\ansi\r\n\\b Bj\\'f6rn\\b0\\par\r\nMU 13 \xe4\r\nKlettern (MU/GE/KK) 5\r\n}\r\n");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
}

TEST_F(SheetRun, EveryByteOfTheTemplateIsWrittenBackUnchanged) {
  // The template is not interpreted: all bytes of the code page, the undefined ones included,
  // come back as they were, in lines with and without "!".
  std::string plain, marked = "!name! ";
  // "!" is skipped so that the plain line holds none and the marked line only the two of !name!.
  // Each other byte occurs once, so no "$$$" can arise and split the line.
  for (int c = 0x20; c < 0x100; ++c) {
    if (c == '!') continue;
    plain += static_cast<char>(c);
    marked += static_cast<char>(c);
  }
  const std::string controls = "\x01\x02\t\x7f!";
  dir.WriteBytes("vorlagen/Bytes.rtf", "{\\rtf1\r\n" + marked + "\r\n" + plain + "\r\n" + controls + "\r\n");
  h.name = "Alrik";
  const std::string out = dir.File("helden/bytes.rtf");
  ASSERT_TRUE(test::Ok(GenerateSheet(h, "Bytes.rtf", out, {})));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(out, bytes));
  // substr(7) drops "!name! " including its blank, which the expected text supplies again after
  // "Alrik".
  EXPECT_EQ(bytes, "{\\rtf1\r\nAlrik " + marked.substr(7) + "\r\n" + plain + "\r\n" + controls + "\r\n");
}

// A file that is no RTF is refused before anything is written; the older sheet stays.
TEST_F(SheetRun, AFileThatIsNoRtfIsRefused) {
  std::string junk;
  // A fixed formula keeps the junk the same on every run. The multiplier is odd, so each stretch
  // of 256 bytes holds every byte value once; the first byte is 13, not "{".
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
  // The last case holds a valid RTF start after an empty line and is refused too: the signature
  // must be at the very first byte.
  const std::pair<const char*, std::string> cases[] = {
      {"Zufall.rtf", junk}, {"Text.rtf", "Name: !name!\r\n"}, {"Leer.rtf", ""}, {"Spaet.rtf", "\r\n{\\rtf1 !name!}"}};
  dir.WriteBytes("helden/Alrik.rtf", "alt\r\n");
  h.name = "Alrik";
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    dir.WriteBytes(std::string("vorlagen/") + name, bytes);
    TSheetRunInfo info;
    TStatus written = GenerateSheet(h, name, SheetOutputPath(h), {}, {}, &info);
    EXPECT_TRUE(test::Failed(written));
    EXPECT_TRUE(info.notRtf);
    EXPECT_EQ(written.Reason(), NoRtfMessage(name));
    std::string old;
    ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.rtf"), old));
    EXPECT_EQ(old, "alt\r\n");
  }
  EXPECT_EQ(NoRtfMessage("Zufall.rtf"),
            "Die Vorlage \"Zufall.rtf\" ist keine RTF-Datei (sie beginnt nicht mit \"{\\rtf\"). Bitte wählen Sie "
            "einen Bogen, den ein Textprogramm im RTF-Format gespeichert hat.");
}

// What a filled sheet says about its template: placeholders left over (counted, a few named once
// each), groups left open; escaped braces and exclamation marks in text are no damage.
TEST(SheetDamage, CountsUnfilledPlaceholdersAndOpenGroups) {
  // The cases fix what counts as a placeholder: "!Name!" and "!7!" do not, nor does the overlong
  // one. The second case counts !talent! twice, then !tn1!, !tw_2!, !a! and !b!, making 6, but
  // names only the first three different ones. Open groups may be negative when there are too many
  // closing braces. In the last case the backslash itself is escaped, so the brace behind it does
  // open a group and the sum is 0.
  struct Case {
    std::vector<std::string> lines;
    int unfilled;
    std::vector<std::string> examples;
    int open;
  } cases[] = {
      {{"{\\rtf1 Alrik \\{Achtung!\\} Hallo! Wer? !Name! !7!}"}, 0, {}, 0},
      {{"{\\rtf1 !talent! !talent! !tn1!", "!tw_2! !a!!b! !zu_lang_fuer_einen_platzhalter!"},
       6,
       {"!talent!", "!tn1!", "!tw_2!"},
       1},
      {{"{\\rtf1 {\\b fett}}}"}, 0, {}, -1},
      {{"{\\rtf1 \\\\{ Backslash, dann eine Gruppe }}"}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const TSheetDamage d = FindSheetDamage(c.lines);
    EXPECT_EQ(d.unfilled, c.unfilled);
    EXPECT_EQ(d.examples, c.examples);
    EXPECT_EQ(d.openGroups, c.open);
    EXPECT_EQ(d.Any(), c.unfilled > 0 || c.open != 0);
  }
  // The message adapts to the numbers: 12 takes the plural "blieben", 1 the singular "blieb", and
  // with no open groups the second half of the sentence is dropped.
  TSheetDamage d;
  d.unfilled = 12;
  d.examples = {"!talent!", "!tn1!"};
  d.openGroups = 3;
  EXPECT_EQ(SheetDamageMessage("Kaputt.rtf", d),
            "Die Vorlage \"Kaputt.rtf\" ist vermutlich beschädigt: 12 Platzhalter blieben ungefüllt (etwa !talent!, "
            "!tn1!), und das Dokument endet, bevor alle RTF-Gruppen geschlossen sind.");
  d.unfilled = 1;
  d.examples = {"!x!"};
  d.openGroups = 0;
  EXPECT_EQ(SheetDamageMessage("K.rtf", d),
            "Die Vorlage \"K.rtf\" ist vermutlich beschädigt: 1 Platzhalter blieb ungefüllt (etwa !x!).");
}

// A truncated template: the question comes before the old sheet is replaced; "no" keeps it, and
// without a question (the command line) the sheet is written and the damage reported.
TEST_F(SheetRun, ADamagedTemplateIsToldBeforeItsSheetReplacesTheOldOne) {
  // Three groups are opened and one is closed, which leaves 2. Of the unfilled placeholders, !tw1!
  // is on the clean-up list and is already gone when the damage is counted, so only !talent! and
  // !tn1! remain.
  dir.WriteBytes("vorlagen/Kurz.rtf", "{\\rtf1 {\\b !name!} !talent! !tn1!\r\n{\\par !tw1!");
  dir.WriteBytes("helden/Alrik.rtf", "alt\r\n");
  h.name = "Alrik";
  int asked = 0;
  TSheetRunInfo info;
  TStatus written = GenerateSheet(h, "Kurz.rtf", SheetOutputPath(h), {"!tw1!"}, {}, &info, [&](const TSheetDamage& d) {
    ++asked;
    EXPECT_EQ(d.unfilled, 2);
    EXPECT_EQ(d.openGroups, 2);
    return false;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(test::Failed(written));
  EXPECT_TRUE(info.declined);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.rtf"), bytes));
  EXPECT_EQ(bytes, "alt\r\n");

  // The same info object is passed again while its declined flag is still true from the first run,
  // so the check below also proves that a run resets it.
  ASSERT_TRUE(test::Ok(GenerateSheet(h, "Kurz.rtf", SheetOutputPath(h), {"!tw1!"}, {}, &info)));
  EXPECT_FALSE(info.declined);
  EXPECT_EQ(info.damage.unfilled, 2);
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.rtf"), bytes));
  // The last template line has no line end, but the written sheet gets one.
  EXPECT_EQ(bytes, "{\\rtf1 {\\b Alrik} !talent! !tn1!\r\n{\\par \r\n");
}

TEST_F(SheetRun, ThreeRowsForFiveAndForTwoTalents) {
  dir.WriteBytes("vorlagen/Drei.rtf",
                 "{\\rtf1\r\n\\row !tn1!\\cell !tw1!\\cell\r\n\\row !tn1!\\cell !tw1!\\cell\r\n"
                 "\\row !tn1!\\cell !tw1!\\cell\r\n}\r\n");
  const std::vector<std::string> cleanup = {"!tn1!", "!tw1!"};
  const char* names[] = {"Athletik", "Klettern", "Reiten", "Schwimmen", "Tanzen"};
  // The values 1 to 5 follow the list order, so the rows show which talents were kept: the first
  // three, with the last two dropped for want of rows.
  for (int i = 0; i < 5; ++i) AddTalent(h, "T_K" + std::to_string(i), names[i], kGroupPhysical, "GE", i + 1);
  const std::string out = dir.File("helden/drei.rtf");
  ASSERT_TRUE(test::Ok(GenerateSheet(h, "Drei.rtf", out, cleanup)));
  std::string bytes;
  EXPECT_TRUE(test::Ok(ReadFileBytes(out, bytes)));
  EXPECT_EQ(bytes,
            "{\\rtf1\r\n\\row Athletik (GE)\\cell 1\\cell\r\n\\row Klettern (GE)\\cell 2\\cell\r\n"
            "\\row Reiten (GE)\\cell 3\\cell\r\n}\r\n");
  // Only two such talents: the third row is emptied by the clean-up list.
  for (int i : {4, 3, 2}) h.talente.AtAs<TTalent>(i)->active = false;
  // The second run starts again from the template and replaces the first sheet completely, so
  // "Reiten" must not survive in the third row.
  ASSERT_TRUE(test::Ok(GenerateSheet(h, "Drei.rtf", out, cleanup)));
  EXPECT_TRUE(test::Ok(ReadFileBytes(out, bytes)));
  EXPECT_EQ(bytes,
            "{\\rtf1\r\n\\row Athletik (GE)\\cell 1\\cell\r\n\\row Klettern (GE)\\cell 2\\cell\r\n"
            "\\row \\cell \\cell\r\n}\r\n");
}

TEST_F(SheetRun, MissingTemplatesAndTemplateNamesWithFolders) {
  // This file really exists one level above "vorlagen", so refusing "../geheim.rtf" must come from
  // the folder part in the name and not from a missing file.
  dir.WriteBytes("geheim.rtf", "!name!\r\n");
  dir.WriteBytes("vorlagen/Standard.rtf", "!name!\r\n");
  for (const char* name : {"Fehlt.rtf", "../geheim.rtf", "..", "", "/etc/hostname"}) {
    EXPECT_EQ(GenerateSheet(h, name, dir.File("helden/x.rtf"), {}).Reason(), kMsgTemplateMissing) << name;
    // That failure is told from the others by the template's path.
    EXPECT_TRUE(TemplatePath(name).empty()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden/x.rtf")));
  // The folder's letter case may differ, as in a data set copied from elsewhere.
  EXPECT_FALSE(TemplatePath("standard.rtf").empty());
}

// A sheet template that is there but no regular file (a FIFO would block a plain open) or far too
// large says why; no sheet is written.
TEST_F(SheetRun, UnreadableTemplateSaysWhy) {
  // mkfifo does not create parent folders, so the folder has to exist first.
  std::filesystem::create_directories(dir.File("vorlagen"));
  ASSERT_EQ(::mkfifo(dir.File("vorlagen/Pipe.rtf").c_str(), 0600), 0);
  dir.WriteBytes("vorlagen/Riesig.rtf", "");
  // One byte over the limit is the smallest size that must be refused. Resizing an empty file
  // reaches it without the test having to build the content in memory.
  std::filesystem::resize_file(dir.File("vorlagen/Riesig.rtf"), SizeLimit(TFileKind::SheetTemplate) + 1);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"Pipe.rtf", "Sie ist keine normale Datei, sondern eine benannte Pipe."},
      {"Riesig.rtf", "Sie ist größer als 64 MB; so groß wird keine echte Bogenvorlage."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GenerateSheet(h, c.name, dir.File("helden/x.rtf"), {}).Reason(),
              "Die Vorlage \"" + TemplatePath(c.name) + "\" konnte nicht gelesen werden: " + c.reason);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden/x.rtf")));
}

TEST_F(SheetRun, HeroNamesNeverWriteOutsideHelden) {
  // The start directory lies two levels down, so that a name climbing out of "helden" or naming an
  // absolute path still lands in this test's own folder, where the check below sees it.
  const std::string start = dir.File("a/b");
  RunWide().StartDir = start + "/";
  dir.WriteBytes("a/b/vorlagen/Standard.rtf", "{\\rtf1 !name!}\r\n");
  // From a/b/helden the first name would climb to a/boese, still below the temporary folder. The
  // backslash in the last name counts as a separator too and must not stay in the file name.
  for (const std::string& name : {std::string("../../boese"), std::string("../boese"), dir.File("boese"),
                                  std::string(".."), std::string("."), std::string("a\\b")}) {
    h.name = name;
    std::string out = SheetOutputPath(h);
    EXPECT_EQ(std::filesystem::path(out).parent_path(), std::filesystem::path(start + "/helden")) << name;
    ASSERT_TRUE(test::Ok(GenerateSheet(h, "Standard.rtf", out, {}))) << name;
  }
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!e.is_regular_file()) continue;
    const std::string path = e.path().string();
    // rfind with start position 0 is a prefix test: apart from the template, each regular file
    // found must lie under "helden".
    EXPECT_TRUE(path.rfind(start + "/helden/", 0) == 0 || path == start + "/vorlagen/Standard.rtf") << path;
  }
}

TEST_F(SheetRun, FailedWriteLeavesTheOldSheetAndReportsIt) {
  dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name!}\r\n");
  dir.WriteBytes("helden/Hjaldar Müller.rtf", "alt\r\n");
  // The switch affects every later save in the process, so it is turned off again directly after
  // the one call and before any check that could leave the test early.
  InjectSaveFailureForTests(true);
  TStatus written = GenerateSheet(h, "Standard.rtf", SheetOutputPath(h), {});
  InjectSaveFailureForTests(false);
  EXPECT_TRUE(test::Failed(written));
  EXPECT_NE(written.Reason().find("konnte nicht geschrieben werden"), std::string::npos) << written.Reason();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Hjaldar Müller.rtf"), bytes));
  EXPECT_EQ(bytes, "alt\r\n");
  // A folder where the sheet should be cannot be written either.
  std::filesystem::create_directories(dir.File("helden/Blockiert.rtf"));
  // The output path now names the folder created above, so this failure comes from the file system
  // itself, without the injected one.
  h.name = "Blockiert";
  EXPECT_TRUE(test::Failed(GenerateSheet(h, "Standard.rtf", SheetOutputPath(h), {})));
}

}  // namespace
}  // namespace ormel
