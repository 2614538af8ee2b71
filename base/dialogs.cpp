#include "base/dialogs.h"

namespace ormel {
namespace {

// Used when no front end has installed its dialogs: every question is declined.
class TSilentDialogs : public IDialogs {
 public:
  int Ask(const std::string&, int buttons, int) override {
    if (buttons == kBtnOK) return kResOK;
    return (buttons & kBtnNein) ? kResNo : kResCancel;
  }
  int AskValue(const std::string&, std::string&, bool) override { return kResCancel; }
  int Choose(const std::string&, TListHelper&, bool) override { return kResCancel; }
  void Error(const std::string&) override {}
};

TSilentDialogs gSilent;
IDialogs* gCurrent = &gSilent;

}  // namespace

IDialogs& Dialogs() { return *gCurrent; }
void SetDialogs(IDialogs* dialogs) { gCurrent = dialogs ? dialogs : &gSilent; }

}  // namespace ormel
