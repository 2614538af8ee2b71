// The command line when a file cannot be written: "resave" and "index" end with exit code 1, give
// the German reason on the error stream and leave the file that was there as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "cli/cmd_hero.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;

namespace {

class CliSaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), start_.path());
    RunWide().StartDir = start_.path() + "/";
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
  }
  // Runs a command with the next save failing; the exit code, and the error stream in `err`.
  int RunFailing(int (*cmd)(const std::vector<std::string>&, std::ostream&, std::ostream&),
                 const std::vector<std::string>& args, std::string& err) {
    std::ostringstream out, errors;
    InjectSaveFailureForTests(true);
    const int code = cmd(args, out, errors);
    InjectSaveFailureForTests(false);
    err = errors.str();
    return code;
  }
  std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
  }
  TTempDir start_;
};

}  // namespace

TEST_F(CliSaveFaults, ResaveOfHeroAndTemplate) {
  const std::string old = "alter Inhalt\r\n";
  for (const std::string& in : {std::string("helden/Alrik_Eisenfaust.he4"), std::string("rassen/Zwerg/Zwerg.ra4")}) {
    const std::string target = start_.File("ziel" + in.substr(in.rfind('.')));
    start_.WriteBytes(target.substr(start_.path().size() + 1), old);
    std::string err;
    EXPECT_EQ(RunFailing(cli::RunResave, {start_.File(in), target}, err), 1) << in;
    EXPECT_NE(err.find("konnte nicht geschrieben werden"), std::string::npos) << err;
    EXPECT_EQ(Bytes(target), old) << in;
  }
}

TEST_F(CliSaveFaults, IndexBuild) {
  const std::string old = "r$0$Alt$$rassen\\alt.ra4$0$0$0$0\r\n";
  start_.WriteBytes("daten/rkpindex.dat", old);
  std::string err;
  EXPECT_EQ(RunFailing(cli::RunIndex, {}, err), 1);
  EXPECT_NE(err.find("rkpindex.dat"), std::string::npos) << err;
  EXPECT_NE(err.find("konnte nicht geschrieben werden"), std::string::npos) << err;
  EXPECT_EQ(Bytes(start_.File("daten/rkpindex.dat")), old);
}
