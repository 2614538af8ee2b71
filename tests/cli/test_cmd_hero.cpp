/*
 * Checks the commands that show and resave heroes and templates, build the template index and put
 * bonus texts into words. Most tests call the command functions directly and compare exit code,
 * streams and written files; the last one starts the real program through a pipe. The commands
 * work on the process-wide catalog and start directory, so a fixture loads the catalog before a
 * test and releases it afterwards. One fixture uses a small catalog in a temporary folder, the
 * other the sample data, which is read in place while results go to temporary folders.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/minicatalog.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "cli/cmd_hero.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/typ.h"
#include "rules/vnprox.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;

namespace {

struct TRun {
  int code;
  std::string out, err;
};

// The commands share one signature, so a function pointer is enough to run them with string
// streams in place of the real ones. The catalog is not loaded here: the fixture must have done
// that before the call.
TRun Call(int (*cmd)(const std::vector<std::string>&, std::ostream&, std::ostream&), std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = cmd(args, out, err);
  return {code, out.str(), err.str()};
}

// A start directory with the small catalog, loaded.
struct CliFixture : ::testing::Test {
  TTempDir dir;
  void SetUp() override {
    test::WriteCatalog(dir, test::MiniCatalog());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
  }
  // The catalog and StartDir outlive the test object, while the temporary folder is removed with
  // it. Without this step the next test would start with a path to a folder that is gone.
  void TearDown() override {
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  // Builds a hero, saves it under the test folder and returns the full path. ResetAttributes comes
  // first, so that the later changes are not overwritten, and ComputeDerived last, so that the
  // file holds values that fit them. The catalog in use must contain T_SWIM and V_VOZ, because
  // both lookups are dereferenced without a check.
  std::string SaveSampleHero(const std::string& file) {
    theld h{Catalog()};
    h.ResetAttributes();
    h.name = "Answin Kettenbrecher";
    TTalent* t = h.FindTalent("T_SWIM");
    t->active = true;
    t->value.base = t->value.current = 4;
    TVN voz;
    // The entry is copied into a local object, and that copy is what the hero acquires; the shared
    // catalog entry stays out of the change.
    voz.CopyFrom(*Catalog().FindVN("V_VOZ"));
    AcquireVN(h, voz);
    h.ComputeDerived();
    std::string path = dir.File(file);
    EXPECT_TRUE(test::Ok(SaveHero(h, path)));
    return path;
  }
};

// The bytes of a file; a file that was not written reads as empty.
std::string Bytes(const std::string& path) {
  std::string b;
  // The status is dropped on purpose. Two unreadable files would compare as equal, so tests that
  // compare two files assert exit code 0 first.
  ReadFileBytes(path, b).Ignore();
  return b;
}

}  // namespace

TEST_F(CliFixture, ShowPrintsTheHeroAsJson) {
  std::string path = SaveSampleHero("held.he4");
  TRun r = Call(cli::RunShow, {path});
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["version"], 102);
  EXPECT_EQ(j["name"], "Answin Kettenbrecher");
  ASSERT_EQ(j["werte"].size(), 19u);
  EXPECT_EQ(j["werte"]["MU"]["base"], 8);
  EXPECT_EQ(j["werte"]["LEP"]["base"], 12);
  EXPECT_EQ(j["werte"]["GS"].size(), 10u);
  EXPECT_EQ(j["zauberart"], "Z");
  EXPECT_EQ(j["stufe"], 1);
  EXPECT_EQ(j["namensRegion"], "NM_GARE");
  EXPECT_EQ(j["bogenVorlage"], "Standard.rtf");
  bool found = false;
  for (const auto& t : j["talente"]) {
    if (t["id"] == "T_SWIM") {
      found = true;
      EXPECT_EQ(t["current"], 4);
      EXPECT_EQ(t["active"], true);
      EXPECT_GE(t["raiseCost"].get<int>(), 1);
    }
  }
  // The loop looks for the talent by id, not by position. Without this flag a list lacking T_SWIM
  // would pass, since none of the checks inside the loop would run.
  EXPECT_TRUE(found);
  ASSERT_EQ(j["vn"].size(), 1u);
  EXPECT_EQ(j["vn"][0]["id"], "V_VOZ");
  EXPECT_FALSE(j["vn"][0]["text"].get<std::string>().empty());

  // A truncated file: exit 1, the reason on standard error, nothing on standard output (half a
  // file would pass for a hero).
  TStrings lines;
  EXPECT_TRUE(test::Ok(ReadLines(path, lines)));
  // The subtraction is unsigned, so the saved hero must have at least ten lines; with fewer, the
  // new size would wrap to a huge number.
  lines.resize(lines.size() - 10);
  dir.WriteLines("kurz.he4", lines);
  TRun bad = Call(cli::RunShow, {dir.File("kurz.he4")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("kurz.he4 in Zeile"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(Call(cli::RunShow, {}).code, 2);
}

TEST_F(CliFixture, ResaveUpgradesAndRefusesIncompleteFiles) {
  std::string path = SaveSampleHero("held.he4");
  TRun same = Call(cli::RunResave, {path, dir.File("neu.he4")});
  ASSERT_EQ(same.code, 0) << same.err;
  // A hero already in the current format must come through loading and saving without a changed
  // byte.
  EXPECT_EQ(Bytes(dir.File("neu.he4")), Bytes(path));

  // A version-1.01 template comes out as 102 with an empty starting capital.
  TTyp t;
  t.name = "Altvorlage";
  t.tradition = "TRMAG";
  TStrings lines = t.TemplateLines();
  // Turns the current template into an old one by hand: the version line is replaced and the last
  // line dropped. The result must have 70 lines again, with the tradition at index 68 and the
  // added capital at index 69.
  lines[0] = "1.01";
  lines.pop_back();
  dir.WriteLines("alt.ku4", lines);
  TRun up = Call(cli::RunResave, {dir.File("alt.ku4"), dir.File("neu.ku4")});
  ASSERT_EQ(up.code, 0) << up.err;
  TStrings written;
  EXPECT_TRUE(test::Ok(ReadLines(dir.File("neu.ku4"), written)));
  ASSERT_EQ(written.size(), 70u);
  EXPECT_EQ(written[0], "102");
  EXPECT_EQ(written[68], "TRMAG");

  // Incomplete input: nothing is written, an existing output stays.
  dir.WriteLines("kurz.pr4", {"102", "Name"});
  dir.WriteBytes("bleibt.pr4", "alt");
  // The target already exists with the content "alt". A command that opened it for writing before
  // the input was completely read would leave it empty, which the byte comparison below would
  // show.
  TRun refused = Call(cli::RunResave, {dir.File("kurz.pr4"), dir.File("bleibt.pr4")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("kurz.pr4"), std::string::npos);
  EXPECT_EQ(Bytes(dir.File("bleibt.pr4")), "alt");
  dir.WriteLines("kurz.he4", {"102"});
  EXPECT_EQ(Call(cli::RunResave, {dir.File("kurz.he4"), dir.File("x.he4")}).code, 1);
  EXPECT_FALSE(Bytes(dir.File("x.he4")).size());
  EXPECT_EQ(Call(cli::RunResave, {dir.File("a.txt"), dir.File("b.txt")}).code, 1);

  // A hero naming an item the catalog lacks is shown (exit 1) but not rewritten without it.
  TStrings hero;
  EXPECT_TRUE(test::Ok(ReadLines(path, hero)));
  int talents = std::stoi(hero[2]);
  // The third line holds the number of talents. It has to grow with the inserted line, or the
  // reader would take the last talent for the start of the next section and fail for another
  // reason than the unknown id.
  hero[2] = std::to_string(talents + 1);
  hero.insert(hero.begin() + 3, "T_FEHLT\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0");
  dir.WriteLines("fremd.he4", hero);
  TRun unknown = Call(cli::RunResave, {dir.File("fremd.he4"), dir.File("fremd_neu.he4")});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("T_FEHLT"), std::string::npos) << unknown.err;
  EXPECT_FALSE(FileExists(dir.File("fremd_neu.he4")));
  TRun shown = Call(cli::RunShow, {dir.File("fremd.he4")});
  EXPECT_EQ(shown.code, 1);
  EXPECT_EQ(nlohmann::json::parse(shown.out)["name"], "Answin Kettenbrecher");
}

TEST_F(CliFixture, IndexAndBonus) {
  TTyp race;
  race.name = "Mittelländer";
  dir.WriteBytes("rassen/Mensch/.keep", "");
  ASSERT_TRUE(test::Ok(race.SaveTemplate(dir.File("rassen/Mensch/mittel.ra4"))));
  TRun r = Call(cli::RunIndex, {});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Der Index wurde erzeugt\n");
  TStrings lines;
  ASSERT_TRUE(ReadLines(dir.File("daten/rkpindex.dat"), lines));
  // The whole file is compared, so the ".keep" file, which is there to create the folder, must not
  // get an entry. Paths are stored relative to the start directory and with backslashes.
  EXPECT_EQ(lines, TStrings{"r$0$Mittelländer$$rassen\\Mensch\\mittel.ra4$0$0$0$0"});

  // In the first text, 3 is the number of points, 2 the most that one target may get, and the bar
  // separates the two targets. Each argument gives one line of output.
  TRun b = Call(cli::RunBonus, {"#3^2>T_RAUF|T_RING", "L_GARE§8"});
  ASSERT_EQ(b.code, 0);
  EXPECT_EQ(b.out, "3 Punkte (je max. 2) verteilen auf: Raufen oder Ringen\nGarethi (L)\n");
  TRun p = Call(cli::RunBonus, {"--prefix", "T_RAUF§22§2"});
  EXPECT_EQ(p.out, "TAW Raufen +2\n");
  EXPECT_EQ(Call(cli::RunBonus, {}).code, 2);
}

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "base/sortkey.h"
#include "catalog/sf.h"
#include "cli/clicontext.h"
#include "wizard/rkpindex.h"
#include "wizard/wizardstate.h"

namespace {

// The command line loads the catalog as the program starts: without test mode, no template chosen,
// the starting GP budget; and a catalog that cannot be loaded says why.
TEST(CliCatalog, LoadsAsTheProgramStarts) {
  // This test runs without a fixture and changes the process-wide settings, so it keeps a copy to
  // put back at the end. The values set next differ from those of a program start on purpose: a
  // budget of 120 must become 110, test mode must go off and the chosen culture must vanish.
  // Otherwise a load that resets nothing would pass.
  const TRunWide saved = RunWide();
  RunWide().TestMode = true;
  RunWide().GPBudget = 120;
  Wizard().kultur = std::make_unique<TTyp>();
  std::ostringstream out, err;
  cli::TCliContext ctx{test::SampleDir() + "/", {}, out, err};
  std::vector<std::string> messages;
  ASSERT_TRUE(test::Ok(cli::LoadCatalogForCli(ctx, messages)));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(RunWide().TestMode);
  EXPECT_EQ(RunWide().GPBudget, 110);
  EXPECT_TRUE(Wizard().Empty());
  ReleaseCatalog(Catalog());

  TTempDir empty;
  // This context writes to the same error stream as the first. The folder is empty, so the message
  // names rituale.dat, the file whose absence is met first.
  cli::TCliContext none{empty.path() + "/", {}, out, err};
  EXPECT_FALSE(cli::RequireCatalog(none));
  EXPECT_NE(err.str().find("\"rituale.dat\" konnte nicht geöffnet werden"), std::string::npos) << err.str();
  RunWide() = saved;
}

// The sample start directory with its catalog loaded.
struct SampleFixture : ::testing::Test {
  void SetUp() override {
    RunWide().StartDir = test::SampleDir() + "/";
    test::TScriptedDialogs quiet;  // catalog messages would show here
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
    EXPECT_TRUE(quiet.Prompts().empty());
  }
  void TearDown() override {
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  // CollectTemplateFiles gives paths relative to the start directory; TemplatePath turns them into
  // paths that can be opened.
  static std::vector<std::string> Files(const std::string& folder, const std::string& ext) {
    std::vector<std::string> out;
    for (const auto& rel : CollectTemplateFiles(test::SampleDir() + "/", folder, ext))
      out.push_back(TemplatePath(test::SampleDir() + "/", rel));
    return out;
  }
};

}  // namespace

TEST_F(SampleFixture, EverySampleHeroLoadsCompletelyAndResavesByteForByte) {
  std::vector<std::string> heroes = Files("helden", "he4");
  ASSERT_GE(heroes.size(), 3u);
  TTempDir out;
  // These flags gather over the whole loop. No single hero has to show every feature, but the
  // samples together must include a gift, a ritual skill, a caster and a fighter with SF_WASP.
  bool gifts = false, rituals = false, caster = false, fighter = false;
  for (const auto& path : heroes) {
    theld h{Catalog()};
    THeroLoadInfo info;
    ASSERT_TRUE(test::Ok(LoadHero(h, path, &info)));
    // The message after << is evaluated only when the check fails, that is when skipped has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(info.skipped.empty()) << path << ": " << info.skipped.front();
    for (TDaten* d : h.talente.Items()) {
      gifts |= StartsWith(d->id, "T_V_");
      rituals |= StartsWith(d->id, "T_SF_RITK_");
    }
    // The sample heroes are sound: every ability's prerequisite is met and weapon details exist.
    for (TSF* d : h.sf.Items<TSF>()) {
      EXPECT_TRUE(d->satisfied) << path << ": " << d->id;
      if (StartsWith(d->detail1, "WF")) {
        EXPECT_GE(WeaponIndex(d->detail1), 0) << d->detail1;
      }
    }
    // They carry what finishing a hero gives: attribute maxima from the value and what the
    // templates gave (never the 99 of a hero still in creation), SO at most 21.
    for (int a = kMU; a <= kKK; ++a) {
      const TWert& w = h.werte[a];
      const int parts = w.profession + w.race + w.culture + w.modifier;
      // The smaller of two limits applies. With current 14, purchased 1, race 1 and the other
      // parts 0, the first is 1 + 21 = 22 and the second 13 * 1.5 = 19.5, cut to 19, so the
      // maximum is 19. The modifier enters both limits, in the second after the cut.
      EXPECT_EQ(w.maximum, std::min(parts + 21, static_cast<int>((w.current - w.purchased) * 1.5) + w.modifier))
          << path << ": " << kWertCodes[a];
    }
    EXPECT_LE(h.werte[kSO].maximum, 21) << path;
    caster |= h.zauberart == 'Z';
    fighter |= h.zauberart == 'N' && h.FindSF("SF_WASP") != nullptr;
    TRun r = Call(cli::RunResave, {path, out.File("neu.he4")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Bytes(out.File("neu.he4")), Bytes(path)) << path;
  }
  EXPECT_TRUE(gifts && rituals && caster && fighter);
}

TEST_F(SampleFixture, EverySampleTemplateResavesByteForByte) {
  TTempDir out;
  int count = 0;
  // The first entry names std::pair and so fixes the element type; the plain braces after it are
  // converted to that type.
  for (const auto& [folder, ext] : {std::pair{"rassen", "ra4"}, {"kulturen", "ku4"}, {"professionen", "pr4"}}) {
    for (const auto& path : Files(folder, ext)) {
      std::string to = out.File(std::string("neu.") + ext);
      TRun r = Call(cli::RunResave, {path, to});
      ASSERT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(Bytes(to), Bytes(path)) << path;
      ++count;
    }
  }
  // Guards against a search that finds no files: the loops would then check nothing and the test
  // would still pass.
  EXPECT_GE(count, 20);
}

TEST_F(SampleFixture, SampleIndexIsSortedAndReadsBackIntoTheThreeLists) {
  std::vector<std::string> skipped;
  std::vector<std::string> lines = BuildIndexLines(test::SampleDir() + "/", &skipped);
  EXPECT_TRUE(skipped.empty()) << skipped.front();
  // Kinds in the order r, k, p; each kind ascending by its key.
  auto kindRank = [](const std::string& l) { return l[0] == 'r' ? 0 : l[0] == 'k' ? 1 : 2; };
  for (size_t i = 1; i < lines.size(); ++i) {
    int a = kindRank(lines[i - 1]), b = kindRank(lines[i]);
    EXPECT_LE(a, b) << lines[i];
    // Keys are compared only between neighbours of the same kind, because the order starts afresh
    // where the kind changes.
    if (a == b) {
      EXPECT_LE(IndexSortKey(lines[i - 1]), IndexSortKey(lines[i])) << lines[i];
    }
  }
  TTempDir dir;
  TLineWriter w;
  for (const auto& l : lines) w.Add(l);
  ASSERT_TRUE(w.Save(dir.File("rkpindex.dat")));
  TRKPLists lists;
  std::vector<std::string> bad;
  ASSERT_TRUE(test::Ok(ReadIndex(dir.File("rkpindex.dat"), lists, &bad)));
  EXPECT_TRUE(bad.empty());
  // A line that is lost, or filed in two lists, would change this sum.
  EXPECT_EQ(lists.rassen.size() + lists.kulturen.size() + lists.professionen.size(), lines.size());
  auto has = [](const std::vector<TRKPInfo>& list, auto&& test) { return std::any_of(list.begin(), list.end(), test); };
  EXPECT_TRUE(has(lists.rassen, [](const TRKPInfo& e) { return e.elf && !e.halbelf; }));
  EXPECT_TRUE(has(lists.rassen, [](const TRKPInfo& e) { return e.halbelf; }));
  EXPECT_TRUE(has(lists.rassen, [](const TRKPInfo& e) { return e.zwerg; }));
  EXPECT_TRUE(has(lists.kulturen, [](const TRKPInfo& e) { return Contains(e.name, "Schelm"); }));
  EXPECT_TRUE(has(lists.professionen, [](const TRKPInfo& e) { return e.name == "Magier" && e.zauberart == 'Z'; }));
  EXPECT_TRUE(has(lists.professionen, [](const TRKPInfo& e) { return e.zauberart == 'H'; }));
  EXPECT_TRUE(has(lists.professionen, [](const TRKPInfo& e) { return e.zauberart == 'V'; }));
  EXPECT_TRUE(has(lists.professionen, [](const TRKPInfo& e) { return e.gp > 15; }));
  EXPECT_TRUE(has(lists.professionen, [](const TRKPInfo& e) { return Contains(e.name, "Schelm"); }));
  EXPECT_GE(std::count_if(lists.professionen.begin(), lists.professionen.end(),
                          [](const TRKPInfo& e) { return e.erstprofession; }),
            2);
  EXPECT_TRUE(has(lists.professionen, [](const TRKPInfo& e) { return !e.variante.empty(); }));
  // Every stored path opens as a template of its kind.
  for (const auto& e : lists.professionen) {
    // A fresh template for each entry keeps values of the one before from hiding a load that sets
    // nothing.
    TTyp t;
    EXPECT_TRUE(test::Ok(t.LoadTemplate(TemplatePath(test::SampleDir() + "/", e.datei)))) << e.datei;
    EXPECT_EQ(t.typus, kProfession);
  }
}

TEST(CliProgram, HeroCommandsRunAsAProgram) {
  std::string hero = test::SampleDir() + "/helden/Alrik_Eisenfaust.he4";
  std::string cmd =
      std::string("'") + ORMEL_CLI_PATH + "' --dir '" + test::SampleDir() + "' show '" + hero + "' 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The loop has read to the end of the output before the pipe is closed, so the program is not
  // cut off while writing. The result is a wait status, not an exit code: WEXITSTATUS has a
  // meaning only once WIFEXITED holds, hence the ASSERT.
  int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["name"], "Alrik Eisenfaust");
  EXPECT_EQ(j["manoever"].size(), 2u);
}
