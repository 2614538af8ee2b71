// A start outside any data set: the program makes the user's own start directory from the
// installed sample data, shows the main menu there and writes only there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/startup.h"
#include "base/runwide.h"
#include "base/startdir.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

// Maps each regular file's path below the root to its bytes. Two trees compare equal only if they
// hold the same files with the same content; empty folders do not count.
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) {
      // The subscript creates the entry that the read then fills. An unreadable file fails the
      // test instead of passing as an empty one.
      EXPECT_TRUE(ReadFileBytes(e.path().string(), files[fs::relative(e.path(), root).string()])) << e.path();
    }
  }
  return files;
}

TEST(UserStartDirectory, FirstStartShowsTheMainMenuAndLeavesTheInstalledDataUnchanged) {
  test::TTempDir tmp;
  TStartDirSetting setting;
  // No program file is made here; the path only serves to find the sample data that belongs to it.
  setting.executable = tmp.File("prefix/bin/ormel");
  setting.workingDir = tmp.File("leer");
  setting.dataHome = tmp.File("xdg");
  fs::create_directories(setting.workingDir);
  const std::string sample = InstalledSampleDir(setting.executable);
  fs::create_directories(sample);
  test::CopyTree(test::SampleDir(), sample);
  // Taken before the start directory is chosen, so that any later write to the installed data
  // shows in the comparison at the end.
  const auto installed = Tree(sample);

  std::vector<std::string> errors;
  // The sink refers to the local errors, so it is removed before the test ends. If an ASSERT
  // returns earlier, the guard around the test puts the former sink back.
  TGuiDialogs::SetErrorSink([&](const std::string& e) { errors.push_back(e); });
  TResult<std::string> chosen = ChooseStartDir(setting);
  ASSERT_TRUE(chosen) << chosen.Reason();
  const std::string user = tmp.File("xdg/ormel");
  EXPECT_EQ(chosen.Value(), user);
  {
    // The windows live in this block only, so the folders are examined after they have been shut
    // down and destroyed.
    TApplicationWindows windows;
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, chosen.Value(), windows)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(RunWide().StartDir, user + "/");
    windows.menu->show();
    EXPECT_TRUE(windows.menu->isVisible());
    EXPECT_EQ(windows.menu->windowTitle(), "QRX Ormel");
    // A hero saved by the run goes to the user's folder.
    theld hero{Catalog()};
    hero.name = "Neuer Held";
    // The path is given with a backslash and without the start directory; DataPath must turn it
    // into helden/Neuer Held.he4 in the user's folder, as checked below.
    TStatus saved = SaveHero(hero, DataPath("helden\\Neuer Held.he4"));
    ASSERT_TRUE(saved) << saved.Reason();
    windows.menu->close();
    TStatus ended = ShutDown(windows);
    ASSERT_TRUE(ended) << ended.Reason();
  }
  TGuiDialogs::SetErrorSink(nullptr);
  EXPECT_TRUE(fs::is_regular_file(user + "/helden/Neuer Held.he4"));
  EXPECT_TRUE(fs::is_regular_file(user + "/ormel4.ini"));
  EXPECT_TRUE(fs::is_empty(setting.workingDir));
  EXPECT_EQ(Tree(sample), installed);
}

}  // namespace
}  // namespace ormel
