#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "catalog/catalogload.h"
#include "catalog/minicatalog.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/textfile.h"
#include "catalog/vn.h"
#include "cli/cmd_hero.h"
#include "rules/hero.h"
#include "rules/herofile.h"
#include "rules/template.h"
#include "rules/vnprox.h"
#include "shell/basetypes.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;

namespace {

struct TRun {
  int code;
  std::string out, err;
};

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
    std::string fatal;
    const char* argv[] = {"ormel-cli"};
    ASSERT_TRUE(LoadCatalog(1, argv, fatal)) << fatal;
  }
  void TearDown() override {
    ReleaseCatalog();
    RunWide().StartDir.clear();
  }
  std::string SaveSampleHero(const std::string& file) {
    theld h;
    h.ResetAttributes();
    h.name = "Answin Kettenbrecher";
    TTalent* t = h.FindTalent("T_SWIM");
    t->active = true;
    t->value.base = t->value.current = 4;
    TVN voz;
    voz.CopyFrom(*Catalog().FindVN("V_VOZ"));
    AcquireVN(h, voz);
    h.ComputeDerived();
    std::string path = dir.File(file);
    EXPECT_TRUE(SaveHero(h, path));
    return path;
  }
};

std::string Bytes(const std::string& path) {
  std::string b;
  ReadFileBytes(path, b);
  return b;
}

}  // namespace

TEST_F(CliFixture, ShowPrintsTheHeroAsJson) {
  std::string path = SaveSampleHero("held.he4");
  TRun r = Call(cli::CmdShow, {path});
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
  EXPECT_TRUE(found);
  ASSERT_EQ(j["vn"].size(), 1u);
  EXPECT_EQ(j["vn"][0]["id"], "V_VOZ");
  EXPECT_FALSE(j["vn"][0]["text"].get<std::string>().empty());

  // A truncated file: exit 1, the reason on standard error, the JSON shows what was read.
  TStrings lines;
  ReadLines(path, lines);
  lines.resize(lines.size() - 10);
  dir.WriteLines("kurz.he4", lines);
  TRun bad = Call(cli::CmdShow, {dir.File("kurz.he4")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("kurz.he4 in Zeile"), std::string::npos) << bad.err;
  EXPECT_EQ(nlohmann::json::parse(bad.out)["name"], "Answin Kettenbrecher");
  EXPECT_EQ(Call(cli::CmdShow, {}).code, 2);
}

TEST_F(CliFixture, ResaveUpgradesAndRefusesIncompleteFiles) {
  std::string path = SaveSampleHero("held.he4");
  TRun same = Call(cli::CmdResave, {path, dir.File("neu.he4")});
  ASSERT_EQ(same.code, 0) << same.err;
  EXPECT_EQ(Bytes(dir.File("neu.he4")), Bytes(path));

  // A version-1.01 template comes out as 102 with an empty starting capital.
  TTyp t;
  t.name = "Altvorlage";
  t.tradition = "TRMAG";
  TStrings lines = t.TemplateLines();
  lines[0] = "1.01";
  lines.pop_back();
  dir.WriteLines("alt.ku4", lines);
  TRun up = Call(cli::CmdResave, {dir.File("alt.ku4"), dir.File("neu.ku4")});
  ASSERT_EQ(up.code, 0) << up.err;
  TStrings written;
  ReadLines(dir.File("neu.ku4"), written);
  ASSERT_EQ(written.size(), 70u);
  EXPECT_EQ(written[0], "102");
  EXPECT_EQ(written[68], "TRMAG");

  // Incomplete input: nothing is written, an existing output stays.
  dir.WriteLines("kurz.pr4", {"102", "Name"});
  dir.WriteBytes("bleibt.pr4", "alt");
  TRun refused = Call(cli::CmdResave, {dir.File("kurz.pr4"), dir.File("bleibt.pr4")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("kurz.pr4"), std::string::npos);
  EXPECT_EQ(Bytes(dir.File("bleibt.pr4")), "alt");
  dir.WriteLines("kurz.he4", {"102"});
  EXPECT_EQ(Call(cli::CmdResave, {dir.File("kurz.he4"), dir.File("x.he4")}).code, 1);
  EXPECT_FALSE(Bytes(dir.File("x.he4")).size());
  EXPECT_EQ(Call(cli::CmdResave, {dir.File("a.txt"), dir.File("b.txt")}).code, 1);
}

TEST_F(CliFixture, IndexAndBonus) {
  TTyp race;
  race.name = "Mittelländer";
  dir.WriteBytes("rassen/Mensch/.keep", "");
  ASSERT_TRUE(race.SaveTemplate(dir.File("rassen/Mensch/mittel.ra4")));
  TRun r = Call(cli::CmdIndex, {});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Der Index wurde erzeugt\n");
  TStrings lines;
  ASSERT_TRUE(ReadLines(dir.File("daten/rkpindex.dat"), lines));
  EXPECT_EQ(lines, TStrings{"r$0$Mittelländer$$rassen\\Mensch\\mittel.ra4$0$0$0$0"});

  TRun b = Call(cli::CmdBonus, {"#3^2>T_RAUF|T_RING", "L_GARE§8"});
  ASSERT_EQ(b.code, 0);
  EXPECT_EQ(b.out, "3 Punkte (je max. 2) verteilen auf: Raufen oder Ringen\nGarethi (L)\n");
  TRun p = Call(cli::CmdBonus, {"--prefix", "T_RAUF§22§2"});
  EXPECT_EQ(p.out, "TAW Raufen +2\n");
  EXPECT_EQ(Call(cli::CmdBonus, {}).code, 2);
}
