// ormel-cli sheet: sheets of saved heroes from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/minicatalog.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "cli/cmd_sheet.h"
#include "cli/commands.h"
#include "printing/printmodel.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Runs the sheet command in-process on a small catalog written into a temporary folder and
// compares the sheets it writes byte for byte. The fixture lays out catalog, templates and
// clean-up list; SaveHero adds hero files, Run calls cli::RunSheet with the catalog already
// loaded, and Bytes reads the results back. One test sets the command against TPrintModel on the
// same hero, and another goes through cli::CmdSheet, which has to load the catalog itself.
struct TRun {
  int code;
  std::string out, err;
};

class CmdSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalog files have to be on disk and the start directory set before LoadCatalog reads
    // them.
    test::WriteCatalog(dir, test::MiniCatalog());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
    // The talent placeholders appear twice while the saved heroes have one active talent, so the
    // second pair finds nothing to fill it. It is erased because as.dat lists both names.
    dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name! MU !mu! !tn1! !tw1! !tn1! !tw1!}\r\n");
    dir.WriteBytes("vorlagen/Kurz.rtf", "{\\rtf1 Kurz: !name!}\r\n");
    dir.WriteLines("daten/as.dat", {"!tn1!", "!tw1!"});
  }
  void TearDown() override {
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  // Saves a hero with freshly reset attributes and Schwimmen at 4 as the only talent it activates,
  // and returns the path. `templ` is stored in the hero and applies when the command gets no
  // --template.
  std::string SaveHero(const std::string& name, const std::string& file, const std::string& templ = "Standard.rtf") {
    theld h{Catalog()};
    h.ResetAttributes();
    h.name = name;
    h.bogenVorlage = templ;
    TTalent* t = h.FindTalent("T_SWIM");
    t->active = true;
    t->value.base = t->value.current = 4;
    h.ComputeDerived();
    std::string path = dir.File(file);
    // `file` may name a folder that does not exist yet, such as "helden/answin.he4".
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The qualification is needed: inside the class the plain name would find this method, not the
    // free function.
    EXPECT_TRUE(ormel::SaveHero(h, path));
    return path;
  }
  TRun Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // RunSheet takes the folder without the trailing slash that StartDir and TCliContext carry.
    int code = cli::RunSheet(args, dir.path(), out, err);
    return {code, out.str(), err.str()};
  }
  std::string Bytes(const std::string& path) {
    std::string b;
    EXPECT_TRUE(test::Ok(ReadFileBytes(path, b)));
    return b;
  }
  test::TTempDir dir;
};

TEST_F(CmdSheetTest, EachHeroFromItsOwnTemplateIntoHelden) {
  std::string a = SaveHero("Answin Kettenbrecher", "helden/answin.he4");
  std::string b = SaveHero("Bärbel", "b.he4", "Kurz.rtf");
  TRun r = Run({a, b});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string sheetA = dir.path() + "/helden/Answin Kettenbrecher.rtf";
  const std::string sheetB = dir.path() + "/helden/Bärbel.rtf";
  // One path a line, in the order of the arguments. Both sheets land in "helden" under the hero's
  // name, although b.he4 itself lies outside that folder.
  EXPECT_EQ(r.out, sheetA + "\n" + sheetB + "\n");
  // The hero as the editor shows it: MU 8 after the reset, Schwimmen 4, the second row erased.
  EXPECT_EQ(Bytes(sheetA), "{\\rtf1 Answin Kettenbrecher MU 8 Schwimmen (MU/GE/KK) 4  }\r\n");
  // RTF text carries the ä as the escape \'e4, while the file name keeps the letter.
  EXPECT_EQ(Bytes(sheetB), "{\\rtf1 Kurz: B\\'e4rbel}\r\n");
}

TEST_F(CmdSheetTest, TemplateAndOutputOptions) {
  std::string a = SaveHero("Alrik", "a.he4");
  std::string out = dir.File("ausgabe/bogen.rtf");
  // The hero was saved with Standard.rtf, so the text from Kurz.rtf shows that the option takes
  // precedence.
  TRun r = Run({a, "--template", "Kurz.rtf", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, out + "\n");
  EXPECT_EQ(Bytes(out), "{\\rtf1 Kurz: Alrik}\r\n");
  // --out replaces the usual place; no second copy is written there.
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden/Alrik.rtf")));
  r = Run({a, "--template=Kurz.rtf"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Bytes(dir.File("helden/Alrik.rtf")), "{\\rtf1 Kurz: Alrik}\r\n");
}

// The command and the dialog "Drucken" write a hero's sheet by the same rules: the same template,
// the same file, the same bytes, as RTF and as HTML page.
TEST_F(CmdSheetTest, WritesWhatThePrintDialogWrites) {
  // The hero still names Standard.rtf; for a page the HTML template of the same base name is used.
  dir.WriteBytes("vorlagen/Standard.html", "<!DOCTYPE html>\n<p>!name! !mu! !tn1! !tw1!</p>\n");
  const std::string file = SaveHero("Alrik", "a.he4");
  theld hero{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(hero, file)));
  hero.generierung = false;  // as the editor holds it
  UpdateAllCosts(hero);
  hero.ComputeDerived();
  std::string viewer;
  TPrintModel dialog(viewer);
  dialog.SetHero(&hero);
  dialog.Refresh("");
  dialog.SetHtml(true);
  test::TScriptedDialogs dialogs;
  ASSERT_TRUE(test::Ok(dialog.WriteSheet(dialogs)));
  ASSERT_TRUE(test::Ok(dialog.WriteHtml()));
  // The contents are kept in memory because the command will write to the same two paths.
  const std::string sheet = Bytes(dialog.Sheet());
  const std::string page = Bytes(dialog.Page());
  EXPECT_EQ(sheet, "{\\rtf1 Alrik MU 8 Schwimmen (MU/GE/KK) 4  }\r\n");
  // Without removing the dialog's files, the comparisons below would also pass if the command
  // wrote nothing.
  std::filesystem::remove(dialog.Sheet());
  std::filesystem::remove(dialog.Page());

  TRun r = Run({file});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, dialog.Sheet() + "\n");
  EXPECT_EQ(Bytes(dialog.Sheet()), sheet);
  r = Run({file, "--html"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, dialog.Page() + "\n");
  EXPECT_EQ(Bytes(dialog.Page()), page);
}

TEST_F(CmdSheetTest, MissingTemplatesAndBadHeroesGiveExitOne) {
  std::string a = SaveHero("Alrik", "a.he4", "Verloren.rtf");
  std::string b = SaveHero("Bodo", "b.he4");
  // The hero with the missing template comes first, to show that its failure does not stop the
  // ones after it.
  TRun r = Run({a, b});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Ich kann die Vorlage nicht finden! (Verloren.rtf)"), std::string::npos) << r.err;
  // The other hero is still written.
  EXPECT_EQ(r.out, dir.path() + "/helden/Bodo.rtf\n");
  r = Run({b, "--template", "Fehlt.rtf"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Ich kann die Vorlage nicht finden!"), std::string::npos);
  // The file ends after its second line, so no hero can be loaded from it and no sheet path is
  // printed.
  dir.WriteBytes("kaputt.he4", "102\r\nNur ein Name\r\n");
  r = Run({dir.File("kaputt.he4")});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(r.err.empty());
}

TEST_F(CmdSheetTest, MissingCleanupListAndLeftOutItemsAreTold) {
  std::string a = SaveHero("Alrik", "a.he4");
  // An item the catalog does not know: the talent block gets one more line.
  std::vector<std::string> lines;
  ASSERT_TRUE(test::Ok(ReadLines(a, lines)));
  lines[2] = std::to_string(std::stoi(lines[2]) + 1);
  lines.insert(lines.begin() + 3, "T_UNBEKANNT\\1\\1\\0\\0\\1\\0\\0\\0\\0\\0\\0\\0\\0");
  dir.WriteLines("a.he4", lines);
  std::filesystem::remove(dir.File("daten/as.dat"));
  TRun r = Run({a});
  // The sheet is still written, with its unfilled placeholders left in; the left-out item makes
  // the command end with problems found.
  ASSERT_EQ(r.code, 1) << r.err;
  // Without the clean-up list the second pair of placeholders stays as it stands in the template.
  EXPECT_EQ(Bytes(dir.File("helden/Alrik.rtf")), "{\\rtf1 Alrik MU 8 Schwimmen (MU/GE/KK) 4 !tn1! !tw1!}\r\n");
  EXPECT_NE(r.err.find("Hinweis: Die Datei \"" + dir.path() + "/daten/as.dat\" konnte nicht gelesen werden"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(a + ": Zeile 4 (Talente) übergangen: unbekanntes Talent \"T_UNBEKANNT\""), std::string::npos)
      << r.err;
}

TEST_F(CmdSheetTest, Usage) {
  std::string a = SaveHero("Alrik", "a.he4");
  EXPECT_EQ(Run({}).code, 2);
  // Two heroes cannot share the single file that --out names.
  EXPECT_EQ(Run({a, a, "--out", dir.File("x.rtf")}).code, 2);
  EXPECT_EQ(Run({a, "--out"}).code, 2);
  EXPECT_EQ(Run({a, "--farbe"}).code, 2);
}

TEST_F(CmdSheetTest, TheCommandLoadsTheCatalogOfItsStartDirectory) {
  std::string a = SaveHero("Alrik", "a.he4");
  // The fixture's catalog is released first, so a written sheet shows that the command loaded one
  // by itself.
  ReleaseCatalog(Catalog());
  std::ostringstream out, err;
  cli::TCliContext ctx{dir.path() + "/", {a}, out, err};
  EXPECT_EQ(cli::CmdSheet(ctx), 0) << err.str();
  EXPECT_EQ(out.str(), dir.path() + "/helden/Alrik.rtf\n");
  // Without a catalog there is no sheet; without a hero only the usage.
  test::TTempDir empty;
  std::ostringstream out2, err2;
  // The hero file is the one that just worked; only the start directory is empty, so the exit code
  // 1 comes from there.
  cli::TCliContext none{empty.path() + "/", {a}, out2, err2};
  EXPECT_EQ(cli::CmdSheet(none), 1);
  EXPECT_EQ(out2.str(), "");
  std::ostringstream out3, err3;
  cli::TCliContext usage{dir.path() + "/", {"--template", "Kurz.rtf"}, out3, err3};
  EXPECT_EQ(cli::CmdSheet(usage), 2);
}

TEST_F(CmdSheetTest, HtmlPageBesideTheHeroesEscapedAndNeverOverAnotherKindOfFile) {
  // Both table rows hold the same placeholders and the hero has one talent to show. In a page the
  // unfilled row vanishes as a whole, not just its placeholders.
  dir.WriteBytes("vorlagen/Standard.html",
                 "<!DOCTYPE html>\n<h1>!name!</h1>\n<tr><td>!tn1!</td><td>!tw1!</td></tr>\n"
                 "<tr><td>!tn1!</td><td>!tw1!</td></tr>\n");
  std::string a = SaveHero("<script>alert(1)</script>", "a.he4");
  TRun r = Run({a, "--html"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The characters <, > and / each become an underscore, so "</script>" turns into "__script_";
  // the brackets around the 1 stay.
  const std::string page = dir.path() + "/helden/_script_alert(1)__script_.html";
  EXPECT_EQ(r.out, page + "\n");
  EXPECT_EQ(Bytes(page),
            "<!DOCTYPE html>\n<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>\n"
            "<tr><td>Schwimmen (MU/GE/KK)</td><td>4</td></tr>\n");

  // Again over its own page; never over the hero, nor over a file that is no HTML page.
  EXPECT_EQ(Run({a, "--html", "--out", page}).code, 0);
  r = Run({a, "--html", "--out", a});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("ist die Eingabe"), std::string::npos) << r.err;
  // The name has no extension, so the content alone tells that this is no HTML page.
  dir.WriteBytes("notiz", "Einkaufsliste\n");
  r = Run({a, "--html", "--out", dir.File("notiz")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("keine HTML-Seite"), std::string::npos) << r.err;
  EXPECT_EQ(Bytes(dir.File("notiz")), "Einkaufsliste\n");

  // An RTF template is no HTML template; and HTML and PDF do not go together.
  r = Run({a, "--html", "--template", "Standard.rtf", "--out", dir.File("x.html")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("keine HTML-Datei"), std::string::npos) << r.err;
  // The refusal comes before the output file is created.
  EXPECT_FALSE(PathExists(dir.File("x.html")));
  EXPECT_EQ(Run({a, "--html", "--pdf"}).code, 2);
}

}  // namespace
}  // namespace ormel
