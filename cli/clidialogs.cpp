/*
 * Answers dialogs without a user: each call stores its text and returns at once, questions with a
 * fixed choice, and the value or list passed in stays untouched.
 */
#include "cli/clidialogs.h"

namespace ormel::cli {

int TCliDialogs::Ask(const std::string& text, int buttons, int) {
  messages_.push_back(text);
  if (buttons & kBtnOK) return kResOK;
  if (buttons & kBtnNein) return kResNo;
  return kResCancel;
}

int TCliDialogs::AskValue(const std::string& prompt, std::string&, bool) {
  messages_.push_back(prompt);
  return kResCancel;
}

int TCliDialogs::Choose(const std::string& prompt, TListHelper&, bool) {
  messages_.push_back(prompt);
  return kResCancel;
}

void TCliDialogs::Error(const std::string& text) { messages_.push_back(text); }

}  // namespace ormel::cli
