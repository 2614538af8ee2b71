#pragma once
// The one seam through which the core talks to the user. The windows implement it with the
// message dialog and the entry chooser; tests with scripted answers; the command line without asking.
// The core never looks for dialogs of its own: whoever calls it hands in the dialogs to ask through.
#include <string>

namespace ormel {

class TListHelper;

/// Button sets of the message dialog (values are combined by adding).
enum TButtons : int {
  kBtnJa = 1,
  kBtnNein = 2,
  kBtnOK = 4,
  kBtnAbbruch = 8,
  kBtnAuslassen = 64,
  kBtnSpaeter = 128,  ///< "Später"
  kJaNein = 3,
  kJaNeinAbbruch = 11,
  kOKAbbruch = 12,
  kOKAbbruchAuslassen = 76,
};

/// Results of the dialogs.
enum TDialogResult : int { kResOK = 1, kResCancel = 2, kResIgnore = 5, kResYes = 6, kResNo = 7, kResLater = 8 };

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  /// A notice or question. Mode 0 "Hinweis", 1 "Eingabe" with the input field.
  virtual int Ask(const std::string& text, int buttons, int mode) = 0;
  /// A notice or question ("Hinweis") whose `detail` (a program's raw output, say) the user can
  /// open beside the text. Without a dialog of its own the detail follows the text.
  virtual int AskWithDetail(const std::string& text, const std::string& detail, int buttons) {
    return Ask(detail.empty() ? text : text + "\n\n" + detail, buttons, 0);
  }
  /// An input line preset with `value`; on OK `value` becomes the typed text.
  virtual int AskValue(const std::string& prompt, std::string& value, bool withSkip) = 0;
  /// The entry chooser "Auswahl" with the lines of `list` (optionally sorted).
  /// On OK the helper knows the selected line (TListHelper::Selected).
  virtual int Choose(const std::string& prompt, TListHelper& list, bool sorted) = 0;
  /// A plain error box with "OK" (catalog load errors).
  virtual void Error(const std::string& text) = 0;
  /// The text last typed into the message dialog's input field.
  virtual std::string LastInput() const { return {}; }
};

/// Dialogs for a run without a user: a notice is acknowledged, every question declined ("Nein"
/// where offered, else cancel), every value and choice cancelled, and errors go nowhere.
class TSilentDialogs : public IDialogs {
 public:
  int Ask(const std::string& text, int buttons, int mode) override;
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override;
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override;
  void Error(const std::string& text) override;
};

}  // namespace ormel
