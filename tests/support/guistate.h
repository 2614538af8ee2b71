#pragma once
// TGuiStateGuard: the windows' side of TRunStateGuard.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "shell/outfits.h"
#include "support/testsupport.h"

namespace ormel::test {

/// Keeps the run-wide state of the windows and puts it back when it ends: the pictures of the
/// active scheme, the dialogs installed behind the windows' Dialogs(), the error sink of the GUI dialogs, the handler
/// of unanswered modal dialogs and the raised control of the hover helper. Answers queued for modal dialogs
/// (TModalSeam) and for the file and colour pickers that no dialog took are dropped, so that they cannot answer a
/// dialog of a later test.
class TGuiStateGuard {
 public:
  TGuiStateGuard();
  ~TGuiStateGuard();
  TGuiStateGuard(const TGuiStateGuard&) = delete;
  TGuiStateGuard& operator=(const TGuiStateGuard&) = delete;

 private:
  TSchemePictures pictures_;
  IDialogs* dialogs_;
  std::function<void(const std::string&)> errorSink_;
  std::function<void(QDialog&)> unanswered_;
  QPointer<QWidget> hovered_;
};

/// Scripted dialogs that the windows ask through while they live (installed behind Dialogs()).
class TInstalledDialogs : public TScriptedDialogs {
 public:
  TInstalledDialogs();
  ~TInstalledDialogs() override;
};

/// InstallRunStateGuards with a TGuiStateGuard beside each TRunStateGuard (the window tests' main);
/// a modal dialog shown without a queued answer fails its test and is closed (modal::SetUnansweredHandler).
void InstallGuiStateGuards();

}  // namespace ormel::test
