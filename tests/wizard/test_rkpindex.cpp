/*
 * Checks the template index of the wizard from the template files to the dialogs. Templates are
 * written into a temporary start directory, BuildIndexLines turns them into "$"-separated lines,
 * WriteIndex stores these in daten/rkpindex.dat, and ReadIndex sorts them into the three lists of
 * TRKPLists. The tests of the reader feed it hand-made lines instead, so bad input does not depend
 * on the builder. RunIndexBuilder takes its directory from the program-wide RunWide().StartDir,
 * which the test has to set beforehand and clear afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/sortkey.h"
#include "base/textfile.h"
#include "rules/typ.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/rkpindex.h"

using namespace ormel;
using ormel::test::TScriptedDialogs;
using ormel::test::TTempDir;

namespace {

// Writes a real template file, so the builder reads what the program itself saves. The ASSERT
// inside leaves just this helper when it fails; the calling test goes on.
void Save(const TTempDir& dir, const std::string& rel, const std::string& name, const std::string& variante,
          int kategorie, int gp, std::vector<std::string> autovn = {}, bool zeit = false, bool erst = false) {
  TTyp t;
  t.name = name;
  t.variante = variante;
  t.kategorie = kategorie;
  t.gp = gp;
  t.autovn = std::move(autovn);
  t.zeitintensiv = zeit;
  t.erstprofession = erst;
  dir.WriteBytes(rel, "");  // creates the folders
  ASSERT_TRUE(t.SaveTemplate(dir.File(rel)));
}

// A small start directory with templates in sub-folders.
struct IndexFixture : ::testing::Test {
  TTempDir dir;
  std::string start;
  void SetUp() override {
    // The start directory is handed over with its closing slash, here and in the other tests.
    start = dir.path() + "/";
    Save(dir, "rassen/Elf/Auelf.ra4", "Auelf", "", 2, 24);
    Save(dir, "rassen/Elf/Halbelf.ra4", "Halbelf", "", 2, 4);
    // Lies directly in rassen/ and has a lower-case name: its group has to come from category 1,
    // as there is no sub-folder to take it from.
    Save(dir, "rassen/Zwerge.ra4", "zwerg", "", 1, 12);
    Save(dir, "rassen/Mensch/Mittellaender.ra4", "Mittelländer", "", 0, 0);
    Save(dir, "rassen/Mensch/Mittellaender_Nord.ra4", "Mittelländer", "Nordländer", 0, 1);
    // A proper template under a foreign extension: it must appear neither among the lines nor
    // among the skipped files.
    Save(dir, "rassen/notiz.txt", "ohne Bedeutung", "", 0, 0);
    Save(dir, "kulturen/Elf/Auelfen.ku4", "Auelfische Sippe", "", 2, 0);
    // The upper-case extension has to be found as well, and the negative cost must keep its sign.
    Save(dir, "kulturen/Stadt.KU4", "Ümmelstadt", "", 0, -2);
    Save(dir, "professionen/Magie/Magier.pr4", "Magier", "", 4, 15, {"V_VOZ", "V_AST§22§2"}, true);
    // zeitintensiv stays false here, yet the line carries 1 for it because of the 16 GP.
    Save(dir, "professionen/Kampf/Krieger.pr4", "Krieger", "", 0, 16, {}, false, true);
    // The later entry decides the letter: V_VIZ and then V_HLZ gives H.
    Save(dir, "professionen/Kampf/Soeldner.pr4", "Söldner", "", 0, 5, {"V_VIZ", "V_HLZ"});
    Save(dir, "professionen/Elfisch/Wildnislaeufer.pr4", "Wildnisläufer", "", 5, 7, {"V_HLZ|V_VOZ"});
    dir.WriteBytes("daten/.keep", "");
  }
};

}  // namespace

// The kinds come in the order r, k, p and are sorted within themselves; one sort over all lines
// would put k first. After the path and the GP, a race has the flags elf, half-elf and dwarf, a
// culture has elf, and a profession has first profession, time-consuming, magic and elf, then the
// spellcasting letter. Krieger thus ends in 16$1$1$0$0$N.
TEST_F(IndexFixture, LinesForEveryKindSortedAndFlagged) {
  std::vector<std::string> skipped;
  std::vector<std::string> lines = BuildIndexLines(start, &skipped);
  EXPECT_TRUE(skipped.empty());
  std::vector<std::string> expected = {
      "r$0$Mittelländer$$rassen\\Mensch\\Mittellaender.ra4$0$0$0$0",
      "r$0$Mittelländer$Nordländer$rassen\\Mensch\\Mittellaender_Nord.ra4$1$0$0$0",
      "r$1$zwerg$$rassen\\Zwerge.ra4$12$0$0$1",
      "r$2$Auelf$$rassen\\Elf\\Auelf.ra4$24$1$0$0",
      "r$2$Halbelf$$rassen\\Elf\\Halbelf.ra4$4$1$1$0",
      "k$0$Ümmelstadt$$kulturen\\Stadt.KU4$-2$0",
      "k$2$Auelfische Sippe$$kulturen\\Elf\\Auelfen.ku4$0$1",
      "p$0$Krieger$$professionen\\Kampf\\Krieger.pr4$16$1$1$0$0$N",
      "p$0$Söldner$$professionen\\Kampf\\Soeldner.pr4$5$0$0$0$0$H",
      "p$4$Magier$$professionen\\Magie\\Magier.pr4$15$0$1$1$0$Z",
      "p$5$Wildnisläufer$$professionen\\Elfisch\\Wildnislaeufer.pr4$7$0$0$0$1$H",
  };
  EXPECT_EQ(lines, expected);
}

TEST(IndexSort, ByteOrderWithAsciiUpperCase) {
  // Lower-case ASCII sorts as upper case; umlauts (high bytes) after every ASCII letter;
  // "$" before letters and digits, so an empty variant comes first.
  EXPECT_LT(IndexSortKey("r$0$abc$"), IndexSortKey("r$0$ABD$"));
  EXPECT_LT(IndexSortKey("r$0$Zwerg$"), IndexSortKey("r$0$Ärger$"));
  EXPECT_LT(IndexSortKey("r$0$A$$x"), IndexSortKey("r$0$A$B$x"));
  // The key holds one byte per umlaut: the two UTF-8 bytes of "ä" become E4. std::string compares
  // bytes as unsigned, so E4 lies behind "Z" (5A).
  EXPECT_EQ(IndexSortKey("r$ä"), "R$\xE4");  // umlauts are not folded
  EXPECT_EQ(SpellcastingLetter({}), 'N');
  // The same two codes as Söldner's in the other order give V instead of H, so the order of the
  // entries matters.
  EXPECT_EQ(SpellcastingLetter({"V_HLZ", "V_VIZ"}), 'V');
  // In a combined entry the first code counts: V_VIZ&V_VOZ gives V, just as Wildnisläufer's
  // V_HLZ|V_VOZ gives H.
  EXPECT_EQ(SpellcastingLetter({"V_VIZ&V_VOZ"}), 'V');
  EXPECT_EQ(SpellcastingLetter({"V_VOZ", "MU"}), 'Z');
}

TEST_F(IndexFixture, WrittenAndReadBackIntoTheThreeLists) {
  ASSERT_TRUE(test::Ok(WriteIndex(start)));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("daten/rkpindex.dat"), bytes));
  // The file is stored with one byte per umlaut and CR LF line ends, not as UTF-8. The "n" ends
  // the hex escape; a letter from a to f there would be read as part of it.
  const std::string first = "r$0$Mittell\xE4nder$$rassen\\Mensch\\Mittellaender.ra4$0$0$0$0\r\n";
  EXPECT_EQ(bytes.substr(0, first.size()), first);
  // The last line, Wildnisläufer's with its H, is closed by a line end too.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "H\r\n");

  TRKPLists lists;
  ASSERT_TRUE(test::Ok(ReadIndex(dir.File("daten/rkpindex.dat"), lists)));
  ASSERT_EQ(lists.rassen.size(), 5u);
  ASSERT_EQ(lists.kulturen.size(), 2u);
  ASSERT_EQ(lists.professionen.size(), 4u);
  // The lists keep the order of the lines, so index 1 is the second race line.
  const TRKPInfo& nord = lists.rassen[1];
  EXPECT_EQ(nord.gruppe, "Mensch");
  EXPECT_EQ(nord.name, "Mittelländer");
  EXPECT_EQ(nord.variante, "Nordländer");
  EXPECT_EQ(nord.datei, "rassen\\Mensch\\Mittellaender_Nord.ra4");
  EXPECT_EQ(nord.gp, 1);
  EXPECT_EQ(lists.rassen[2].gruppe, "Zwerg");
  EXPECT_TRUE(lists.rassen[2].zwerg);
  EXPECT_TRUE(lists.rassen[4].elf);
  EXPECT_TRUE(lists.rassen[4].halbelf);
  EXPECT_FALSE(lists.rassen[4].zeitintensiv);  // not carried by race lines
  EXPECT_TRUE(lists.kulturen[1].elf);
  EXPECT_EQ(lists.kulturen[0].gp, -2);
  const TRKPInfo& krieger = lists.professionen[0];
  EXPECT_EQ(krieger.gruppe, "Kampf");
  EXPECT_TRUE(krieger.erstprofession);
  EXPECT_TRUE(krieger.zeitintensiv);  // 16 GP
  EXPECT_EQ(krieger.zauberart, 'N');
  const TRKPInfo& magier = lists.professionen[2];
  EXPECT_EQ(magier.gruppe, "Magie");
  EXPECT_TRUE(magier.magie);
  EXPECT_TRUE(magier.zeitintensiv);
  EXPECT_EQ(magier.zauberart, 'Z');
  EXPECT_EQ(lists.professionen[3].gruppe, "Elfisch");
  EXPECT_TRUE(lists.professionen[3].elf);

  // The stored path opens on Linux.
  TTyp t;
  // The index stores backslashes, so TemplatePath has to turn the entry into a path that can be
  // opened here.
  EXPECT_TRUE(t.LoadTemplate(TemplatePath(start, nord.datei)));
  EXPECT_EQ(t.variante, "Nordländer");
}

TEST(IndexReader, BadLinesAreSkippedWithAReason) {
  TTempDir dir;
  dir.WriteLines("idx.dat", {
                                "r$0$Mensch$$rassen\\m.ra4$0$0$0$0",
                                "x$0$Fremd$$rassen\\x.ra4$0$0$0$0",
                                "r$0$Kurz$$rassen\\k.ra4$0$0",
                                "",
                                "k$9$Weit$$kulturen\\w.ku4$3$0",
                                "p$1$Wirr$$professionen\\w.pr4$zehn$0$0$0$0$N",
                                "p$1$Bote$$professionen\\b.pr4$3$0$0$0$0$V",
                                "k",
                            });
  TRKPLists lists;
  lists.rassen.push_back({});  // the reader appends
  std::vector<std::string> skipped;
  ASSERT_TRUE(test::Ok(ReadIndex(dir.File("idx.dat"), lists, &skipped)));
  EXPECT_EQ(lists.rassen.size(), 2u);
  ASSERT_EQ(lists.kulturen.size(), 1u);
  // An unknown category does not cost the line; its number becomes the group name.
  EXPECT_EQ(lists.kulturen[0].gruppe, "Kategorie 9");
  ASSERT_EQ(lists.professionen.size(), 1u);
  EXPECT_EQ(lists.professionen[0].zauberart, 'V');
  EXPECT_EQ(lists.professionen[0].gruppe, "Reise & Wildnis");
  ASSERT_EQ(skipped.size(), 5u);
  EXPECT_NE(skipped[0].find("Zeile 2: unbekannte Art \"x\""), std::string::npos) << skipped[0];
  EXPECT_NE(skipped[1].find("Zeile 3: zu wenige Felder (7 statt 9)"), std::string::npos) << skipped[1];
  EXPECT_NE(skipped[3].find("GP-Kosten"), std::string::npos) << skipped[3];

  // Bad lines leave the result good, whereas a file that cannot be read makes the whole call fail.
  TStatus missing = ReadIndex(dir.File("fehlt.dat"), lists);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Reason().find("fehlt.dat"), std::string::npos);
}

TEST(IndexBuilder, EmptyFoldersUnreadableTemplatesAndTheQuestion) {
  TTempDir dir;
  std::string start = dir.path() + "/";
  dir.WriteBytes("rassen/kaputt.ra4", "102\r\nName\r\n");
  dir.WriteBytes("kulturen/.keep", "");
  dir.WriteBytes("daten/.keep", "");
  std::vector<std::string> skipped;
  EXPECT_TRUE(BuildIndexLines(start, &skipped).empty());
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("kaputt.ra4"), std::string::npos);

  // A "$" in a name, variant or path would shift the fields of the line: such templates are left out.
  Save(dir, "kulturen/Dollar$Stadt.ku4", "Stadt", "", 0, 0);
  Save(dir, "kulturen/Name.ku4", "Gold$gier", "", 0, 0);
  Save(dir, "kulturen/Variante.ku4", "Gut", "Var$x", 0, 0);
  Save(dir, "kulturen/Gut.ku4", "Gut", "", 0, 1);
  skipped.clear();
  EXPECT_EQ(BuildIndexLines(start, &skipped), std::vector<std::string>{"k$0$Gut$$kulturen\\Gut.ku4$1$0"});
  EXPECT_EQ(skipped.size(), 4u);  // the broken race and the three with "$"
  // With these gone the broken race alone is left, so the index made below has no lines and its
  // message names one template.
  for (const char* rel :
       {"kulturen/Dollar$Stadt.ku4", "kulturen/Name.ku4", "kulturen/Variante.ku4", "kulturen/Gut.ku4"})
    ::unlink(dir.File(rel).c_str());

  RunWide().StartDir = start;
  {
    TScriptedDialogs dialogs;
    dialogs.Answer(kResNo);
    // The second argument asks for the question first; after "no" nothing may be written.
    EXPECT_FALSE(RunIndexBuilder(dialogs, true));
    EXPECT_FALSE(FileExists(dir.File("daten/rkpindex.dat")));
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].text, "Soll der Index neu erzeugt werden?");
  }
  {
    TScriptedDialogs dialogs;
    // Two answers are needed: one for the question, one for the closing message.
    dialogs.Answer(kResYes);
    dialogs.Answer(kResOK);
    EXPECT_TRUE(RunIndexBuilder(dialogs, true));
    ASSERT_EQ(dialogs.Prompts().size(), 2u);
    // The unreadable template is named: the index lacks it.
    EXPECT_EQ(dialogs.Prompts()[1].text,
              "Der Index wurde erzeugt, ohne diese Vorlagen:\nFehler beim Einlesen von kaputt.ra4 in Zeile 3: die "
              "Datei endet vorzeitig, erwartet wurde die Variante.");
    // Filled beforehand, so that the empty result proves the file was read: an index without lines
    // is still written, with zero bytes.
    std::string bytes = "x";
    ASSERT_TRUE(ReadFileBytes(dir.File("daten/rkpindex.dat"), bytes));
    EXPECT_EQ(bytes, "");
  }
  {
    // An index that cannot be written is reported, not announced as made.
    TScriptedDialogs dialogs;
    dialogs.Answer(kResOK);
    RunWide().StartDir = dir.File("gibtsnicht") + "/";
    // Without the question, the error message is the one prompt.
    EXPECT_FALSE(RunIndexBuilder(dialogs, false));
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_NE(dialogs.Prompts()[0].text.find("konnte nicht geschrieben werden"), std::string::npos);
  }
  RunWide().StartDir.clear();
}

TEST(IndexReader, TestModeReadsTheTestIndexFirst) {
  TTempDir dir;
  dir.WriteLines("test/rkpindex2.dat", {"r$0$Testrasse$$rassen\\t.ra4$0$0$0$0"});
  dir.WriteLines("daten/rkpindex.dat", {"r$0$Mensch$$rassen\\m.ra4$0$0$0$0"});
  const std::string start = dir.path() + "/";
  TRKPLists lists;
  // Unlike ReadIndex, ReadStep1Index empties the lists first, so this entry must be gone
  // afterwards.
  lists.kulturen.push_back({});
  ASSERT_TRUE(test::Ok(ReadStep1Index(start, true, lists)));
  ASSERT_EQ(lists.rassen.size(), 2u);
  EXPECT_EQ(lists.rassen[0].name, "Testrasse");
  EXPECT_TRUE(lists.kulturen.empty());
  // The skipped lines of both files are told, the test index's first.
  dir.WriteLines("test/rkpindex2.dat", {"x$Test"});
  dir.WriteLines("daten/rkpindex.dat", {"r$0$Mensch$$rassen\\m.ra4$0$0$0$0", "y$Haupt"});
  std::vector<std::string> skipped;
  ASSERT_TRUE(test::Ok(ReadStep1Index(start, true, lists, &skipped)));
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_NE(skipped[0].find("rkpindex2.dat in Zeile 1"), std::string::npos) << skipped[0];
  // "rkpindex.dat" is not contained in "rkpindex2.dat", so the two checks tell the files apart.
  EXPECT_NE(skipped[1].find("rkpindex.dat in Zeile 2"), std::string::npos) << skipped[1];
  ASSERT_TRUE(test::Ok(ReadStep1Index(start, false, lists)));
  // Outside test mode the main index alone is read; its bad second line does not make the call
  // fail.
  EXPECT_EQ(lists.rassen.size(), 1u);
  ::unlink(dir.File("daten/rkpindex.dat").c_str());
  // The test index still exists, but must not stand in for the missing main index.
  EXPECT_TRUE(test::Failed(ReadStep1Index(start, false, lists)));
}
