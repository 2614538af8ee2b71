/*
 * Checks how the settings in "ormel4.ini" are read into the program-wide RunWide() values and
 * written back. Each Configuration test makes its own temporary directory and points
 * RunWide().StartDir at it before the first load or save, because both find the file through that
 * path. LoadConfiguration replaces the values in RunWide() and SaveConfiguration writes them out.
 * The last test covers small helpers that need no file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/inifile.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;

TEST(Configuration, FirstRunUsesDefaultsAndWritesFiveKeys) {
  test::TTempDir dir;
  RunWide().StartDir = MakeStartDir(dir.path());
  ASSERT_TRUE(test::Ok(LoadConfiguration()));
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  EXPECT_EQ(RunWide().ViewerProgram, "");
  EXPECT_EQ(RunWide().MaxNachteilGP, 50);
  EXPECT_EQ(RunWide().MaxSchlechteEigenschaftenGP, 30);
  EXPECT_EQ(RunWide().ProzentEigenschaftenGP, 91);
  ASSERT_TRUE(test::Ok(SaveConfiguration()));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("ormel4.ini"), bytes));
  // The whole file is compared byte for byte, so the order of sections and keys, the CRLF line
  // ends and the empty "Programm=" line are all fixed.
  EXPECT_EQ(bytes,
            "[Schema]\r\nName=hell.csf\r\n[Anzeige]\r\nProgramm=\r\n[Werte]\r\nMaxNachteilGP=50\r\n"
            "MaxSchlechteEigenschaftenGP=30\r\nProzentEigenschaftenGP=91\r\n");
}

TEST(Configuration, GarbledValuesFallBackAndForeignKeysSurvive) {
  test::TTempDir dir;
  dir.WriteLines("ormel4.ini", {"; eigene Notiz", "[Werte]", "MaxNachteilGP=abc", "ProzentEigenschaftenGP=80",
                                "Fremd=1", "[Anderes]", "X=y", "[Schema]", "Name=dunkel.csf"});
  RunWide().StartDir = MakeStartDir(dir.path());
  ASSERT_TRUE(test::Ok(LoadConfiguration()));
  // "abc" is no number, so this key takes its default 50, while the valid 80 in the same section
  // is kept.
  EXPECT_EQ(RunWide().MaxNachteilGP, 50);
  EXPECT_EQ(RunWide().ProzentEigenschaftenGP, 80);
  EXPECT_EQ(RunWide().SchemeName, "dunkel.csf");
  RunWide().ViewerProgram = "/usr/bin/libreoffice";
  ASSERT_TRUE(test::Ok(SaveConfiguration()));
  TIniFile ini;
  ASSERT_TRUE(test::Ok(ini.Load(dir.File("ormel4.ini"))));
  EXPECT_EQ(ini.ReadString("Werte", "Fremd", ""), "1");
  EXPECT_EQ(ini.ReadString("Anderes", "X", ""), "y");
  // The fallback passed here is 0, so 50 can only come from the file: saving has replaced "abc".
  EXPECT_EQ(ini.ReadInteger("Werte", "MaxNachteilGP", 0), 50);
  EXPECT_EQ(ini.ReadString("Anzeige", "Programm", ""), "/usr/bin/libreoffice");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(dir.File("ormel4.ini"), lines));
  EXPECT_EQ(lines.front(), "; eigene Notiz");
}

TEST(Configuration, BlanksAroundKeysAndValuesAreIgnored) {
  test::TTempDir dir;
  dir.WriteLines("ormel4.ini", {"[Schema]", "Name = dunkel.csf ", "[Anzeige]", "Programm=\t/usr/bin/okular  ",
                                "[Werte]", " MaxNachteilGP = 40"});
  RunWide().StartDir = MakeStartDir(dir.path());
  ASSERT_TRUE(test::Ok(LoadConfiguration()));
  EXPECT_EQ(RunWide().SchemeName, "dunkel.csf");
  EXPECT_EQ(RunWide().ViewerProgram, "/usr/bin/okular");
  EXPECT_EQ(RunWide().MaxNachteilGP, 40);
}

TEST(Configuration, FailedSaveKeepsTheOldFile) {
  test::TTempDir dir;
  dir.WriteBytes("ormel4.ini", "[Schema]\r\nName=alt.csf\r\n");
  RunWide().StartDir = MakeStartDir(dir.path());
  RunWide().SchemeName = "neu.csf";
  InjectSaveFailureForTests(true);
  TStatus saved = SaveConfiguration();
  EXPECT_NE(saved.Reason().find("konnte nicht geschrieben werden"), std::string::npos) << saved.Reason();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("ormel4.ini"), bytes));
  EXPECT_EQ(bytes, "[Schema]\r\nName=alt.csf\r\n");
}

TEST(Configuration, UnreadableFileIsToldAndNeverOverwritten) {
  test::TTempDir dir;
  // A file that is there but cannot be read: a link that leads back to itself.
  std::filesystem::create_symlink("ormel4.ini", dir.File("ormel4.ini"));
  RunWide().StartDir = MakeStartDir(dir.path());
  // Differs from the default, so finding 50 after the load shows that the failed read reset the
  // value.
  RunWide().MaxNachteilGP = 12;
  TStatus read = LoadConfiguration();
  EXPECT_TRUE(test::Failed(read));
  EXPECT_NE(read.Reason().find("ormel4.ini\" konnte nicht gelesen werden"), std::string::npos) << read.Reason();
  EXPECT_EQ(RunWide().MaxNachteilGP, 50);  // the defaults are in force
  // Writing the five keys in its place would lose whatever else the file holds.
  TStatus saved = SaveConfiguration();
  EXPECT_EQ(saved.Reason(), read.Reason());
  // is_symlink looks at the link itself without following it, so a regular file written in its
  // place would be noticed.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("ormel4.ini")));
}

TEST(RunWideValues, StartDirLimitAndTestMode) {
  EXPECT_EQ(MakeStartDir("/"), "/");
  EXPECT_EQ(MakeStartDir("/home/a"), "/home/a/");
  // 91 percent of 110 is 100.1 and of 120 is 109.2; the limit is given in whole points.
  EXPECT_EQ(AttributeGPLimit(110, 91), 100);
  EXPECT_EQ(AttributeGPLimit(120, 91), 109);
  const char* on[] = {"ormel", "testlauf"};
  const char* off[] = {"ormel", "Testlauf"};
  const char* second[] = {"ormel", "x", "testlauf"};
  // The word counts only as the first argument after the program name and in exact lower case.
  // With a count of 1 it stands in the array but is not looked at.
  EXPECT_TRUE(IsTestModeArgument(2, on));
  EXPECT_FALSE(IsTestModeArgument(2, off));
  EXPECT_FALSE(IsTestModeArgument(3, second));
  EXPECT_FALSE(IsTestModeArgument(1, on));
}
