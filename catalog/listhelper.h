#pragma once
// TListHelper: remembers what each line of a chooser list stands for.
#include <string>
#include <vector>

#include "catalog/listbox.h"

namespace ormel {

class TDaten;

struct TListEntry {
  enum Kind { None, Item, Number };
  Kind kind = None;
  TDaten* item = nullptr;
  int number = 0;
  std::string text;
};

class TListHelper {
 public:
  /// Binds to a list box (or none), clearing it and the entries.
  void Bind(IListBox* list);
  void AddItem(const std::string& text, TDaten* item);
  void AddNumber(const std::string& text, int number);
  /// The text of the line the user selected; empty when none.
  void SetSelectedText(const std::string& text) {
    selectedText_ = text;
    hasSelection_ = true;
  }
  void ClearSelection() {
    selectedText_.clear();
    hasSelection_ = false;
  }
  /// The last entry whose text equals the selected line's text; an empty entry when none is selected.
  TListEntry Selected() const;

  const std::vector<TListEntry>& Entries() const { return entries_; }
  /// The entries in the German order of a sorted list (GermanLess); equal texts keep their order.
  std::vector<TListEntry> SortedEntries() const;
  std::vector<std::string> Texts() const;

 private:
  IListBox* list_ = nullptr;
  std::vector<TListEntry> entries_;
  std::string selectedText_;
  bool hasSelection_ = false;
};

}  // namespace ormel
