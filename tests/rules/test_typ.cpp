/*
 * Checks that a TTyp template keeps its content through saving and loading, and that bad files are
 * refused with a status naming the place. Most tests fill a template, take its TemplateLines or
 * saved bytes, damage or rename them in a temporary folder, load the result into another TTyp and
 * compare fields, bytes or the error text. The tests index the lines from 0 while messages count
 * them from 1, so the fixed line positions depend on the field order of the format. The last test
 * works differently: it loads the shared catalog first and then looks up the codes that the sample
 * templates name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/textfile.h"
#include "catalog/voraussetzung.h"
#include "rules/typ.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;

namespace {
// Saves the template and loads it back into a fresh one.
TStatus LoadBack(const TTempDir& dir, const TTyp& t) {
  // A failed save is handed back as the result, so an Ok from this helper means that both steps
  // worked. The same file name is used on each call and the next save replaces it.
  if (TStatus saved = t.SaveTemplate(dir.File("zurueck.ku4")); !saved) return saved;
  TTyp back;
  return back.LoadTemplate(dir.File("zurueck.ku4"));
}
}  // namespace

namespace {

// A template with every list and text filled, umlauts and "§" included.
void FillEverything(TTyp& t) {
  t.name = "Thorwaler Seefahrer";
  t.variante = "Küstenvolk";
  t.kategorie = 3;
  t.zeitintensiv = true;
  t.erstprofession = true;
  t.gp = -4;
  t.groesse = "1W20+165";
  t.gewichtsabzug = 105;
  // Each colour carries its index, so two lines swapped or shifted by the reader show up in the
  // comparison. Equal texts would hide that.
  for (int i = 1; i <= 20; ++i) {
    t.haarfarben[i] = "rot " + std::to_string(i);
    t.augenfarben[i] = "grün " + std::to_string(i);
  }
  t.somax = 12;
  t.gestreift = true;
  t.besitz = {"ein Kurzschwert", "eine Truhe"};
  t.sonderregeln = {"REGEL1", "REGEL2", "REGEL3"};
  t.modifikatoren = {"MU§2§1§2", "#3^2>T_KLET|T_SCHW|T_ATHL"};
  t.autovn = {"V_HLZ", "N_ARR§2§5§2"};
  t.autosf = {"SF_RUES§1RU_LEDE§1"};
  t.empfohlen = "V_AUS|V_ZAEH";
  t.ungeeignet = "N_HOE";
  t.muttersprache = "L_GARE§8|L_THOR§8";
  t.muttersprache2 = "[L_V*]";
  t.zweitsprache = "L_TULA|L_BOSP";
  t.sfverbilligt = {"SF_AUSW1"};
  t.voraussetzungen = std::make_unique<TVoraussetzung>("MU>12");
  t.vnkosten = {"V_AUS;3"};
  t.marken = "DIL,SCH,";
  t.hauszauber = {"Z_FLIM§7P_MAG§7"};
  t.sonstigezauber = {"Z_BALS", "Z_ODEM"};
  t.wegfallend = "V_ADEL|N_ARR";
  t.tradition = "TR_GILD";
  t.startkapital = "SO*10";
}

// Compares content only. The kind and fileVersion are left out because they come from the file
// name and the version line, and tests that care check them on their own. A new template field has
// to be added here and in FillEverything, or its loss on saving goes unnoticed.
void ExpectSameFields(const TTyp& a, const TTyp& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.variante, b.variante);
  EXPECT_EQ(a.kategorie, b.kategorie);
  EXPECT_EQ(a.zeitintensiv, b.zeitintensiv);
  EXPECT_EQ(a.erstprofession, b.erstprofession);
  EXPECT_EQ(a.gp, b.gp);
  EXPECT_EQ(a.groesse, b.groesse);
  EXPECT_EQ(a.gewichtsabzug, b.gewichtsabzug);
  EXPECT_EQ(a.haarfarben, b.haarfarben);
  EXPECT_EQ(a.augenfarben, b.augenfarben);
  EXPECT_EQ(a.somax, b.somax);
  EXPECT_EQ(a.gestreift, b.gestreift);
  EXPECT_EQ(a.besitz, b.besitz);
  EXPECT_EQ(a.sonderregeln, b.sonderregeln);
  EXPECT_EQ(a.modifikatoren, b.modifikatoren);
  EXPECT_EQ(a.autovn, b.autovn);
  EXPECT_EQ(a.autosf, b.autosf);
  EXPECT_EQ(a.empfohlen, b.empfohlen);
  EXPECT_EQ(a.ungeeignet, b.ungeeignet);
  EXPECT_EQ(a.muttersprache, b.muttersprache);
  EXPECT_EQ(a.muttersprache2, b.muttersprache2);
  EXPECT_EQ(a.zweitsprache, b.zweitsprache);
  EXPECT_EQ(a.sfverbilligt, b.sfverbilligt);
  // The prerequisites sit behind a pointer, so the source texts are compared; comparing the
  // pointers would differ for two equal templates. Both sides must hold an object, which a fresh
  // TTyp does.
  EXPECT_EQ(a.voraussetzungen->SourceText(), b.voraussetzungen->SourceText());
  EXPECT_EQ(a.vnkosten, b.vnkosten);
  EXPECT_EQ(a.marken, b.marken);
  EXPECT_EQ(a.hauszauber, b.hauszauber);
  EXPECT_EQ(a.sonstigezauber, b.sonstigezauber);
  EXPECT_EQ(a.wegfallend, b.wegfallend);
  EXPECT_EQ(a.tradition, b.tradition);
  EXPECT_EQ(a.startkapital, b.startkapital);
}

// A read error is recorded as a test failure but does not stop the caller, which goes on with
// whatever was read.
std::string Bytes(const std::string& path) {
  std::string b;
  EXPECT_TRUE(test::Ok(ReadFileBytes(path, b)));
  return b;
}

}  // namespace

TEST(Template, EmptyTemplateIsSeventyLinesAndRoundTrips) {
  TTempDir dir;
  TTyp fresh;
  EXPECT_EQ(fresh.name, "unbenannt");
  EXPECT_EQ(fresh.haarfarben[1], "braun");
  EXPECT_EQ(fresh.augenfarben[20], "blau");
  EXPECT_EQ(fresh.somax, 99);
  EXPECT_EQ(fresh.gp, 0);
  EXPECT_EQ(fresh.voraussetzungen->SourceText(), "");

  std::string path = dir.File("leer.ra4");
  ASSERT_TRUE(test::Ok(fresh.SaveTemplate(path)));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(path, lines));
  // An empty list still takes one line for its count "0". That gives 21 single values including
  // the version, 40 colour lines and 9 counts: 70.
  EXPECT_EQ(lines.size(), 70u);
  EXPECT_EQ(lines[0], "102");
  EXPECT_EQ(lines[69], "");  // the starting capital
  std::string bytes = Bytes(path);
  // The last value is empty here, yet its line is still ended. Without that line break the file
  // could not be told from one that stops a line earlier.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  TTyp back;
  // A fresh template already equals the saved one, so a load that did nothing would pass. The
  // changed name proves that the file's value is taken.
  back.name = "vorher";
  ASSERT_TRUE(test::Ok(back.LoadTemplate(path)));
  ExpectSameFields(fresh, back);
  EXPECT_EQ(back.fileVersion, 102);
}

TEST(Template, EveryFieldSurvivesSaveAndLoadByteForByte) {
  TTempDir dir;
  TTyp t;
  FillEverything(t);
  std::string path = dir.File("voll.pr4");
  ASSERT_TRUE(test::Ok(t.SaveTemplate(path)));
  TTyp back;
  ASSERT_TRUE(test::Ok(back.LoadTemplate(path)));
  ExpectSameFields(t, back);
  EXPECT_EQ(back.typus, kProfession);
  // Windows-1252 on disk: "ü" is one byte.
  EXPECT_NE(Bytes(path).find("K\xFCstenvolk\r\n"), std::string::npos);

  // Saving the loaded copy again catches differences that the field comparison cannot see, such as
  // another spelling of a number or flag.
  std::string again = dir.File("wieder.pr4");
  ASSERT_TRUE(test::Ok(back.SaveTemplate(again)));
  EXPECT_EQ(Bytes(path), Bytes(again));
}

TEST(Template, PrerequisiteLineComesOutAsItWentIn) {
  // Texts the parser reads with repairs: the tree would write them back differently,
  // the file keeps them as they stand.
  TTempDir dir;
  for (const char* source : {">MU;12", "eV_ADEL;", ">MU;12;", ">MU;12&", "&eA", "eA||eB", "((eA))", "(eA", "eA)",
                             "(eA)(eB)", "(>MU;12|>GE;12)&>KO;10"}) {
    TTyp t;
    t.voraussetzungen = std::make_unique<TVoraussetzung>(source);
    TStrings lines = t.TemplateLines();
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(lines[62], source);
    dir.WriteLines("v.ra4", lines);
    // These bytes come from the test's own line writer. The comparison below therefore holds the
    // template's saved output against a file it did not write itself.
    std::string before = Bytes(dir.File("v.ra4"));
    TTyp back;
    ASSERT_TRUE(test::Ok(back.LoadTemplate(dir.File("v.ra4"))));
    ASSERT_TRUE(test::Ok(back.SaveTemplate(dir.File("w.ra4"))));
    EXPECT_EQ(Bytes(dir.File("w.ra4")), before) << source;
  }
  // A tree changed after parsing is written as it now stands.
  TTyp changed;
  changed.voraussetzungen = std::make_unique<TVoraussetzung>(">KL;12;");
  // The replacement changes the tree, so the kept source text no longer applies: ">KL;12;" becomes
  // ">KL;14", with the new number and without the surplus semicolon.
  changed.voraussetzungen->ReplaceComparand("KL", "14");
  EXPECT_EQ(changed.TemplateLines()[62], ">KL;14");
}

TEST(Template, KindFollowsTheExtension) {
  TTempDir dir;
  TTyp t;
  FillEverything(t);
  ASSERT_TRUE(test::Ok(t.SaveTemplate(dir.File("a.ku4"))));
  std::string bytes = Bytes(dir.File("a.ku4"));
  // All three files hold the same bytes, so only the name can decide the kind. The upper-case RA4
  // shows that the case of the extension does not matter.
  dir.WriteBytes("b.pr4", bytes);
  dir.WriteBytes("c.RA4", bytes);
  TTyp k, p, r;
  // Starts with the wrong kind, so the check below passes only if loading sets it. The same is
  // done for r.
  k.typus = kProfession;
  ASSERT_TRUE(test::Ok(k.LoadTemplate(dir.File("a.ku4"))));
  ASSERT_TRUE(test::Ok(p.LoadTemplate(dir.File("b.pr4"))));
  r.typus = kKultur;
  ASSERT_TRUE(test::Ok(r.LoadTemplate(dir.File("c.RA4"))));
  EXPECT_EQ(k.typus, kKultur);
  EXPECT_EQ(p.typus, kProfession);
  EXPECT_EQ(r.typus, kRasse);
  EXPECT_EQ(TemplateKindOf("professionen\\Magie\\x.pr4"), kProfession);
  EXPECT_EQ(TemplateKindOf("x.he4"), -1);
  // The extension has to belong to the last part of the path; one on a folder name does not count.
  EXPECT_EQ(TemplateKindOf("ordner.ra4/datei"), -1);
}

TEST(Template, OlderVersionsEndWithTheTradition) {
  TTempDir dir;
  TTyp t;
  FillEverything(t);
  TStrings lines = t.TemplateLines();
  lines.pop_back();  // no starting capital
  for (const char* version : {"1.01", "1.0", "101"}) {
    lines[0] = version;
    dir.WriteLines("alt.ku4", lines);
    TTyp back;
    // A marker value: older files have no line for this field, and loading must leave what the
    // template held before.
    back.startkapital = "bleibt";
    ASSERT_TRUE(test::Ok(back.LoadTemplate(dir.File("alt.ku4")))) << version;
    EXPECT_EQ(back.startkapital, "bleibt") << version;
    EXPECT_EQ(back.tradition, "TR_GILD") << version;
    // "1.0" is read as 100, while "1.01" and "101" both mean 101.
    EXPECT_EQ(back.fileVersion, std::string(version) == "1.0" ? 100 : 101);
  }
  // A version-102 file without the starting capital is truncated.
  lines[0] = "102";
  // The same 69 lines that were complete for version 101 are one short for 102, so the version
  // line alone decides how many are required.
  dir.WriteLines("kurz.ku4", lines);
  TTyp back;
  TStatus failed = back.LoadTemplate(dir.File("kurz.ku4"));
  EXPECT_TRUE(test::Failed(failed));
  const std::string& error = failed.Reason();
  EXPECT_NE(error.find("Startkapital"), std::string::npos) << error;
  // Lines after the last one are ignored.
  lines.push_back("SO*10");
  lines.push_back("Überschuss");
  dir.WriteLines("lang.ku4", lines);
  TTyp longer;
  EXPECT_TRUE(test::Ok(longer.LoadTemplate(dir.File("lang.ku4"))));
  EXPECT_EQ(longer.startkapital, "SO*10");
}

TEST(Template, TruncatedAtEveryLineFailsWithAReasonAndKeepsWhatWasRead) {
  TTempDir dir;
  TTyp t;
  FillEverything(t);
  TStrings full = t.TemplateLines();
  // Stops one short of the full length, because the whole file would load. The filled lists add 15
  // entry lines to the 70, so the cuts run from 0 to 84 lines and also fall inside lists, where a
  // count promises more than follows.
  for (size_t keep = 0; keep < full.size(); ++keep) {
    TStrings part(full.begin(), full.begin() + static_cast<long>(keep));
    dir.WriteLines("teil.ra4", part);
    TTyp back;
    TStatus failed = back.LoadTemplate(dir.File("teil.ra4"));
    EXPECT_TRUE(test::Failed(failed)) << keep;
    const std::string& error = failed.Reason();
    EXPECT_NE(error.find("teil.ra4"), std::string::npos) << error;
    EXPECT_NE(error.find("Zeile"), std::string::npos) << error;
    EXPECT_EQ(back.name, keep >= 2 ? t.name : std::string("unbenannt")) << keep;
  }
}

// Numbers inside the entries (bonus values, counts, choice prefixes, rule maxima, cost changes)
// go into the hero's values: one beyond the range of numbers from files refuses the template with
// the line of its entry; numbers that fit load as before.
TEST(Template, NumbersInEntriesBeyondTheRangeRefuseTheFile) {
  TTempDir dir;
  const struct {
    // The literals are split after "\xC2\xA7", the UTF-8 bytes of "§", because a hex escape would
    // otherwise swallow the digits behind it. The digit after "§" belongs to the marker:
    // "§22147483647§2" holds the number 2147483647 between two "§2". The table brackets the limit,
    // as 9999999 passes and 10000000 between the "§3" markers does not.
    const char* entry;
    bool fits;
  } bonuses[] = {
      {"MU\xC2\xA7"
       "2-9999999\xC2\xA7"
       "2",
       true},
      {"#9999999^9999999>MU|KL", true},
      {"MU\xC2\xA7"
       "22147483647\xC2\xA7"
       "2",
       false},
      {"V_X\xC2\xA7"
       "310000000\xC2\xA7"
       "3",
       false},
      {"T_A|T_B\xC2\xA7"
       "699999999999\xC2\xA7"
       "6",
       false},
      {"#2147483647>MU|KL", false},
      {"#3^-2147483648>MU|KL", false},
      {"1|99999999>MU|KL", false},
  };
  for (const auto& c : bonuses) {
    TTyp t;
    // A valid entry stands before the tested one, so the message must name the line of the
    // offending entry and not merely the first of the list.
    t.modifikatoren = {
        "KL\xC2\xA7"
        "21\xC2\xA7"
        "2",
        c.entry};
    const TStrings lines = t.TemplateLines();
    // A zero-based index into the lines; the message counts from 1, so index 55 would be reported
    // as "Zeile 56".
    const size_t at = std::find(lines.begin(), lines.end(), std::string(c.entry)) - lines.begin();
    dir.WriteLines("zahlen.ku4", lines);
    TTyp back;
    TStatus loaded = back.LoadTemplate(dir.File("zahlen.ku4"));
    EXPECT_EQ(loaded.IsOk(), c.fits) << c.entry << ": " << loaded.Reason();
    if (!c.fits) {
      EXPECT_NE(loaded.Reason().find("in Zeile " + std::to_string(at + 1) + ": die Zahl "), std::string::npos)
          << loaded.Reason();
      EXPECT_NE(loaded.Reason().find("liegt außerhalb des erlaubten Bereichs"), std::string::npos) << loaded.Reason();
    }
  }
  TTyp rules;
  // The first rule is in range and only the second is not, so every entry of the list has to be
  // checked.
  rules.sonderregeln = {"T_A<12^B", "T_B<99999999999^C"};
  EXPECT_TRUE(test::Failed(LoadBack(dir, rules)));
  TTyp costs;
  costs.vnkosten = {"V_A:-5", "V_B:2147483648"};
  EXPECT_TRUE(test::Failed(LoadBack(dir, costs)));
  // The same costs with the second number brought down to 9999999 load, which shows that the
  // negative first entry was not the cause.
  costs.vnkosten = {"V_A:-5", "V_B:9999999"};
  EXPECT_TRUE(test::Ok(LoadBack(dir, costs)));
}

TEST(Template, BadLinesFailAndNameWhatWasExpected) {
  TTempDir dir;
  TTyp t;
  FillEverything(t);
  const TStrings full = t.TemplateLines();
  struct Case {
    size_t line;  // index of the line to replace
    std::string text;
    std::string reason;
  } cases[] = {
      {0, "", "Versionsnummer"},           {0, "Version 2", "Versionsnummer"},
      {0, "103", "Versionsnummer"},        {0, "-1", "Versionsnummer"},
      {0, "2147483647", "Versionsnummer"}, {3, "drei", "Kategorie"},
      {6, "12a", "Kosten in GP"},          {8, "", "Gewichtsabzug"},
      {49, "x", "Sozialstatus-Maximum"},   {51, "-1", "Besonderer Besitz"},
      {51, "zwei", "Besonderer Besitz"},
  };
  // One line is replaced per round, starting from the intact lines. Index 51 is the first list
  // count, so no list entry stands before any replaced line and the positions hold for the filled
  // template too.
  for (const auto& c : cases) {
    TStrings lines = full;
    lines[c.line] = c.text;
    dir.WriteLines("fehler.ra4", lines);
    TTyp back;
    TStatus failed = back.LoadTemplate(dir.File("fehler.ra4"));
    EXPECT_TRUE(test::Failed(failed)) << c.line;
    const std::string& error = failed.Reason();
    EXPECT_NE(error.find("Zeile " + std::to_string(c.line + 1)), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // A flag line that is not "1" reads as false; it never fails.
  TStrings lines = full;
  lines[4] = "ja";
  dir.WriteLines("flag.ra4", lines);
  TTyp flagged;
  EXPECT_TRUE(test::Ok(flagged.LoadTemplate(dir.File("flag.ra4"))));
  EXPECT_FALSE(flagged.zeitintensiv);
}

TEST(Template, ArrayCountExceedingTheFileFails) {
  TTempDir dir;
  TTyp fresh;
  TStrings lines = fresh.TemplateLines();
  // The last array before the end: "sonstigezauber" at line 67 of an empty template.
  ASSERT_EQ(lines[66], "0");
  lines[66] = "3";
  // Keeps indices 0 to 66, the count being last. Two entries follow where three are announced, and
  // the error must point to the count line, 67, not to the end of the file.
  lines.resize(67);
  lines.push_back("Z_A");
  lines.push_back("Z_B");
  dir.WriteLines("zuviel.pr4", lines);
  TTyp back;
  TStatus failed = back.LoadTemplate(dir.File("zuviel.pr4"));
  EXPECT_TRUE(test::Failed(failed));
  const std::string& error = failed.Reason();
  EXPECT_NE(error.find("Zeile 67"), std::string::npos) << error;
  // A huge count does not try to reserve room for itself.
  lines = fresh.TemplateLines();
  lines[51] = "2000000000";
  dir.WriteLines("riesig.pr4", lines);
  EXPECT_TRUE(test::Failed(back.LoadTemplate(dir.File("riesig.pr4"))));
}

TEST(Template, MissingFileAndFailedSaveKeepTheOldFile) {
  TTempDir dir;
  TTyp t;
  TStatus failed = t.LoadTemplate(dir.File("fehlt.ra4"));
  EXPECT_TRUE(test::Failed(failed));
  EXPECT_NE(failed.Reason().find("fehlt.ra4"), std::string::npos);

  FillEverything(t);
  std::string path = dir.File("alt.ra4");
  ASSERT_TRUE(test::Ok(t.SaveTemplate(path)));
  std::string before = Bytes(path);
  // A fresh template differs from the filled one on disk, so the byte comparison would reveal even
  // a partly written file.
  TTyp other;
  InjectSaveFailureForTests(true);
  EXPECT_TRUE(test::Failed(other.SaveTemplate(path)));
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(test::Failed(other.SaveTemplate(dir.File("kein/ordner.ra4"))));
}

TEST(Template, LineBreaksInsideAValueCannotShiftTheFile) {
  TTempDir dir;
  TTyp t;
  t.name = "Zwei\r\nZeilen";
  t.besitz = {"a\nb"};
  ASSERT_TRUE(test::Ok(t.SaveTemplate(dir.File("umbruch.ra4"))));
  TTyp back;
  ASSERT_TRUE(test::Ok(back.LoadTemplate(dir.File("umbruch.ra4"))));
  // Carriage return and line feed each become one space, hence two spaces here and one in "a b".
  // Written as they are, they would add lines and move every later field.
  EXPECT_EQ(back.name, "Zwei  Zeilen");
  EXPECT_EQ(back.besitz, TStrings{"a b"});
}

#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/held.h"
#include "rules/modprox.h"
#include "wizard/rkpindex.h"

namespace {

// Every code a sample template names is one the sample catalog knows, so that each rule the
// templates exercise has content to act on.
std::vector<std::string> UnknownCodes(const TTyp& t) {
  std::vector<std::string> unknown;
  const twertecontainer& c = Catalog();
  // A code counts as known if any one of the catalog's searches or the table of values finds it;
  // which kind it is does not matter here.
  auto known = [&](const std::string& code) {
    return c.FindTalent(code) || c.FindVN(code) || c.FindSF(code) || c.FindSpell(code) || c.FindManeuver(code) ||
           WertIndexOf(code) >= 0;
  };
  auto entry = [&](const std::string& text) {
    // Reduces an entry to its single codes: "#3^2>T_KLET|T_SCHW" loses everything up to the first
    // ">" and is then split into T_KLET and T_SCHW. The prefix has to go first, since a choice
    // such as "1|5>MU|KL" has a "|" in it as well.
    std::string rest = text;
    if (StartsWith(rest, "!")) rest.erase(0, 1);
    if (Contains(rest, ">")) rest = rest.substr(rest.find('>') + 1);
    for (const auto& alternative : Split(rest, '|')) {
      for (const auto& element : Split(alternative, '&')) {
        Tbonus b = ParseBonus(element);
        std::string code = b.code;
        // Marker parts of the whole entry stand behind the last element.
        for (const char* m : {"§4", "§6"}) CutBetween(code, m);
        // A bracketed text such as "[L_V*]" is not a single code, so a lookup would report it
        // wrongly.
        if (StartsWith(code, "[")) continue;
        if (!known(code)) unknown.push_back(code + " in " + text);
        if (!b.repr.empty() && TableName(Tables().repr, b.repr).empty()) unknown.push_back(b.repr + " in " + text);
        // A detail that has the form of a code names an item or a table row; free texts stay.
        for (const std::string* detail : {&b.detail1, &b.detail2}) {
          const std::string& d = *detail;
          bool ok = true;
          // The prefixes are tested before the general "_" case: "P_MAG" or "RU_LEDE" also contain
          // an underscore and would otherwise be looked up as items instead of table rows.
          if (StartsWith(d, "WF"))
            ok = WeaponIndex(d) >= 0;
          else if (StartsWith(d, "P_"))
            ok = !TableName(Tables().repr, d).empty();
          else if (StartsWith(d, "TR"))
            ok = !TableName(Tables().traditionen, d).empty();
          else if (StartsWith(d, "RU"))
            ok = !TableName(Tables().ruestungen, d).empty();
          else if (StartsWith(d, "M_")) {
            ok = std::any_of(Tables().merkmale.begin(), Tables().merkmale.end(),
                             [&](const TMerkmal& m) { return m.code == d; });
          } else if (Contains(d, "_")) {
            ok = known(d);
          }
          if (!ok) unknown.push_back(d + " in " + text);
        }
      }
    }
  };
  // Texts that are not in this form, such as possessions, special rules and cost changes, are not
  // checked here, nor are the prerequisites.
  for (const TStrings* list :
       {&t.modifikatoren, &t.autovn, &t.autosf, &t.hauszauber, &t.sonstigezauber, &t.sfverbilligt})
    for (const auto& e : *list) entry(e);
  for (const std::string* text :
       {&t.muttersprache, &t.muttersprache2, &t.zweitsprache, &t.empfohlen, &t.ungeeignet, &t.wegfallend})
    if (!text->empty()) entry(*text);
  if (!t.tradition.empty() && TableName(Tables().traditionen, t.tradition).empty()) unknown.push_back(t.tradition);
  for (const auto& mark : Split(t.marken, ','))
    if (TableName(Tables().marken, mark).empty()) unknown.push_back(mark);
  return unknown;
}

}  // namespace

TEST(SampleTemplates, NameOnlyCodesOfTheSampleCatalog) {
  // The start directory and the catalog are shared by the whole run. Both must be set before the
  // first template is checked, because UnknownCodes and DescribeBonus read the catalog.
  RunWide().StartDir = test::SampleDir() + "/";
  ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
  int count = 0;
  for (const auto& [folder, ext] : {std::pair{"rassen", "ra4"}, {"kulturen", "ku4"}, {"professionen", "pr4"}}) {
    for (const auto& rel : CollectTemplateFiles(RunWide().StartDir, folder, ext)) {
      TTyp t;
      ASSERT_TRUE(test::Ok(t.LoadTemplate(TemplatePath(RunWide().StartDir, rel))));
      // Compared with an empty list rather than tested for emptiness, so that a failure prints the
      // unknown codes and their entries.
      EXPECT_EQ(UnknownCodes(t), std::vector<std::string>{}) << rel;
      // Every entry describes itself without failing on the real names.
      for (const auto& e : t.modifikatoren) EXPECT_FALSE(DescribeBonus(Catalog(), e, true).empty()) << e;
      ++count;
    }
  }
  // Without a lower bound, an empty or misplaced sample folder would let the loops run zero times
  // and the test pass.
  EXPECT_GE(count, 20);
  // Undoes the shared state, so that later tests do not depend on the sample catalog being loaded.
  ReleaseCatalog(Catalog());
  RunWide().StartDir.clear();
}
