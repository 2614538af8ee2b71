/*
 * Answers without a user; because Ask compares for exactly kBtnOK, a set such as kOKAbbruch (12),
 * which lacks the kBtnNein bit, cancels.
 */
#include "base/dialogs.h"

namespace ormel {

int TSilentDialogs::Ask(const std::string&, int buttons, int) {
  if (buttons == kBtnOK) return kResOK;
  return (buttons & kBtnNein) ? kResNo : kResCancel;
}
int TSilentDialogs::AskValue(const std::string&, std::string&, bool) { return kResCancel; }
int TSilentDialogs::Choose(const std::string&, TListHelper&, bool) { return kResCancel; }
void TSilentDialogs::Error(const std::string&) {}

}  // namespace ormel
