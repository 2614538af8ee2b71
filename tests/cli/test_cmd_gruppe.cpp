// ormel-cli gruppe: the group page of the sample heroes, and its usage.
#include <gtest/gtest.h>

#include <sstream>

#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "cli/commands.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

struct TRun {
  int code;
  std::string out, err;
};

// Calls the command in this process and copies its exit code and both streams into a TRun. The
// catalog and StartDir are shared by the whole process, so both are reset after the call; the next
// test must not meet the tables or the folder of this one.
TRun Gruppe(const std::string& startDir, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  cli::TCliContext ctx{startDir, args, out, err};
  const int code = cli::CmdGruppe(ctx);
  ReleaseCatalog(Catalog());
  RunWide().StartDir.clear();
  return {code, out.str(), err.str()};
}

TEST(CmdGruppe, TheSampleHeroesAndABrokenFileOnOnePage) {
  test::TTempDir dir;
  test::CopyTree(test::SampleDir(), dir.File("start"));
  // This hero consists of a single line, so it cannot be read to its end. It goes into a copy of
  // the sample tree, which leaves the shared sample data as it was.
  dir.WriteBytes("start/helden/Kaputt.he4", "102\r\n");
  const std::string start = dir.File("start") + "/";
  TRun r = Gruppe(start, {dir.File("start/helden"), "--out", dir.File("web")});
  EXPECT_EQ(r.code, 1) << r.err;  // a hero file could not be read: the page is there all the same
  EXPECT_EQ(r.out, dir.File("web/index.html") + "\n");
  EXPECT_NE(r.err.find("Kaputt.he4: "), std::string::npos) << r.err;
  std::string page;
  ASSERT_TRUE(ReadFileBytes(dir.File("web/index.html"), page));
  for (const char* hero : {"Alrik_Eisenfaust.html", "Rhenaya_von_Punin.html", "Yasinde_Lichtfinger.html"}) {
    EXPECT_NE(page.find(std::string("<a href=\"") + hero + "\">"), std::string::npos) << hero;
    EXPECT_TRUE(PathExists(dir.File("web/") + hero)) << hero;
  }
  EXPECT_NE(page.find("<li><b>Kaputt.he4</b>"), std::string::npos);
}

TEST(CmdGruppe, Usage) {
  test::TTempDir dir;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"helden"},
                                             {"--out", "web"},
                                             {"helden", "--out"},
                                             {"helden", "andere", "--out", "web"},
                                             {"helden", "--out", "web", "--html"}}) {
    // The start directory is an empty folder without catalog files, yet wrong usage has to give 2
    // and the usage line. The arguments must therefore be judged before a missing catalog could
    // end the run.
    TRun r = Gruppe(dir.path() + "/", args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("ormel-cli gruppe ORDNER --out ZIELORDNER"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(PathExists(dir.File("web")));
}

}  // namespace
}  // namespace ormel
