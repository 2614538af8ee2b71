#pragma once
// The windows' side of the dialog seam: the message dialog, the entry chooser and a plain
// error box answer the core's questions.
#include <functional>
#include <memory>

#include "base/dialogs.h"
#include "catalog/listhelper.h"

namespace ormel {

class Tdetails;
class Tmymessage;

class TGuiDialogs : public IDialogs {
 public:
  TGuiDialogs();
  ~TGuiDialogs() override;

  int Ask(const std::string& text, int buttons, int mode) override;
  int AskWithDetail(const std::string& text, const std::string& detail, int buttons) override;
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override;
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override;
  /// A plain error box with "OK".
  void Error(const std::string& text) override;
  std::string LastInput() const override;

  /// The entry chooser and the message dialog, created on first use (the start-up creates them
  /// in its window order).
  Tdetails& Chooser();
  Tmymessage& Message();
  /// The shared list helper of the entry chooser.
  TListHelper& SharedList() { return sharedList_; }

  /// Tests: every plain error box goes to `sink` instead of the screen (nullptr: the screen again).
  static void SetErrorSink(std::function<void(const std::string&)> sink);
  static std::function<void(const std::string&)> CurrentErrorSink();

 private:
  std::unique_ptr<Tdetails> chooser_;
  std::unique_ptr<Tmymessage> message_;
  TListHelper sharedList_;
};

/// The dialogs the windows ask through and hand to the models they are made with: one object for
/// the whole run that passes each question on to the dialogs installed at that moment (the
/// program's TGuiDialogs, a window test's scripted answers); silent while none are installed.
/// Only the window layer uses it: the core is always given its dialogs by its caller.
IDialogs& Dialogs();
/// Installs the dialogs behind Dialogs() (the caller keeps ownership); nullptr: silent again.
void SetDialogs(IDialogs* dialogs);
/// The dialogs installed behind Dialogs() (the silent ones while none are).
IDialogs& InstalledDialogs();

}  // namespace ormel
