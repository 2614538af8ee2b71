// The name generator: the reader of the name tables and the naming custom of every region.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/encoding.h"
#include "base/random.h"
#include "editor/drawscript.h"
#include "editor/namengenerator.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using test::TDrawScript;

// Reads the lines into g and reports a failure with the reader's own reason. The check is an
// EXPECT, so the calling test goes on after it.
TNamenGenerator* Read(TNamenGenerator& g, const std::vector<std::string>& lines) {
  TStatus s = g.ReadLines(lines);
  EXPECT_TRUE(s.IsOk()) << s.Reason();
  return &g;
}

// The region names in the order in which the generator holds them, which is what the sorting tests
// compare.
std::vector<std::string> RegionNames(const TNamenGenerator& g) {
  std::vector<std::string> names;
  for (const TNamensRegion& r : g.Regions()) names.push_back(r.name);
  return names;
}

// A line with a colon and a letter announces a list, and the line after it holds the entries,
// split at semicolons. Capital and small letters are different lists: ":M" fills male, ":m" fills
// maleExtra. The second ":N" has an empty list line, which replaces "Ackermann" with nothing.
// Outside a list, a line that is neither region, list nor comment is skipped.
TEST(NameTables, ListsCommentsUnknownListsAndEmptyLists) {
  TNamenGenerator g;
  Read(g, {"/ Namen",
           "// noch ein Kommentar",
           "#NM_GARE\\Mittelreich",
           ":M",
           "Alrik;Brin",
           ":X",
           "#kein Region",
           ":N",
           "Ackermann",
           ":N",
           "",
           ":W",
           "Alara",
           ":m",
           "Bodo",
           ":w",
           "Ada",
           ":A",
           "von Hohenfels;zu Tannen",
           "#NM_ZWER",
           "irgendeine andere Zeile",
           ":M",
           "/Angrax"});
  // Fatal on purpose: the references below are taken from the result of Find, which is null for an
  // unknown ID.
  ASSERT_EQ(g.Regions().size(), 2u);
  const TNamensRegion& gare = *g.Find("NM_GARE");
  EXPECT_EQ(gare.name, "Mittelreich");
  EXPECT_EQ(gare.male, (TStrings{"Alrik", "Brin"}));
  EXPECT_TRUE(gare.family.empty());  // the empty list line emptied the list read before
  EXPECT_EQ(gare.female, (TStrings{"Alara"}));
  EXPECT_EQ(gare.maleExtra, (TStrings{"Bodo"}));
  EXPECT_EQ(gare.femaleExtra, (TStrings{"Ada"}));
  EXPECT_EQ(gare.noble, (TStrings{"von Hohenfels", "zu Tannen"}));
  // Each region points back to the generator that holds it.
  EXPECT_EQ(gare.generator, &g);
  // The line after ":X" was consumed, so "#kein Region" started no region.
  EXPECT_EQ(g.Find("kein Region"), nullptr);
  const TNamensRegion& zwer = *g.Find("NM_ZWER");
  // Without a backslash after the ID the region still exists, but its name is empty.
  EXPECT_EQ(zwer.name, "");
  EXPECT_EQ(zwer.male, (TStrings{"/Angrax"}));  // a list line is taken whatever it holds
}

// The IDs run from A to E in file order while the expected names do not, so the order can only
// come from the names. Capitals sort before small letters, which puts "Zwerge" ahead of "elfen".
TEST(NameTables, RegionsAreSortedByTheBytesOfTheirNames) {
  TNamenGenerator g;
  Read(g, {"#NM_A\\Zwerge", "#NM_B\\Ärger", "#NM_C\\Elfen", "#NM_D\\elfen", "#NM_E\\Alanfa"});
  // No umlaut folding: "Ä" (0xC4) comes after the lower-case letters.
  EXPECT_EQ(RegionNames(g), (std::vector<std::string>{"Alanfa", "Elfen", "Zwerge", "elfen", "Ärger"}));
}

// An empty line is an error where a region or list heading is expected, but valid as the line of a
// list. The number in the message counts the lines consumed, leaving out comments. In the second
// case two comments drop out, so the empty fourth line is reported as 2. In the last case the text
// after ":Q" begins with a slash, yet it is taken as a list line and counted, which gives 4.
TEST(NameTables, BadLinesStopReadingWithTheLineNumber) {
  struct Case {
    std::vector<std::string> lines;
    int line;
  } cases[] = {
      {{"#NM_GARE\\A", ":M", "Alrik", ""}, 4},
      {{"/ Kommentar", "#NM_GARE\\A", "/ noch einer", ""}, 2},  // comments are not counted
      {{"/ Kommentar", ":M", "Alrik"}, 1},                      // a list before any region
      {{"#NM_GARE\\A", ":M", "", "", ":W"}, 4},                 // the list line counts, the next is empty
      {{"#NM_GARE\\A", "#NM_ZWER\\B", ":M"}, 3},                // the list line is missing
      {{"#NM_GARE\\A", ":Q", "/ verbraucht, aber gezählt", ""}, 4},
  };
  for (const Case& c : cases) {
    // A new generator for each case, so that no region of an earlier case can make a list heading
    // valid.
    TNamenGenerator g;
    TStatus s = g.ReadLines(c.lines);
    ASSERT_FALSE(s.IsOk());
    EXPECT_EQ(s.Reason(), "Fehler beim Einlesen von Namen.dat in Zeile " + std::to_string(c.line));
  }
}

// The regions are sorted only when reading succeeds. Here the empty fifth line stops it, so "Zeta"
// stays ahead of "Alpha".
TEST(NameTables, AfterAnErrorTheRegionsReadStayInFileOrder) {
  TNamenGenerator g;
  EXPECT_FALSE(g.ReadLines({"#NM_Q2\\Zeta", ":M", "Zorn", "#NM_Q1\\Alpha", ""}).IsOk());
  EXPECT_EQ(RegionNames(g), (std::vector<std::string>{"Zeta", "Alpha"}));
  // An empty script: the fallback name has to come about without a single draw.
  TDrawScript none({});
  EXPECT_EQ(g.Generate("NM_Q2", true, "", false, none.Draw()), "Alrik");  // no custom knows NM_Q2
}

TEST(NameTables, AMissingFileLeavesNoRegionsAndEveryNameIsAlrik) {
  test::TTempDir dir;
  TNamenGenerator g;
  // Filled first, so that the test shows the failed load dropping the old regions: with them,
  // "Brin" would be a possible name.
  Read(g, {"#NM_GARE\\Mittelreich", ":M", "Brin"});
  TStatus s = g.Load(dir.File("daten/namen.dat"));
  EXPECT_FALSE(s.IsOk());
  EXPECT_NE(s.Reason().find("namen.dat"), std::string::npos) << s.Reason();
  EXPECT_TRUE(g.Regions().empty());
  TDrawScript none({});
  EXPECT_EQ(g.Generate("NM_GARE", true, "", false, none.Draw()), "Alrik");
}

// A name table that is no regular file is refused at once with the reason (a FIFO would block).
TEST(NameTables, AFifoIsRefusedWithItsReason) {
  test::TTempDir dir;
  // The mode lets the owner read and write, so the refusal comes from the kind of file and not
  // from missing rights.
  ASSERT_EQ(::mkfifo(dir.File("namen.dat").c_str(), 0600), 0);
  TNamenGenerator g;
  EXPECT_EQ(g.Load(dir.File("namen.dat")).Reason(),
            "Die Namenstabelle \"" + dir.File("namen.dat") +
                "\" konnte nicht gelesen werden: Sie ist keine normale Datei, sondern eine benannte Pipe.");
}

// The umlaut has to come back from the file as the same text the literal holds.
TEST(NameTables, LoadsAFileOfTheCodePage) {
  test::TTempDir dir;
  dir.WriteLines("namen.dat", {"#NM_ANDE\\Andergast", ":M", "Bärwin"});
  TNamenGenerator g;
  ASSERT_TRUE(g.Load(dir.File("namen.dat")).IsOk());
  EXPECT_EQ(g.Find("NM_ANDE")->male, (TStrings{"Bärwin"}));
}

// ---------------------------------------------------------------------------------------------
// The naming customs, each with the draws it makes

struct CustomCase {
  const char* what;
  std::vector<std::string> lines;
  std::string id;
  bool male;
  // It shows in the name for nobles of Weiden ("Ardo von Baliho") and on the Cyclops islands
  // ("Lykos A'Teremon"); a Weiden commoner's name ignores it.
  std::string birthplace;
  bool noble;
  // For a pick the value is the index in the list, starting at 0; for a chance it is the number
  // compared with the limit. A custom that adds, drops or reorders a draw shifts the meaning of
  // the values after it.
  std::vector<int> draws;
  std::string name;
};

// Also added to the Maraskan and Nostrian cases, whose customs borrow names from this region:
// Nostria has no family names of its own there and takes "Brenner" from here.
const std::vector<std::string> kGare = {"#NM_GARE\\Mittelreich", ":M", "Alrik;Brin",       ":W",
                                        "Alara;Birsel",          ":N", "Ackermann;Brenner"};

// Takes a by value and appends to that copy, so the shared tables stay as they are for the next
// case.
template <class T>
std::vector<T> With(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The small-letter lists hold the by-names that only nobles get: draws {1, 10, 0, 1} give Habib,
// ben, Farid and al'Hadim. The Maraskan cases take their southern first names from here.
const std::vector<std::string> kNotu = {"#NM_NOTU\\Tulamiden", ":M", "Farid;Habib",       ":W", "Laila;Samira", ":m",
                                        "al'Bahr;al'Hadim",    ":w", "al'Bahra;al'Hadima"};

TEST(NameCustoms, EveryCustomWithItsDraws) {
  // Here the lists hold endings, not whole names. With draws {50, 1, 0, 6}, 50 chooses the
  // southern region, 1 picks Habib, 0 the ending "jid", and 6 misses the family name. With {49, 1,
  // 1, 5, 0, 1}, 49 chooses the middle region, then come Birsel and "ida", 5 still grants a family
  // name, and Ackermann gets "ul".
  const std::vector<std::string> mara = {"#NM_MARA\\Maraskan", ":M", "jid;dan", ":W", "ane;ida", ":N", "bosch;ul"};
  // The first entry carries its meaning in parentheses, so an ending has to go in front of them.
  // The third draw decides whether there is one: 34 adds it, 35 does not, and then the fourth draw
  // is not made.
  const std::vector<std::string> wald = {"#NM_WALD\\Waldmenschen", ":M", "Anoha (Leiser Regen);Bakuma", ":W", "Kalua"};
  // The script for the parent's name of a dwarf: 50 picks, following the one for the first name.
  // Index 1 is Borlog, whose initial does not fit Angrax.
  std::vector<int> zwerFound(50, 1);
  // Index 2 is Anvolosch, which fits. All 50 draws are still made, and the later picks of Borlog
  // do not replace the match. Without a match the name is Borlog.
  zwerFound[10] = 2;  // one parent with the same initial; the draws after it differ
  // Many rows come in pairs on both sides of a limit. In Thorwal 10 takes the father and 60 the
  // mother, while 49 gives "dotter" and 50 "dottir". In the south the parent's last vowel gives
  // way to the ending: Renata with 50 becomes Renatuez, Oronzo with 20 Oronzez. Tancred ends in a
  // consonant, so it gets no ending and that draw is not made. An empty list makes no draw either:
  // a missing first name becomes "Alrik" and a missing family name is left out.
  const CustomCase cases[] = {
      {"first and family name", kGare, "NM_GARE", true, "", false, {1, 0}, "Brin Ackermann"},
      {"rule 1 looks for the ID in its list",
       std::vector<std::string>{"#NM_GAR\\x", ":M", "Alrik;Brin", ":N", "A;B"},
       "NM_GAR",
       true,
       "",
       false,
       {0, 1},
       "Alrik B"},
      {"no first names of the sex",
       {"#NM_ALBE\\A", ":M", "Cuanu", ":N", "Calladan;Orwenn"},
       "NM_ALBE",
       false,
       "",
       false,
       {1},
       "Alrik Orwenn"},
      {"no family names", {"#NM_ALAN\\A", ":W", "Alwa;Breda"}, "NM_ALAN", false, "", false, {1}, "Breda"},
      {"noble man of Almada",
       {"#NM_ALMA\\Almada", ":M", "Alonzo;Benito", ":m", "Aurelio;Domingo", ":N", "Barbosa;Cortijo", ":A",
        "y Dorado;de la Cumbre"},
       "NM_ALMA",
       true,
       "",
       true,
       {0, 1, 1, 0},
       "Alonzo Domingo Cortijo y Dorado"},
      {"woman of Almada, not noble",
       {"#NM_ALMA\\Almada", ":W", "Alba;Clara", ":w", "Pilar;Soledad", ":N", "Barbosa;Cortijo", ":A", "y Dorado"},
       "NM_ALMA",
       false,
       "",
       false,
       {1, 0, 1},
       "Clara Pilar Cortijo"},
      {"woman of Andergast",
       {"#NM_ANDE\\A", ":W", "Holdine;Ottilie", ":N", "Harzer;Tannfaller"},
       "NM_ANDE",
       false,
       "",
       false,
       {0, 1},
       "Holdine Tannfallerin"},
      {"man of Andergast",
       {"#NM_ANDE\\A", ":M", "Bärwin;Ortwin", ":N", "Harzer;Tannfaller"},
       "NM_ANDE",
       true,
       "",
       false,
       {1, 0},
       "Ortwin Harzer"},
      {"Maraskan: southern name and own ending",
       With(With(mara, kNotu), kGare),
       "NM_MARA",
       true,
       "",
       false,
       {50, 1, 0, 6},
       "Habibjid"},
      {"Maraskan: middle name, ending and a family name",
       With(With(mara, kNotu), kGare),
       "NM_MARA",
       false,
       "",
       false,
       {49, 1, 1, 5, 0, 1},
       "Birselida Ackermannul"},
      {"Maraskan without the southern region", With(mara, kGare), "NM_MARA", true, "", false, {50, 7}, "Alrik"},
      {"Nostria: family name of the middle",
       With<std::string>({"#NM_NOST\\N", ":M", "Falkmar;Ivo"}, kGare),
       "NM_NOST",
       true,
       "",
       false,
       {1, 1},
       "Ivo Brenner"},
      {"south: mother's name with uez",
       {"#NM_SUED\\S", ":M", "Amado;Oronzo", ":W", "Amalia;Renata"},
       "NM_SUED",
       true,
       "",
       false,
       {0, 50, 1, 50},
       "Amado Renatuez"},
      {"south: father's name with ez",
       {"#NM_SUED\\S", ":M", "Amado;Oronzo", ":W", "Amalia;Renata"},
       "NM_SUED",
       false,
       "",
       false,
       {0, 10, 1, 20},
       "Amalia Oronzez"},
      {"south: a parent's name without vowel",
       {"#NM_SUED\\S", ":M", "Tancred", ":W", "Amalia"},
       "NM_SUED",
       false,
       "",
       false,
       {0, 0, 0},
       "Amalia Tancred"},
      {"Weiden: noble without birthplace",
       {"#NM_WEID\\W", ":M", "Ardo;Leomar"},
       "NM_WEID",
       true,
       "",
       true,
       {1},
       "Leomar von ..."},
      {"Weiden: noble of a place",
       {"#NM_WEID\\W", ":M", "Ardo;Leomar"},
       "NM_WEID",
       true,
       "Baliho",
       true,
       {0},
       "Ardo von Baliho"},
      {"Weiden: not noble", {"#NM_WEID\\W", ":M", "Ardo;Leomar"}, "NM_WEID", true, "Baliho", false, {0}, "Ardo"},
      {"Horasreich: noble particle",
       {"#NM_HORA\\H", ":M", "Amando;Cosimo", ":N", "Alfieri;Rovigo"},
       "NM_HORA",
       true,
       "",
       true,
       {1, 4, 0},
       "Cosimo della Alfieri"},
      {"Horasreich: not noble",
       {"#NM_HORA\\H", ":M", "Amando;Cosimo", ":N", "Alfieri;Rovigo"},
       "NM_HORA",
       true,
       "",
       false,
       {0, 1},
       "Amando Rovigo"},
      {"Cyclops islands: birthplace",
       {"#NM_ZYKL\\Z", ":M", "Kleon;Lykos"},
       "NM_ZYKL",
       true,
       "Teremon",
       false,
       {1},
       "Lykos A'Teremon"},
      {"Cyclops islands: no birthplace",
       {"#NM_ZYKL\\Z", ":M", "Kleon;Lykos"},
       "NM_ZYKL",
       true,
       "",
       false,
       {0},
       "Kleon"},
      {"Thorwal: son",
       {"#NM_THOR\\T", ":M", "Asleif;Eirik", ":W", "Asdis;Gudrun"},
       "NM_THOR",
       true,
       "",
       false,
       {0, 10, 1},
       "Asleif Eirikson"},
      {"Thorwal: dottir",
       {"#NM_THOR\\T", ":M", "Asleif;Eirik", ":W", "Asdis;Gudrun"},
       "NM_THOR",
       false,
       "",
       false,
       {1, 60, 0, 50},
       "Gudrun Asdisdottir"},
      {"Thorwal: dotter",
       {"#NM_THOR\\T", ":M", "Asleif;Eirik", ":W", "Asdis;Gudrun"},
       "NM_THOR",
       false,
       "",
       false,
       {0, 0, 1, 49},
       "Asdis Eirikdotter"},
      {"first name alone",
       {"#NM_GJAL\\G", ":M", "Brogar", ":W", "Gjala;Hildra"},
       "NM_GJAL",
       false,
       "",
       false,
       {1},
       "Hildra"},
      {"orcs: the male list for both sexes",
       {"#NM_ORKS\\O", ":M", "Brakk;Mrogg", ":W", "Xa"},
       "NM_ORKS",
       false,
       "",
       false,
       {1},
       "Mrogg"},
      {"lizards: the male list for both sexes",
       {"#NM_ACHA\\A", ":M", "Ssarakh;Chissath"},
       "NM_ACHA",
       false,
       "",
       false,
       {0},
       "Ssarakh"},
      {"Nivesen: the tribe",
       {"#NM_NIVE\\N", ":M", "Aikko;Veiko", ":W", "Aira;Elka"},
       "NM_NIVE",
       false,
       "",
       false,
       {1, 0},
       "Elka aus Aikkos Stamm"},
      {"Tulamiden: ibn", kNotu, "NM_NOTU", true, "", false, {0, 50, 1}, "Farid ibn Habib"},
      {"Tulamiden: noble ben", kNotu, "NM_NOTU", true, "", true, {1, 10, 0, 1}, "Habib ben Farid al'Hadim"},
      {"Tulamiden: sunya", kNotu, "NM_NOTU", false, "", false, {0, 50, 1, 2}, "Laila Habibsunya"},
      {"Tulamiden: saba", kNotu, "NM_NOTU", false, "", false, {1, 49, 0}, "Samira saba Farid"},
      {"Tulamiden: noble saba", kNotu, "NM_NOTU", false, "", true, {1, 49, 0, 0}, "Samira saba Farid al'Bahra"},
      {"Ferkina: iban",
       {"#NM_FERK\\F", ":M", "Barrak;Rustam", ":W", "Gulnar;Shirin"},
       "NM_FERK",
       true,
       "",
       false,
       {0, 1},
       "Barrak Rustamiban"},
      {"Ferkina: zawsh-i-",
       {"#NM_FERK\\F", ":M", "Barrak;Rustam", ":W", "Gulnar;Shirin"},
       "NM_FERK",
       false,
       "",
       false,
       {1, 2, 0},
       "Shirin zawsh-i-Barrak"},
      {"Ferkina: sabu",
       {"#NM_FERK\\F", ":M", "Barrak;Rustam", ":W", "Gulnar;Shirin"},
       "NM_FERK",
       false,
       "",
       false,
       {0, 0, 1},
       "Gulnar sabu Rustam"},
      {"forest folk: ending before the parentheses",
       wald,
       "NM_WALD",
       false,
       "",
       false,
       {0, 0, 34, 50},
       "Anoha-Ca (Leiser Regen)"},
      {"forest folk: ending appended", wald, "NM_WALD", true, "", false, {1, 1, 20, 10}, "Bakuma-Hapa"},
      {"forest folk: no ending", wald, "NM_WALD", true, "", false, {0, 1, 35}, "Bakuma"},
      {"dwarves: parent with the same initial",
       {"#NM_ZWER\\Z", ":M", "Angrax;Borlog;Anvolosch"},
       "NM_ZWER",
       true,
       "",
       false,
       With<int>({0}, zwerFound),
       "Angrax, Sohn des Anvolosch"},
      {"dwarves: one name only",
       {"#NM_ZWER\\Z", ":W", "Dorlima"},
       "NM_ZWER",
       false,
       "",
       false,
       std::vector<int>(51, 0),
       "Dorlima, Tochter der Dorlima"},
      {"dwarves: no name of the initial",
       {"#NM_ZWER\\Z", ":M", "Angrax;Borlog"},
       "NM_ZWER",
       true,
       "",
       false,
       With<int>({0}, std::vector<int>(50, 1)),
       "Angrax, Sohn des Borlog"},
      {"dwarves without names of the sex", {"#NM_ZWER\\Z", ":M", "Angrax"}, "NM_ZWER", false, "", false, {}, "Alrik"},
      {"elves: family name with ending",
       {"#NM_ELFE\\E", ":M", "Arelion;Faelarin", ":N", "Abendwind;Mondsilber", ":A", "sala;fey"},
       "NM_ELFE",
       true,
       "",
       false,
       {1, 0, 1},
       "Faelarin Abendwindfey"},
      {"elves without endings",
       {"#NM_ELFE\\E", ":M", "Arelion;Faelarin", ":N", "Abendwind;Mondsilber"},
       "NM_ELFE",
       true,
       "",
       false,
       {1, 0},
       "Faelarin Abendwind"},
      {"an unknown region", kGare, "NM_XYZ", true, "", false, {}, "Alrik"},
      {"every region of the ID draws, the last one wins",
       {"#NM_GJAL\\G", ":M", "Brogar", "#NM_GJAL\\G2", ":M", "Orm"},
       "NM_GJAL",
       true,
       "",
       false,
       {0, 0},
       "Orm"},
      {"rule 1 finds a part of an ID in its list", {"#NM_B\\B", ":M", "Zorn"}, "NM_B", true, "", false, {0}, "Zorn"},
  };
  for (const CustomCase& c : cases) {
    // Names the case in a failure message, since all rows share the same two checks.
    SCOPED_TRACE(c.what);
    TNamenGenerator g;
    Read(g, c.lines);
    TDrawScript d(c.draws);
    EXPECT_EQ(g.Generate(c.id, c.male, c.birthplace, c.noble, d.Draw()), c.name);
    // The name alone would not show a script that is too long, so the number of draws is checked
    // as well.
    EXPECT_TRUE(d.AllUsed()) << "draws left over";
  }
}

// A script hands out its values whatever range is asked for, so the ranges need a test of their
// own. For the Tulamid woman they are 2 first names, a chance of 100, 2 names for the father and 3
// endings.
TEST(NameCustoms, TheRangesOfTheDraws) {
  // Picks draw over the list, chances over 0..99, the choices of particles and endings over their count.
  TNamenGenerator g;
  Read(g, kNotu);
  TDrawScript d({0, 50, 1, 2});
  g.Generate("NM_NOTU", false, "", false, d.Draw());
  EXPECT_EQ(d.Ranges(), (std::vector<int>{2, 100, 2, 3}));
  TNamenGenerator h;
  Read(h, {"#NM_HORA\\H", ":M", "Amando;Cosimo;Dario", ":N", "Alfieri"});
  TDrawScript e({2, 0, 0});
  EXPECT_EQ(h.Generate("NM_HORA", true, "", true, e.Draw()), "Dario ya Alfieri");
  // Three first names, five particles, one family name: a list with a single entry is still drawn
  // from, with range 1.
  EXPECT_EQ(e.Ranges(), (std::vector<int>{3, 5, 1}));
}

TEST(NameCustoms, WithTheProgramsGenerator) {
  // A fixed seed makes the 200 names below the same on each run.
  SeedRandom(20241);
  TNamenGenerator g;
  // Each name of the south ends in "o", in the list for women too, so whichever parent is drawn, a
  // vowel has to be removed before the ending.
  Read(g, {"#NM_SUED\\S", ":M", "Amado;Oronzo;Ruperto", ":W", "Bruno;Carlo", "#NM_ZWER\\Z", ":M", "Angrax", "#NM_GARE",
           ":M", "Brin", ":N", "Brenner"});
  for (int i = 0; i < 200; ++i) {
    // No draw function is passed, so Generate uses the program's own random numbers. The sex
    // alternates with i.
    const std::string sued = g.Generate("NM_SUED", i % 2 == 0, "", false);
    // The part after the last space is the parent's name with its ending.
    const std::string last = sued.substr(sued.rfind(' ') + 1);
    // "uez" has three letters, so a length above 3 means that part of the parent's name is left
    // before it.
    EXPECT_TRUE(last.size() > 3 && (last.ends_with("uez") || last.ends_with("ez"))) << sued;
    EXPECT_FALSE(last.ends_with("o")) << sued;
  }
  // The lists used here have one entry each, so the result does not depend on the seed. The only
  // dwarf name also serves as the parent's.
  EXPECT_EQ(g.Generate("NM_ZWER", true, "", false), "Angrax, Sohn des Angrax");
  EXPECT_EQ(g.Generate("NM_GARE", true, "", false), "Brin Brenner");
}

// Runs each listed ID against the sample name table, so a region missing there or left without
// usable names is noticed.
TEST(NameCustoms, TheSampleTablesHaveARegionForEveryCustom) {
  TNamenGenerator g;
  TStatus s = g.Load(test::SampleDir() + "/daten/namen.dat");
  ASSERT_TRUE(s.IsOk()) << s.Reason();
  SeedRandom(7);
  for (const char* id :
       {"NM_GARE", "NM_ALBE", "NM_BORN", "NM_NORB", "NM_ZAHO", "NM_ALAN", "NM_ALMA", "NM_ANDE", "NM_MARA", "NM_NOST",
        "NM_SUED", "NM_WEID", "NM_HORA", "NM_ZYKL", "NM_THOR", "NM_GJAL", "NM_FJAR", "NM_TROL", "NM_WALD", "NM_UTUL",
        "NM_TOCA", "NM_ORKS", "NM_GOBL", "NM_ACHA", "NM_NIVE", "NM_NOTU", "NM_FERK", "NM_ZWER", "NM_ELFE"}) {
    // Fatal, because the next line uses the region that was found.
    ASSERT_NE(g.Find(id), nullptr) << id;
    EXPECT_FALSE(g.Find(id)->name.empty()) << id;
    // The eight rounds cover each combination of sex, birthplace and nobility once: i % 2 sets the
    // sex, i % 4 the birthplace, and from 4 on the person is noble.
    for (int i = 0; i < 8; ++i) {
      const std::string name = g.Generate(id, i % 2 == 0, i % 4 < 2 ? "" : "Havena", i >= 4);
      // Only the whole name is compared. "Alrik" with a family name passes, but in a region of
      // first names alone a table entry "Alrik" would look like the fallback.
      EXPECT_NE(name, "Alrik") << id << ": a custom without names of its own";
      EXPECT_FALSE(name.empty()) << id;
    }
  }
  // Neighbours are compared in code page bytes, the order the reader sorts by; equal names are
  // allowed.
  for (size_t i = 1; i < g.Regions().size(); ++i)
    EXPECT_LE(Utf8ToCp1252(g.Regions()[i - 1].name), Utf8ToCp1252(g.Regions()[i].name));
}

}  // namespace
}  // namespace ormel
