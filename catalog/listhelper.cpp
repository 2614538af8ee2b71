/*
 * Pairs each line of a chooser list with the item or number it stands for and finds that entry
 * again by its text. Adding writes to the bound list box and to entries_ together; without a box
 * the entries alone are kept.
 */
#include "catalog/listhelper.h"

#include <algorithm>

#include "base/sortkey.h"

namespace ormel {

void TListHelper::Bind(IListBox* list) {
  list_ = list;
  if (list_) list_->Clear();
  entries_.clear();
  // A selection left from the old list could otherwise match a new entry with the same text.
  ClearSelection();
}

void TListHelper::AddItem(const std::string& text, TDaten* item) {
  if (list_) list_->AddLine(text, item);
  entries_.push_back({TListEntry::Item, item, 0, text});
}

void TListHelper::AddNumber(const std::string& text, int number) {
  if (list_) list_->AddLine(text, nullptr);
  entries_.push_back({TListEntry::Number, nullptr, number, text});
}

TListEntry TListHelper::Selected() const {
  if (!hasSelection_) return {};
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->text == selectedText_) return *it;
  }
  // A selected text that no entry carries also gives kind None.
  return {};
}

std::vector<TListEntry> TListHelper::SortedEntries() const {
  std::vector<TListEntry> out = entries_;
  GermanStableSort(out, [](const TListEntry& e) -> const std::string& { return e.text; });
  return out;
}

std::vector<std::string> TListHelper::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

}  // namespace ormel
