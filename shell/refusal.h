#pragma once
// How every window tells the user what became of an action of its model.
#include "base/status.h"

namespace ormel {

class IDialogs;

/// A refusal is shown with its reason in the program's message box ("Hinweis", "OK"); a decline
/// and a done action show nothing. True when the action was done, so that a handler can go on
/// with what follows a done action only.
bool ShowRefusal(const TStatus& status, IDialogs& dialogs);
/// The same through the dialogs in force for the windows.
bool ShowRefusal(const TStatus& status);

}  // namespace ormel
