// The colour-scheme editor when "Schema speichern unter" cannot write: the user is told in German,
// the file on disk and the active scheme name stay as they were.
#include <gtest/gtest.h>

#include <QTest>

#include "catalog/textfile.h"
#include "controls/zapbutton.h"
#include "shell/farbschemata.h"
#include "shell/schemefile.h"
#include "shell/shellfixture.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

class SchemeSaveFaults : public test::TShellFixture {};

TEST_F(SchemeSaveFaults, FailedSaveIsToldAndKeepsTheOldFile) {
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("hell.csf"))));
  RunWide().SchemeName = "hell.csf";
  Tfarbschemata editor;
  editor.show();
  std::string before;
  ASSERT_TRUE(ReadFileBytes(Daten("dunkel.csf"), before));
  Scheme().lineColor = MakeColor(9, 8, 7);

  test::TScriptedDialogs dialogs;
  InjectSaveFailureForTests(true);
  pickers::SetNextFileName(QString::fromStdString(Daten("dunkel.csf")));
  QTest::mouseClick(editor.findChild<TZapButton*>("speichern"), Qt::LeftButton);
  InjectSaveFailureForTests(false);

  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const std::string& told = dialogs.Prompts()[0].text;
  EXPECT_EQ(told.rfind("Das Farbschema dunkel.csf konnte nicht gespeichert werden.", 0), 0u) << told;
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  std::string after;
  ASSERT_TRUE(ReadFileBytes(Daten("dunkel.csf"), after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
}

}  // namespace
}  // namespace ormel
