/*
 * Saves the run-wide state of the windows when a guard is made and writes it back when the guard
 * ends. A listener keeps one guard for the running suite and another for the running test, so what
 * a suite sets up lasts through its tests and what a test changes ends with it. The installation
 * has to come before the tests run.
 */
#include "support/guistate.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/hover.h"
#include "shell/guidialogs.h"
#include "shell/modalseam.h"
#include "shell/pickers.h"
#include "support/runstate.h"

namespace ormel::test {

TGuiStateGuard::TGuiStateGuard()
    : pictures_(SchemePictures()),
      dialogs_(&InstalledDialogs()),
      errorSink_(TGuiDialogs::CurrentErrorSink()),
      unanswered_(modal::UnansweredHandler()),
      hovered_(Hovered()) {}

TGuiStateGuard::~TGuiStateGuard() {
  modal::ClearAll();
  pickers::ClearAnswers();
  // A control destroyed in the meantime has turned the QPointer null; then no control is left
  // raised.
  if (Hovered() != hovered_.data()) Hover(hovered_.data());
  TGuiDialogs::SetErrorSink(errorSink_);
  modal::SetUnansweredHandler(unanswered_);
  SchemePictures() = pictures_;
  SetDialogs(dialogs_);
}

TInstalledDialogs::TInstalledDialogs() { SetDialogs(this); }
TInstalledDialogs::~TInstalledDialogs() {
  // Dialogs installed later by someone else stay in place.
  if (&InstalledDialogs() == this) SetDialogs(nullptr);
}

namespace {

class TGuiStateListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const ::testing::TestSuite&) override { suite_ = std::make_unique<TGuiStateGuard>(); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { suite_.reset(); }
  void OnTestStart(const ::testing::TestInfo&) override { test_ = std::make_unique<TGuiStateGuard>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { test_.reset(); }

 private:
  std::unique_ptr<TGuiStateGuard> suite_;
  std::unique_ptr<TGuiStateGuard> test_;
};

}  // namespace

void InstallGuiStateGuards() {
  // GoogleTest calls listeners in order at a start and in reverse at an end, so the windows' guard
  // lies inside the core's.
  InstallRunStateGuards();
  // Set before the first guard is made, so each guard saves this handler and brings it back even
  // if a test removes it.
  modal::SetUnansweredHandler([](QDialog& d) {
    ADD_FAILURE() << "a modal dialog was shown that no answer was queued for: " << d.objectName().toStdString() << " \""
                  << d.windowTitle().toStdString() << "\"";
  });
  ::testing::UnitTest::GetInstance()->listeners().Append(new TGuiStateListener);
}

}  // namespace ormel::test
