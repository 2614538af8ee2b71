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
  {
    TGuiStateGuard guard;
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
  TGuiDialogs dialogs;
  dialogs.Error("Fehler");
  EXPECT_EQ(outer, std::vector<std::string>{"Fehler"});
}

}  // namespace
}  // namespace ormel::test
