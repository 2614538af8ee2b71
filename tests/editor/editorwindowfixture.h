#pragma once
// The program started on a copy of the sample start directory with the main menu shown, for the
// tests that drive the hero editor and its satellite windows.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/guistate.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel::test {

/// The program's own dialogs (the message box) in force for as long as it lives, then the scripted
/// answers again: for the tests that answer the real message box through its seam.
class TProgramDialogs {
 public:
  explicit TProgramDialogs(IDialogs& program) : previous_(&InstalledDialogs()) { SetDialogs(&program); }
  ~TProgramDialogs() { SetDialogs(previous_); }
  TProgramDialogs(const TProgramDialogs&) = delete;
  TProgramDialogs& operator=(const TProgramDialogs&) = delete;

 private:
  IDialogs* previous_;
};

class TEditorWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyTree(SampleDir(), dir.path());
    RunWide() = TRunWide{};
    ResetScheme();
    pickers::ClearAnswers();
    Hover(nullptr);
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
    EXPECT_TRUE(errors.empty()) << errors.front();
    dialogs = std::make_unique<TInstalledDialogs>();
    editor = windows.editor.get();
    windows.menu->show();
  }
  void TearDown() override {
    if (editor->Model()) editor->Model()->SetModified(false);
    editor->close();
    EXPECT_TRUE(dialogs->AllAnswersUsed());
    EXPECT_FALSE(pickers::HasPendingAnswers()) << "a queued file answer was not used";
    pickers::ClearAnswers();
    dialogs.reset();
    TGuiDialogs::SetErrorSink(nullptr);
    const TStatus shutDown = ShutDown(windows);
    if (checkShutDown) {
      EXPECT_TRUE(Ok(shutDown));
    }
    Hover(nullptr);
    ResetScheme();
  }

  std::string Held(const std::string& name) const { return dir.path() + "/helden/" + name; }
  /// "Helden-Editor" of the main menu, answering its file question with this hero.
  void OpenFromMenu(const std::string& file) {
    pickers::SetNextFileName(QString::fromStdString(Held(file)));
    auto* entry = windows.menu->findChild<TZapLabel*>("heldenEditor");
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(4, 4));
  }
  theld& H() { return *editor->Hero(); }

  TTempDir dir;
  std::vector<std::string> errors;
  TApplicationWindows windows;
  std::unique_ptr<TInstalledDialogs> dialogs;
  Teditor* editor = nullptr;
  /// False where the end of the run is not what the tests check.
  bool checkShutDown = true;
};

/// The editor opened on the sample spellcaster, for the tests of the windows beside it: finds a
/// window's control by name and clicks it.
class TOpenedEditorFixture : public TEditorWindowFixture {
 protected:
  void SetUp() override {
    checkShutDown = false;  // the end of the run is not what these tests check
    TEditorWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    OpenFromMenu("Rhenaya_von_Punin.he4");
    ASSERT_TRUE(editor->isVisible());
  }
  template <class T = QWidget>
  T* C(QWidget* window, const QString& name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  void Click(QWidget* window, const QString& name) {
    QWidget* w = C(window, name);
    ASSERT_TRUE(w && w->isVisible()) << name.toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
  }
};

}  // namespace ormel::test
