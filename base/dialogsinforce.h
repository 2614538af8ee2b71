#pragma once
// The dialogs in force at the moment of each question, for models that live as long as their
// window: a test (or the command line) that sets other dialogs later is asked all the same.
#include "base/dialogs.h"

namespace ormel {

class TDialogsInForce : public IDialogs {
 public:
  int Ask(const std::string& text, int buttons, int mode) override { return Dialogs().Ask(text, buttons, mode); }
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override {
    return Dialogs().AskValue(prompt, value, withSkip);
  }
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override {
    return Dialogs().Choose(prompt, list, sorted);
  }
  void Error(const std::string& text) override { Dialogs().Error(text); }
  std::string LastInput() const override { return Dialogs().LastInput(); }
};

/// The one forwarder of the run.
inline IDialogs& DialogsInForce() {
  static TDialogsInForce forwarder;
  return forwarder;
}

}  // namespace ormel
