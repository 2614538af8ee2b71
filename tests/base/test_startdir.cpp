// The choice of the start directory and the making of the user's own one from the installed sample
// data, on temporary folders with explicit environment values (never the real home folder).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/safefile.h"
#include "base/startdir.h"
#include "base/textfile.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

// Every file under `root` with its bytes, by relative path; folders as "name/" without bytes.
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(e.path(), root).string();
    if (e.is_directory()) {
      files[rel + "/"];
    } else {
      EXPECT_TRUE(ReadFileBytes(e.path().string(), files[rel])) << e.path();
    }
  }
  return files;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

fs::perms Mode(const std::string& path) { return fs::status(path).permissions(); }
bool OwnerWritable(const std::string& path) { return (Mode(path) & fs::perms::owner_write) != fs::perms::none; }

// An installation in a temporary prefix with a small sample start directory, read-only as a
// package installs it, a working folder without "daten" and a data home of its own.
class StartDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setting.executable = tmp.File("prefix/bin/ormel");
    sample = InstalledSampleDir(setting.executable);
    setting.workingDir = tmp.File("irgendwo");
    setting.dataHome = tmp.File("xdg");
    setting.home = tmp.File("heim");
    fs::create_directories(setting.workingDir);
    tmp.WriteBytes("prefix/bin/ormel", "");
    Write("daten/talente.dat", "1\\T_A\\Athletik");
    Write("daten/schemata/hell.csf", "x");
    Write("helden/Alrik.he4", "Held");
    Write("vorlagen/Standard.rtf", "{\\rtf1 !name!}");
    original = Tree(sample);
    // Read-only as installed: files r--r--r--, folders r-xr-xr-x.
    for (const auto& e : fs::recursive_directory_iterator(sample))
      fs::permissions(e.path(), e.is_directory() ? fs::perms(0555) : fs::perms(0444));
  }
  void TearDown() override {
    // Writable again, so that the temporary folder can be removed.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(sample, ec)) fs::permissions(e.path(), fs::perms(0755), ec);
  }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(sample + "/" + relative).parent_path());
    tmp.WriteBytes(fs::relative(sample + "/" + relative, tmp.path()).string(), bytes);
  }
  std::string User() const { return tmp.File("xdg/ormel"); }

  test::TTempDir tmp;
  TStartDirSetting setting;
  std::string sample;
  std::map<std::string, std::string> original;
};

TEST_F(StartDirTest, AWorkingDirectoryWithDatenIsKeptAndNothingIsCreated) {
  for (const char* name : {"daten", "Daten"}) {
    SCOPED_TRACE(name);
    const std::string work = tmp.File(std::string("eigene-") + name);
    fs::create_directories(work + "/" + name);
    setting.workingDir = work;
    TResult<std::string> dir = ChooseStartDir(setting);
    ASSERT_TRUE(dir) << dir.Reason();
    EXPECT_EQ(dir.Value(), work);
    EXPECT_FALSE(fs::exists(setting.dataHome));
  }
}

TEST_F(StartDirTest, TheFirstStartElsewhereCopiesTheSampleIntoTheDataHomeAsUserWritableFiles) {
  TResult<std::string> dir = ChooseStartDir(setting);
  ASSERT_TRUE(dir) << dir.Reason();
  EXPECT_EQ(dir.Value(), User());
  EXPECT_EQ(Tree(User()), original);
  for (const auto& e : fs::recursive_directory_iterator(User())) {
    EXPECT_TRUE(OwnerWritable(e.path().string())) << e.path();
    if (e.is_directory()) {
      EXPECT_NE(Mode(e.path().string()) & fs::perms::owner_exec, fs::perms::none) << e.path();
    }
  }
  // Nothing is left beside it, and the installed copy is as it was, still read-only.
  EXPECT_EQ(Tree(tmp.File("xdg")).size(), original.size() + 1);
  EXPECT_EQ(Tree(sample), original);
  EXPECT_EQ(Mode(sample + "/daten/talente.dat"), fs::perms(0444));
  // The working folder stays empty.
  EXPECT_TRUE(fs::is_empty(setting.workingDir));
}

TEST_F(StartDirTest, LaterStartsUseTheUsersFolderAsItIsAndTheSampleStaysUnchanged) {
  ASSERT_TRUE(ChooseStartDir(setting));
  // The user works: a hero changed, one saved anew, a sample file removed.
  ASSERT_TRUE(WriteFile(User() + "/helden/Alrik.he4", "geändert"));
  ASSERT_TRUE(WriteFile(User() + "/helden/Neu.he4", "neu"));
  fs::remove(User() + "/vorlagen/Standard.rtf");
  TResult<std::string> again = ChooseStartDir(setting);
  ASSERT_TRUE(again) << again.Reason();
  EXPECT_EQ(again.Value(), User());
  std::map<std::string, std::string> expected = original;
  expected["helden/Alrik.he4"] = "geändert";
  expected["helden/Neu.he4"] = "neu";
  expected.erase("vorlagen/Standard.rtf");
  EXPECT_EQ(Tree(User()), expected);
  EXPECT_EQ(Tree(sample), original);
}

TEST_F(StartDirTest, AnExistingFolderWithoutDatenGetsWhatItLacksAndKeepsItsOwnFiles) {
  tmp.WriteBytes("xdg/ormel/ormel4.ini", "[Ormel]");
  fs::create_directories(User() + "/helden");
  ASSERT_TRUE(WriteFile(User() + "/helden/Alrik.he4", "mein eigener"));
  ASSERT_TRUE(ChooseStartDir(setting));
  std::map<std::string, std::string> expected = original;
  expected["ormel4.ini"] = "[Ormel]";
  expected["helden/Alrik.he4"] = "mein eigener";
  EXPECT_EQ(Tree(User()), expected);
  EXPECT_TRUE(OwnerWritable(User() + "/daten/talente.dat"));
}

TEST(UserStartDir, FollowsXdgDataHomeThenHome) {
  struct TCase {
    std::string dataHome, home, expected;
  };
  const TCase cases[] = {
      {"/daten/heim", "/home/alrik", "/daten/heim/ormel"},
      {"/daten/heim/", "/home/alrik", "/daten/heim/ormel"},
      {"", "/home/alrik", "/home/alrik/.local/share/ormel"},
      {"relativ/heim", "/home/alrik", "/home/alrik/.local/share/ormel"},  // only absolute paths count
      {"", "/home/alrik/", "/home/alrik/.local/share/ormel"},
  };
  for (const TCase& c : cases) {
    TStartDirSetting s;
    s.dataHome = c.dataHome;
    s.home = c.home;
    TResult<std::string> dir = UserStartDir(s);
    ASSERT_TRUE(dir) << c.dataHome << " " << c.home;
    EXPECT_EQ(dir.Value(), c.expected) << c.dataHome << " " << c.home;
  }
  TStartDirSetting none;
  none.dataHome = "relativ";
  none.home = "auch/relativ";
  TResult<std::string> dir = UserStartDir(none);
  ASSERT_FALSE(dir);
  EXPECT_EQ(
      dir.Reason(),
      "Das eigene Startverzeichnis lässt sich nicht bestimmen: weder XDG_DATA_HOME noch HOME nennen einen Ordner.");
}

TEST_F(StartDirTest, WithoutAHomeNothingIsCreatedAnywhere) {
  setting.dataHome.clear();
  setting.home.clear();
  TResult<std::string> dir = ChooseStartDir(setting);
  ASSERT_FALSE(dir);
  EXPECT_NE(dir.Reason().find("XDG_DATA_HOME"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(setting.workingDir));
}

TEST_F(StartDirTest, FailuresSayWhatIsMissingInGermanAndLeaveNoHalfCopy) {
  // No sample data beside the program.
  setting.executable = tmp.File("anderswo/bin/ormel");
  TResult<std::string> dir = ChooseStartDir(setting);
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.Reason(), "Die Beispieldaten von Ormel wurden nicht gefunden (gesucht in \"" +
                              InstalledSampleDir(setting.executable) +
                              "\"). Ohne sie lässt sich das eigene Startverzeichnis \"" + User() +
                              "\" nicht anlegen; bitte Ormel neu installieren oder das Programm in einem Ordner "
                              "starten, der den Ordner \"daten\" enthält.");
  EXPECT_FALSE(fs::exists(setting.dataHome));

  // A file where the data home should be a folder.
  setting.executable = tmp.File("prefix/bin/ormel");
  ASSERT_TRUE(WriteFile(setting.dataHome, "keine Ordner"));
  dir = ChooseStartDir(setting);
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.Reason(), "Das eigene Startverzeichnis \"" + User() +
                              "\" konnte nicht angelegt werden: Ein Teil des Pfades ist kein Ordner.");

  // A file under the name of the start directory itself.
  fs::remove(setting.dataHome);
  fs::create_directories(setting.dataHome);
  ASSERT_TRUE(WriteFile(User(), "auch kein Ordner"));
  dir = ChooseStartDir(setting);
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.Reason(), "Das eigene Startverzeichnis \"" + User() +
                              "\" konnte nicht angelegt werden: Unter diesem Namen steht schon eine Datei.");
  EXPECT_EQ(Tree(setting.dataHome).size(), 1u);
  EXPECT_EQ(Tree(sample), original);
}

TEST_F(StartDirTest, AFailedCopyRemovesItsFreshFolder) {
  // An unreadable entry in the sample (a folder link that leads nowhere is followed and fails).
  fs::permissions(sample, fs::perms(0755));
  fs::create_directory_symlink(tmp.File("gibt-es-nicht"), sample + "/kaputt");
  TResult<std::string> dir = ChooseStartDir(setting);
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.Reason().rfind("Die Beispieldaten konnten nicht nach \"" + User() + "\" kopiert werden (", 0), 0u)
      << dir.Reason();
  EXPECT_TRUE(fs::is_empty(setting.dataHome));
}

// A copy into an existing folder broken off after writing (a full disk) leaves neither half a file
// nor a temporary one, so that the next start copies the file again instead of keeping a torso.
TEST_F(StartDirTest, ABrokenOffCopyLeavesNoHalfFileAndTheNextStartCopiesIt) {
  tmp.WriteBytes("xdg/ormel/ormel4.ini", "[Ormel]");
  InjectSafeSaveFailureForTests(true);
  TResult<std::string> dir = ChooseStartDir(setting);
  InjectSafeSaveFailureForTests(false);
  ASSERT_FALSE(dir);
  EXPECT_EQ(
      dir.Reason().rfind("Die Beispieldaten konnten nicht nach \"" + User() + "\" kopiert werden: Die Datei \"", 0), 0u)
      << dir.Reason();
  EXPECT_NE(dir.Reason().find("konnte nicht geschrieben werden: Schreibfehler."), std::string::npos) << dir.Reason();
  // Only what was there and the folders made on the way: no file of the sample, no temporary file.
  for (const auto& [name, bytes] : Tree(User())) EXPECT_TRUE(name == "ormel4.ini" || name.back() == '/') << name;
  ASSERT_TRUE(ChooseStartDir(setting));
  std::map<std::string, std::string> expected = original;
  expected["ormel4.ini"] = "[Ormel]";
  EXPECT_EQ(Tree(User()), expected);
}

// The build tree is laid out as an installation: its programs find the source tree's sample data.
TEST(InstalledSampleDir, OfTheBuildTreeHoldsTheSampleStartDirectory) {
  const std::string found = InstalledSampleDir(std::string(ORMEL_BUILD_BIN_DIR) + "/ormel");
  EXPECT_TRUE(HoldsDataFolder(found)) << found;
  EXPECT_EQ(fs::canonical(found), fs::canonical(test::SampleDir()));
}

}  // namespace
}  // namespace ormel
