/*
 * Puts the reason of a refused status in a message box and tells callers whether the action was
 * done.
 */
#include "shell/refusal.h"

#include "base/dialogs.h"
#include "shell/guidialogs.h"

namespace ormel {

bool ShowRefusal(const TStatus& status, IDialogs& dialogs) {
  if (status.IsRefused()) dialogs.Ask(status.Reason(), kBtnOK, 0);
  return status.IsOk();
}

bool ShowRefusal(const TStatus& status) { return ShowRefusal(status, Dialogs()); }

}  // namespace ormel
