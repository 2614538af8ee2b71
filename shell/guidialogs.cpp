/*
 * Routes questions from windows and models to whichever IDialogs object is installed, and answers
 * them on screen with Qt dialogs. Dialogs() hands out one forwarding object that looks up the
 * installed dialogs at each call, so a reference taken early follows a later SetDialogs.
 * TGuiDialogs converts between std::string and QString and passes questions to a message dialog or
 * chooser created on demand. Errors go to a process-wide sink if one is set, otherwise to a
 * message box.
 */
#include "shell/guidialogs.h"

#include <QMessageBox>

#include "shell/details.h"
#include "shell/mymessage.h"

namespace ormel {
namespace {
std::function<void(const std::string&)>& ErrorSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

TSilentDialogs gSilent;
// Never null: SetDialogs turns nullptr into &gSilent, so the forwarding calls dereference it
// unchecked.
IDialogs* gInstalled = &gSilent;

// Passes each question on to the dialogs installed at that moment.
class TWindowDialogs : public IDialogs {
 public:
  int Ask(const std::string& text, int buttons, int mode) override { return gInstalled->Ask(text, buttons, mode); }
  int AskWithDetail(const std::string& text, const std::string& detail, int buttons) override {
    return gInstalled->AskWithDetail(text, detail, buttons);
  }
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override {
    return gInstalled->AskValue(prompt, value, withSkip);
  }
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override {
    return gInstalled->Choose(prompt, list, sorted);
  }
  void Error(const std::string& text) override { gInstalled->Error(text); }
  std::string LastInput() const override { return gInstalled->LastInput(); }
};

}  // namespace

IDialogs& Dialogs() {
  static TWindowDialogs windows;
  return windows;
}
void SetDialogs(IDialogs* dialogs) { gInstalled = dialogs ? dialogs : &gSilent; }
IDialogs& InstalledDialogs() { return *gInstalled; }

TGuiDialogs::TGuiDialogs() = default;
TGuiDialogs::~TGuiDialogs() {
  // Uninstalls only itself; dialogs installed later by someone else stay. Without this, gInstalled
  // would point at a destroyed object.
  if (&InstalledDialogs() == this) SetDialogs(nullptr);
}

Tdetails& TGuiDialogs::Chooser() {
  if (!chooser_) {
    chooser_ = std::make_unique<Tdetails>();
    // Bound once, with the creation, so SharedList() works on this list box only after Chooser()
    // has run.
    sharedList_.Bind(&chooser_->ListBox());
  }
  return *chooser_;
}

Tmymessage& TGuiDialogs::Message() {
  if (!message_) message_ = std::make_unique<Tmymessage>();
  return *message_;
}

int TGuiDialogs::Ask(const std::string& text, int buttons, int mode) {
  return Message().Ask(QString::fromStdString(text), buttons, mode);
}

int TGuiDialogs::AskWithDetail(const std::string& text, const std::string& detail, int buttons) {
  return Message().AskWithDetail(QString::fromStdString(text), QString::fromStdString(detail), buttons);
}

int TGuiDialogs::AskValue(const std::string& prompt, std::string& value, bool withSkip) {
  QString v = QString::fromStdString(value);
  int result = Message().AskValue(QString::fromStdString(prompt), v, withSkip);
  // Written back whatever the result, so callers must look at the result before using the value.
  value = v.toStdString();
  return result;
}

int TGuiDialogs::Choose(const std::string& prompt, TListHelper& list, bool sorted) {
  return Chooser().Choose(QString::fromStdString(prompt), list, sorted);
}

void TGuiDialogs::Error(const std::string& text) {
  if (ErrorSink()) {
    ErrorSink()(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, "QRX Ormel", QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

// Creates no dialog just to ask: the answer is empty until Message() has been used.
std::string TGuiDialogs::LastInput() const { return message_ ? message_->LastInput().toStdString() : std::string(); }

void TGuiDialogs::SetErrorSink(std::function<void(const std::string&)> sink) { ErrorSink() = std::move(sink); }
std::function<void(const std::string&)> TGuiDialogs::CurrentErrorSink() { return ErrorSink(); }

}  // namespace ormel
