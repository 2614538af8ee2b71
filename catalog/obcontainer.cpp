/*
 * Keeps catalog items in a list of unique_ptr, so ownership moves in through AddItem and out
 * through DetachItem, while the queries hand out plain pointers that end with the item. Both keep
 * the `position` numbers in step with additions and removals. Find and NameOf walk from the back,
 * so a later item hides an earlier one with the same ID; the gathering and counting queries walk
 * forward in list order.
 */
#include "catalog/obcontainer.h"

#include <algorithm>

#include "base/sortkey.h"
#include "base/textutil.h"
#include "catalog/listbox.h"
#include "catalog/sf.h"
#include "catalog/talent.h"

namespace ormel {

void TOBContainer::AddItem(std::unique_ptr<TDaten> item) {
  if (!item) return;
  // Must come before the push, while count() is still the index the new item will get.
  item->position = count();
  items_.push_back(std::move(item));
}

std::unique_ptr<TDaten> TOBContainer::DetachItem(const TDaten* item) {
  for (int i = count() - 1; i >= 0; --i) {
    if (items_[i].get() != item) continue;
    // The pointer is moved out before the erase, which would otherwise destroy the item.
    std::unique_ptr<TDaten> taken = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    // The former successor now stands at i and is the first to move down: after index 0 of three
    // items goes, positions 1 and 2 become 0 and 1.
    for (int k = i; k < count(); ++k) items_[k]->position -= 1;
    return taken;
  }
  return nullptr;
}

// Dropping the returned unique_ptr frees the item at once; for an item not in the list it is null
// and nothing happens.
void TOBContainer::Remove(const TDaten* item) { DetachItem(item); }

TDaten* TOBContainer::Find(const std::string& id, const std::string& d1, const std::string& d2) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->Matches(id, d1, d2)) return it->get();
  }
  return nullptr;
}

TDaten* TOBContainer::At(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return items_[index].get();
}

std::string TOBContainer::NameOf(const std::string& id) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->id == id) return (*it)->name;
  }
  return {};
}

std::string TOBContainer::IDList() {
  std::string list = ",";
  // One for the leading comma, then each ID and its comma: "AB" and "C" need 1 + 3 + 2 = 6 bytes,
  // the length of ",AB,C,".
  size_t size = 1;
  for (const auto& item : items_) size += item->id.size() + 1;
  list.reserve(size);
  for (const TDaten& item : As()) {
    list += item.id;
    list += ',';
  }
  // Adding or detaching items does not touch this copy, so it shows the list as of the last call.
  idList_ = list;
  return list;
}

int TOBContainer::CountMatching(const std::string& id, const std::string& d1, const std::string& d2) const {
  int n = 0;
  for (const TDaten& item : As()) n += item.Matches(id, d1, d2) ? 1 : 0;
  return n;
}

// The details pick which item ends the count. With both empty, the first item with the ID is
// already the match, so the result is 0.
int TOBContainer::CountBefore(const std::string& id, const std::string& d1, const std::string& d2) const {
  int n = 0;
  for (const TDaten& item : As()) {
    if (item.Matches(id, d1, d2)) return n;
    if (item.id == id) ++n;
  }
  return n;
}

std::vector<TDaten*> TOBContainer::WithPrefix(const std::string& prefix) const {
  std::vector<TDaten*> out;
  for (TDaten& item : As()) {
    if (StartsWith(item.id, prefix)) out.push_back(&item);
  }
  return out;
}

std::vector<TTalent*> TOBContainer::TalentsOfGroup(int group) const {
  std::vector<TTalent*> out;
  for (TTalent& t : As<TTalent>()) {
    if (t.group == group) out.push_back(&t);
  }
  return out;
}

std::vector<TTalent*> TOBContainer::LanguagesByFlags(bool motherTongue, bool secondLanguage) const {
  std::vector<TTalent*> out;
  for (TTalent& t : As<TTalent>()) {
    if (t.motherTongue == motherTongue && t.secondLanguage == secondLanguage) out.push_back(&t);
  }
  return out;
}

std::vector<TSF*> TOBContainer::SFsOfCategory(const std::string& category) const {
  std::vector<TSF*> out;
  // One byte is compared, so "KX" selects the same items as "K"; an empty text looks for a zero
  // category.
  char want = category.empty() ? '\0' : category[0];
  for (TSF& sf : As<TSF>()) {
    if (StartsWith(sf.id, "SF") && sf.category == want) out.push_back(&sf);
  }
  return out;
}

void TOBContainer::FillList(IListBox& list) const { FillListFrom(Items(), list); }

void TOBContainer::FillListFrom(const std::vector<TDaten*>& items, IListBox& list) {
  list.Clear();
  for (TDaten* item : items) list.AddLine(item->name, item);
}

void TOBContainer::SortByName() {
  int n = count();
  if (n < 2) return;
  // Keys are built once per item instead of at each comparison, and must be swapped together with
  // the items to stay aligned.
  std::vector<std::string> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = NameSortKey(items_[i]->name);
  // An exchange sort, not a stable one: items with equal keys may change their order.
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // std::string compares its chars as unsigned bytes, so bytes from 128 up sort after ASCII.
      // Equal keys are not swapped with each other, yet can still change order: B1, B2, A with
      // equal B keys becomes A, B2, B1.
      if (keys[j] < keys[i]) {
        std::swap(items_[i], items_[j]);
        std::swap(keys[i], keys[j]);
      }
    }
  }
}

}  // namespace ormel
