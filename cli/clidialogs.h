#pragma once
// The dialogs of the command line: nothing is asked, every message is collected in order.
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace ormel::cli {

/// Collects the text of every notice and error box; questions are answered without asking
/// ("OK" where offered, else "Nein" or "Abbruch"); choices and inputs are declined.
class TCliDialogs : public IDialogs {
 public:
  int Ask(const std::string& text, int buttons, int mode) override;
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override;
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override;
  void Error(const std::string& text) override;

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

}  // namespace ormel::cli
