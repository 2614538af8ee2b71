// The group page: every hero of a folder in one table, the sheets beside it, and the rule that a
// run writes only into its target folder and replaces only what an earlier run wrote.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/minicatalog.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "printing/grouppage.h"
#include "printing/htmlsheet.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

class GroupPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteCatalog(dir, test::MiniCatalog());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
    dir.WriteBytes("vorlagen/Standard.html", "<!DOCTYPE html>\n<h1>!name!</h1>\n<p>MU !mu!</p>\n");
    SaveHero("Answin Kettenbrecher", "helden/Answin.he4", 12);
    // The name is markup and the file name has an umlaut and a space, so one hero exercises both
    // HTML escaping and link encoding. As the two differ, the tests also show that a sheet is
    // named after the hero's file.
    SaveHero("<script>alert(1)</script>", "helden/Böser Held.he4", 9);
    dir.WriteBytes("helden/Kaputt.he4", "kein Held\r\n");
    dir.WriteBytes("helden/notiz.txt", "keine Heldendatei\n");
  }
  void TearDown() override {
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  void SaveHero(const std::string& name, const std::string& file, int mu) {
    theld h{Catalog()};
    h.ResetAttributes();
    h.name = name;
    h.rasseName = "Thorwaler";
    h.apGesamt = 1200;
    h.apKonto = 75;
    h.werte[kMU].base = h.werte[kMU].current = mu;
    h.ComputeDerived();
    std::filesystem::create_directories(std::filesystem::path(dir.File(file)).parent_path());
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(ormel::SaveHero(h, dir.File(file)));
  }
  std::string Bytes(const std::string& relative) {
    std::string b;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; after a failed
    // read the test goes on with whatever b holds.
    EXPECT_TRUE(test::Ok(ReadFileBytes(dir.File(relative), b))) << relative;
    return b;
  }
  TStatus Run(TGroupRun& run) { return WriteGroupPage(Catalog(), dir.File("helden"), dir.File("web"), {}, run); }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  test::TTempDir dir;
};

TEST_F(GroupPageTest, EveryHeroInTheTableLinkedToItsSheetAndUnreadableFilesWithTheirReason) {
  TGroupRun run;
  ASSERT_TRUE(test::Ok(Run(run)));
  ASSERT_EQ(run.entries.size(), 3u);  // the .he4 files only, in the folder's order
  EXPECT_EQ(run.entries[0].file, "Answin.he4");
  EXPECT_EQ(run.entries[1].file, "Böser Held.he4");
  EXPECT_EQ(run.entries[2].file, "Kaputt.he4");
  EXPECT_FALSE(run.entries[2].Read());
  EXPECT_EQ(run.written.back(), dir.File("web/index.html"));

  const std::string page = Bytes("web/index.html");
  EXPECT_TRUE(Has(page, "<a href=\"Answin.html\">Answin Kettenbrecher</a>")) << page;
  // Two encodings meet here: the link has the UTF-8 bytes of the file name in percent form (ö is
  // C3 B6, the space 20), the visible text has HTML references.
  EXPECT_TRUE(Has(page, "<a href=\"B%C3%B6ser%20Held.html\">&lt;script&gt;alert(1)&lt;/script&gt;</a>")) << page;
  EXPECT_FALSE(Has(page, "<script>alert"));
  EXPECT_TRUE(Has(page, "<td>Thorwaler</td>"));
  EXPECT_TRUE(Has(page, "<td class=\"z\">1200</td><td class=\"z\">75</td>"));
  EXPECT_TRUE(Has(page, "<li><b>Kaputt.he4</b>: " + EscapeHtml(run.entries[2].reason) + "</li>")) << page;
  EXPECT_EQ(Bytes("web/Answin.html"), "<!DOCTYPE html>\n<h1>Answin Kettenbrecher</h1>\n<p>MU 12</p>\n");
  EXPECT_EQ(Bytes("web/Böser Held.html"),
            "<!DOCTYPE html>\n<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>\n<p>MU 9</p>\n");
  EXPECT_FALSE(PathExists(dir.File("web/Kaputt.html")));
}

TEST_F(GroupPageTest, AgainReplacesOnlyWhatItWroteAndRemovesTheSheetsOfHeroesGone) {
  TGroupRun run;
  ASSERT_TRUE(test::Ok(Run(run)));
  dir.WriteBytes("web/eigene.html", "<!DOCTYPE html>\n<p>Meine Seite</p>\n");
  ASSERT_EQ(::unlink(dir.File("helden/Böser Held.he4").c_str()), 0);
  SaveHero("Answin Kettenbrecher", "helden/Answin.he4", 14);
  ASSERT_TRUE(test::Ok(Run(run)));
  // The comparison is with the whole list: Answin.html is rewritten, not removed, and eigene.html,
  // which no run wrote, is not in it either.
  EXPECT_EQ(run.removed, std::vector<std::string>{dir.File("web/Böser Held.html")});
  EXPECT_FALSE(PathExists(dir.File("web/Böser Held.html")));
  EXPECT_TRUE(Has(Bytes("web/Answin.html"), "MU 14"));
  EXPECT_EQ(Bytes("web/eigene.html"), "<!DOCTYPE html>\n<p>Meine Seite</p>\n");
  EXPECT_FALSE(Has(Bytes("web/index.html"), "alert"));
}

TEST_F(GroupPageTest, NeverOverAFileOfSomeoneElseNorThroughALink) {
  // A sheet name taken by someone else's file or by a link: the sheet takes the next free name,
  // and neither the file nor what the link points to changes.
  dir.WriteBytes("web/Answin.html", "fremd\n");
  dir.WriteBytes("ausserhalb.html", "draußen\n");
  ASSERT_EQ(::symlink(dir.File("ausserhalb.html").c_str(), dir.File("web/Böser Held.html").c_str()), 0);
  TGroupRun run;
  ASSERT_TRUE(test::Ok(Run(run)));
  EXPECT_EQ(Bytes("web/Answin.html"), "fremd\n");
  EXPECT_EQ(Bytes("ausserhalb.html"), "draußen\n");
  EXPECT_TRUE(Has(Bytes("web/Answin-2.html"), "Answin Kettenbrecher"));
  EXPECT_TRUE(Has(Bytes("web/Böser Held-2.html"), "alert(1)"));
  // The table must link to the name the sheet really got, not to the one derived from the hero's
  // file.
  EXPECT_TRUE(Has(Bytes("web/index.html"), "href=\"Answin-2.html\""));

  // An index.html that no run wrote: nothing is written at all.
  test::TTempDir other;
  other.WriteBytes("index.html", "<p>Startseite</p>\n");
  TStatus refused = WriteGroupPage(Catalog(), dir.File("helden"), other.path(), {}, run);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(Has(refused.Reason(), "wird nicht ersetzt")) << refused.Reason();
  // One entry means the refusal came before any sheet was written: index.html is still alone in
  // the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.path()), {}), 1);
  // A list of written files that Ormel did not write is no licence to remove anything.
  test::TTempDir third;
  third.WriteBytes(".ormel-gruppe", "Answin.html\n");
  third.WriteBytes("Answin.html", "fremd\n");
  // The run fails as a whole here instead of moving on to Answin-2.html as it did above, and the
  // listed file stays.
  EXPECT_FALSE(WriteGroupPage(Catalog(), dir.File("helden"), third.path(), {}, run));
  EXPECT_TRUE(PathExists(third.File("Answin.html")));
}

TEST_F(GroupPageTest, AFolderThatCannotBeReadFails) {
  TGroupRun run;
  TStatus failed = WriteGroupPage(Catalog(), dir.File("fehlt"), dir.File("web"), {}, run);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(Has(failed.Reason(), "kann nicht gelesen werden")) << failed.Reason();
  EXPECT_FALSE(PathExists(dir.File("web/index.html")));
}

TEST(GroupPage, LinksArePercentEncodedFileNames) {
  EXPECT_EQ(UrlFileName("Alrik_Eisenfaust.html"), "Alrik_Eisenfaust.html");
  // The percent sign is itself encoded, as %25, so that decoding gives back the exact file name; #
  // and ? would otherwise start the fragment or query of the link.
  EXPECT_EQ(UrlFileName("a b#c?d%e.html"), "a%20b%23c%3Fd%25e.html");
  // A bare quotation mark would end the href attribute.
  EXPECT_EQ(UrlFileName("Bärbel\".html"), "B%C3%A4rbel%22.html");
}

}  // namespace
}  // namespace ormel
