#pragma once
// The list box as the core sees it: lines of text, each with an attached item.
#include <string>

namespace ormel {

class TDaten;

class IListBox {
 public:
  virtual ~IListBox() = default;
  virtual void Clear() = 0;
  virtual void AddLine(const std::string& text, TDaten* item) = 0;
};

}  // namespace ormel
