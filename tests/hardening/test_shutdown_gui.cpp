// The end of the run when the configuration cannot be written: the user is told in German.
#include <gtest/gtest.h>

#include <string>

#include "catalog/textfile.h"
#include "shell/basetypes.h"
#include "shell/startup.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TScriptedDialogs;
using ormel::test::TTempDir;

// Ends the run twice on a temporary start directory, first with saving made to fail and then
// normally, and puts the shared RunWide() state back for later tests.
TEST(ShutDownFaults, FailedConfigurationSaveIsToldAndKeepsTheOldFile) {
  const TRunWide saved = RunWide();
  TTempDir dir;
  dir.WriteBytes("ormel4.ini", "[Schema]\r\nName=hell.csf\r\n");
  RunWide().StartDir = dir.path() + "/";
  // Differs from the name in the file, so a save that did get through would change the bytes
  // compared below.
  RunWide().SchemeName = "dunkel.csf";
  TApplicationWindows windows;
  TScriptedDialogs dialogs;
  InjectSaveFailureForTests(true);
  TStatus shutDown = ShutDown(windows);
  // Switched off before the first ASSERT, which could leave the test early and let later saves
  // fail.
  InjectSaveFailureForTests(false);
  EXPECT_NE(shutDown.Reason().find("konnte nicht geschrieben werden"), std::string::npos) << shutDown.Reason();
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const std::string& told = dialogs.Prompts()[0].text;
  EXPECT_EQ(told.rfind("Die Einstellungen konnten nicht gespeichert werden. ", 0), 0u) << told;
  EXPECT_NE(told.find("ormel4.ini"), std::string::npos) << told;
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("ormel4.ini"), bytes));
  EXPECT_EQ(bytes, "[Schema]\r\nName=hell.csf\r\n");

  // A good save says nothing.
  TScriptedDialogs quiet;
  EXPECT_TRUE(test::Ok(ShutDown(windows)));
  EXPECT_TRUE(quiet.Prompts().empty());
  RunWide() = saved;
}
