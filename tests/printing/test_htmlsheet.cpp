// The character sheet as an HTML page: escaping, list rows, the sample template and whole runs.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "printing/htmlsheet.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "rules/journal.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using Lines = std::vector<std::string>;

TEST(EscapeHtml, MarkupCharactersBecomeReferencesAndBadBytesReplacementCharacters) {
  // Each bad byte gets its own replacement character (EF BF BD in UTF-8): the overlong C0 BC gives
  // two, the surrogate ED A0 80 three. C2 85 is a valid sequence for one control character and
  // gives one. Tab and line feed stay. Text that is already escaped is escaped again, so a value
  // may pass through EscapeHtml only once. The exclamation mark is replaced because a value could
  // otherwise look like a placeholder. The NUL case needs the explicit length 3, as a plain
  // literal would end at the NUL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Alrik", "Alrik"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & b", "a &amp; b"},
      {"&amp;", "&amp;amp;"},
      {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
      {"!rasse!", "&#33;rasse&#33;"},
      {"Bärbel ß €", "Bärbel ß €"},
      {"Zeile\teins\nzwei", "Zeile\teins\nzwei"},
      {std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
      {"\x1b[31m", "\xEF\xBF\xBD[31m"},
      {"\xC2\x85", "\xEF\xBF\xBD"},                              // C1 control
      {"x\xFFy", "x\xEF\xBF\xBDy"},                              // no UTF-8
      {"\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "<"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(EscapeHtml(in), want) << in;
}

TEST(HtmlSheetNames, FileNamesTemplatesAndTheHtmlCheck) {
  EXPECT_EQ(HtmlSheetFileName("Alrik Eisenfaust"), "Alrik Eisenfaust.html");
  // Character by character: the leading dot, the slash and both angle brackets become underscores,
  // while the second dot and the b stay.
  EXPECT_EQ(HtmlSheetFileName("../<b>"), "_.__b_.html");
  EXPECT_EQ(HtmlSheetFileName(""), "Held.html");
  EXPECT_TRUE(LooksLikeHtml({"", "<!DOCTYPE html>"}));
  EXPECT_TRUE(LooksLikeHtml({"\xEF\xBB\xBF  <HTML lang=\"de\">"}));
  EXPECT_FALSE(LooksLikeHtml({"{\\rtf1 !name!}"}));
  EXPECT_FALSE(LooksLikeHtml({}));
}

// The hero is built in memory without loading a catalog, and its text fields hold markup, quotes
// and a placeholder. FillHtmlSheet works on template lines in memory; the tests that go through
// files write their templates into vorlagen in the temporary folder, where StartDir leads
// TemplatePath.
class HtmlSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunWide().StartDir = dir.path() + "/";
    h.name = "<script>alert(1)</script>";
    h.rasseName = "Thorwaler & Söhne";
    h.kulturName = "\"Thorwal\"";
    h.titel = "!rasse!";
    h.werte[kMU].current = 13;
    h.werte[kLEP].current = 31;
    TTalent* t = h.AddTalent();
    t->id = "T_SWIM";
    t->name = "Schwimmen";
    t->group = kGroupPhysical;
    t->probe = "MU/GE/KK";
    t->value.current = 4;
    t->active = true;
    t->kind = 1;
  }
  void TearDown() override { RunWide().StartDir.clear(); }
  test::TTempDir dir;
  theld h{Catalog()};
};

TEST_F(HtmlSheetTest, HeroTextIsEscapedEverywhereAndRunsNothing) {
  const Lines page = FillHtmlSheet(h,
                                   {"<!DOCTYPE html>", "<title>!name!</title>", "<p title=\"!kultur!\">!rasse!</p>",
                                    "<p>MU !mu!, LeP !leb!/!leh!</p>", "<p>!titel!</p>"},
                                   {});
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(page[1], "<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>");
  EXPECT_EQ(page[2], "<p title=\"&quot;Thorwal&quot;\">Thorwaler &amp; Söhne</p>");
  EXPECT_EQ(page[3], "<p>MU 13, LeP 31/16</p>");
  // A placeholder in a hero's text is text: it is shown, never filled.
  EXPECT_EQ(page[4], "<p>&#33;rasse&#33;</p>");
}

// The journal's last entries are escaped for HTML like every other text (not for RTF).
TEST_F(HtmlSheetTest, JournalEntriesAreEscapedForHtml) {
  EXPECT_EQ(FillHtmlSheet(h, {"<p>!prot1!</p>"}, {}).at(0), "<p>noch keine Einträge</p>");
  TJournal journal;
  TJournalEntry entry;
  entry.when = "2027-01-02 04:50:41";
  entry.kind = TJournalKind::Kauf;
  entry.what = "<b>Wuchtschlag</b> & \"Finte\"";
  journal.Add(entry);
  const std::string line = FillHtmlSheet(h, {"<p>!prot1!|!prot2!</p>"}, {}, nullptr, &journal).at(0);
  EXPECT_EQ(line.find("<b>"), std::string::npos) << line;
  EXPECT_NE(line.find("&lt;b&gt;Wuchtschlag&lt;/b&gt; &amp; &quot;Finte&quot;"), std::string::npos) << line;
  // A backslash with an apostrophe starts a hex escape in RTF; finding one would mean that the RTF
  // escaping had run.
  EXPECT_EQ(line.find("\\'"), std::string::npos) << line;
}

TEST_F(HtmlSheetTest, ListRowsFillInOrderAndEmptyOnesAreLeftOut) {
  h.titel.clear();
  TSheetDamage damage;
  // The last braces name the list placeholders: each further row that uses them takes the next
  // entry. The hero's one talent fills the first row; the second talent row and the row of !vt!
  // find no entry and vanish with their markup.
  const Lines page =
      FillHtmlSheet(h,
                    {"<!DOCTYPE html>", "<table>", "  <tr><td>!tn1!</td><td>!tw1!</td></tr>",
                     "  <tr><td>!tn1!</td><td>!tw1!</td></tr>", "<tr><th>Titel</th><td>!titel!</td></tr>",
                     "<li>!vt!</li>", "</table>", "<p>!unbekannt!</p>"},
                    {"!tn1!", "!tw1!", "!vt!"}, &damage);
  const Lines want = {"<!DOCTYPE html>",
                      "<table>",
                      "  <tr><td>Schwimmen (MU/GE/KK)</td><td>4</td></tr>",
                      "<tr><th>Titel</th><td></td></tr>",  // a label is text: the row stays
                      "</table>",
                      "<p>!unbekannt!</p>"};
  EXPECT_EQ(page, want);
  // Only !unbekannt! counts, which stays in the page as it stands; the empty title and the dropped
  // rows are not counted as unfilled.
  EXPECT_EQ(damage.unfilled, 1);
  EXPECT_EQ(damage.openGroups, 0);  // the braces of a style sheet are no RTF groups
}

TEST_F(HtmlSheetTest, WholeRunWritesUtf8AndRefusesWhatIsNoHtml) {
  dir.WriteBytes("vorlagen/Standard.html", "<!DOCTYPE html>\n<style>p { color: red }</style>\n<p>!name! ä</p>\n");
  dir.WriteBytes("vorlagen/Kaputt.html", "{\\rtf1 !name!}\n");
  // The hero's name contains a slash; HtmlSheetFileName replaces it, so the page lies directly in
  // helden and not in a folder below.
  const std::string out = dir.File("helden/" + HtmlSheetFileName(h.name));
  TSheetRunInfo info;
  ASSERT_TRUE(test::Ok(GenerateHtmlSheetFrom(h, TemplatePath("Standard.html"), out, {}, &info)));
  std::string bytes;
  ASSERT_TRUE(test::Ok(ReadFileBytes(out, bytes)));
  EXPECT_EQ(
      bytes,
      "<!DOCTYPE html>\n<style>p { color: red }</style>\n<p>&lt;script&gt;alert(1)&lt;/script&gt; \xC3\xA4</p>\n");
  EXPECT_FALSE(info.damage.Any());

  // No HTML, no page: the older one stays.
  TStatus refused = GenerateHtmlSheetFrom(h, TemplatePath("Kaputt.html"), out, {}, &info);
  EXPECT_FALSE(refused);
  // The flag has an RTF name but is also set for a template that is no HTML.
  EXPECT_TRUE(info.notRtf);
  EXPECT_NE(refused.Reason().find("keine HTML-Datei"), std::string::npos) << refused.Reason();
  EXPECT_FALSE(GenerateHtmlSheetFrom(h, dir.File("vorlagen/Fehlt.html"), out, {}));
  // A save that fails on the way leaves the older page as well.
  InjectSafeSaveFailureForTests(true);
  // The new name would change the page, so the comparison at the end can tell an untouched file
  // from a rewritten one.
  h.name = "Anders";
  EXPECT_FALSE(GenerateHtmlSheetFrom(h, TemplatePath("Standard.html"), out, {}));
  // This line must be reached, hence EXPECT and not ASSERT in between: a failing ASSERT would
  // return with the injected failure still switched on.
  InjectSafeSaveFailureForTests(false);
  std::string after;
  ASSERT_TRUE(test::Ok(ReadFileBytes(out, after)));
  EXPECT_EQ(after, bytes);
}

TEST_F(HtmlSheetTest, HtmlTemplateOfAnRtfTemplate) {
  dir.WriteBytes("vorlagen/Standard.html", "<!DOCTYPE html>\n");
  dir.WriteBytes("vorlagen/Kurz.html", "<!DOCTYPE html>\n");
  // Same stem, and the HTML file exists in vorlagen; without such a file, with an empty name or
  // with a path in the name the answer is Standard.html.
  EXPECT_EQ(HtmlTemplateFor("Kurz.rtf"), "Kurz.html");
  EXPECT_EQ(HtmlTemplateFor("Lang.rtf"), "Standard.html");
  EXPECT_EQ(HtmlTemplateFor(""), "Standard.html");
  EXPECT_EQ(HtmlTemplateFor("../Kurz.rtf"), "Standard.html");
}

// The sample HTML template holds every placeholder of the sample RTF template as often, so both
// sheets show the same values in the same rows; the page itself needs nothing from elsewhere.
TEST(SampleHtmlTemplate, SamePlaceholdersAndRowsAsTheRtfTemplateAndSelfContained) {
  auto count = [](const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(test::Ok(ReadFileBytes(path, bytes)));
    std::map<std::string, int> n;
    const std::regex token("![a-z][a-z0-9_]*!");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), token); it != std::sregex_iterator(); ++it)
      ++n[it->str()];
    return std::make_pair(n, bytes);
  };
  auto [rtf, rtfBytes] = count(test::SampleDir() + "/vorlagen/Standard.rtf");
  auto [html, page] = count(test::SampleDir() + "/vorlagen/Standard.html");
  // Two unreadable files would give two empty maps, which are equal; this bound rules that out.
  ASSERT_GT(rtf.size(), 50u);
  --html["!name!"];  // the page's title names the hero once more
  EXPECT_EQ(html, rtf);
  EXPECT_TRUE(LooksLikeHtml(SplitTextLines(page)));
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("@media print"), std::string::npos);
  EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
  // Each of these could make the page load another file or run a script; href= rules out plain
  // links as well.
  for (const char* fetching : {"<script", "src=", "href=", "@import", "url("})
    EXPECT_EQ(page.find(fetching), std::string::npos) << fetching;
}

}  // namespace
}  // namespace ormel
