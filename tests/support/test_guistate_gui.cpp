// The windows' side of the guard that keeps the tests apart.
#include "support/guistate.h"

#include <gtest/gtest.h>

#include "controls/hover.h"
#include "controls/zaplabel.h"
#include "shell/guidialogs.h"
#include "shell/modalseam.h"
#include "shell/mymessage.h"
#include "shell/pickers.h"

namespace ormel::test {
namespace {

TEST(GuiStateGuard, PutsBackTheWindowsRunWideState) {
  QWidget window;
  auto* label = new TZapLabel(&window, "Erster");
  label->SetAutoRaise(true);
  std::vector<std::string> outer;
  TGuiDialogs::SetErrorSink([&](const std::string& e) { outer.push_back(e); });
  const QImage picture(4, 4, QImage::Format_RGB32);
  SchemePictures().window = picture;
  IDialogs* installed = &InstalledDialogs();
  TSilentDialogs other;
  {
    TGuiStateGuard guard;
    SetDialogs(&other);
    TGuiDialogs::SetErrorSink(nullptr);
    SchemePictures().window = QImage();
    SchemePictures().dark = picture;
    Hover(label);
    Tmymessage::SetNextAnswer(kResOK);
    pickers::SetNextFileName("/tmp/nie-gefragt");
    modal::SetUnansweredHandler(nullptr);
  }
  EXPECT_TRUE(modal::UnansweredHandler() != nullptr);  // the main's handler is back
  EXPECT_EQ(Hovered(), nullptr);
  EXPECT_FALSE(Tmymessage::HasPendingActions());
  EXPECT_FALSE(pickers::HasPendingAnswers());
  EXPECT_EQ(SchemePictures().window, picture);
  EXPECT_TRUE(SchemePictures().dark.isNull());
  EXPECT_EQ(&InstalledDialogs(), installed);
  TGuiDialogs dialogs;
  dialogs.Error("Fehler");
  EXPECT_EQ(outer, std::vector<std::string>{"Fehler"});
}

// The windows' dialogs pass every question on to the dialogs installed at that moment, so that a
// model made once with them is asked through whichever dialogs a test installs later.
TEST(WindowDialogs, AskThroughTheDialogsInstalledAtTheMomentOfEachQuestion) {
  IDialogs& windows = Dialogs();
  EXPECT_EQ(windows.Ask("Weiter?", kJaNein, 0), kResNo);  // silent while none are installed
  {
    TInstalledDialogs first;
    first.Answer(kResYes);
    EXPECT_EQ(windows.Ask("Weiter?", kJaNein, 0), kResYes);
    ASSERT_EQ(first.Prompts().size(), 1u);
  }
  TInstalledDialogs second;
  second.Answer(kResOK, "Alrik");
  std::string value;
  EXPECT_EQ(windows.AskValue("Name", value, false), kResOK);
  EXPECT_EQ(value, "Alrik");
  EXPECT_EQ(&InstalledDialogs(), &second);
}

}  // namespace
}  // namespace ormel::test
