#pragma once
// A line of the purchase dialogs' lists: its text (ending in "%" when the entry cannot be taken)
// and the item it stands for.
#include <string>

namespace ormel {

class TDaten;

struct TPurchaseLine {
  std::string text;
  TDaten* item = nullptr;
  /// For a red line: why the entry cannot be taken (shown as its hint).
  std::string hint;
  /// True when the text ends in "%" (painted red without it).
  bool Red() const { return !text.empty() && text.back() == '%'; }
};

}  // namespace ormel
