/*
 * Keeps an ordered list of heap-allocated catalog items and answers searches over it. The list
 * owns the items: pointers handed out by the queries stay the container's and dangle once Clear or
 * Remove frees them. Find and NameOf walk from the back, so the item added last wins among equal
 * IDs, while the queries that gather or count walk from the front and keep list order.
 */
#include "catalog/container.h"

#include <algorithm>

#include "catalog/listbox.h"
#include "catalog/sf.h"
#include "catalog/sortkey.h"
#include "catalog/talent.h"
#include "catalog/textutil.h"

namespace ormel {

// The destructor ends here too. Emptying the vector after the deletes leaves a second call nothing
// to free.
void TOBContainer::Clear() {
  for (TDaten* item : items_) delete item;
  items_.clear();
}

// The position is taken before the push, so the third item gets 2, its index. The same pointer
// must not be added twice, or Clear would delete it twice.
void TOBContainer::Add(TDaten* item) {
  if (!item) return;
  item->position = count();
  items_.push_back(item);
}

void TOBContainer::Detach(TDaten* item) {
  for (int i = count() - 1; i >= 0; --i) {
    if (items_[i] != item) continue;
    items_.erase(items_.begin() + i);
    // After the erase, index i holds the former successor, so the shift starts there: removing
    // index 1 of positions 0, 1, 2, 3 leaves 0, 1, 2.
    for (int k = i; k < count(); ++k) items_[k]->position -= 1;
    return;
  }
}

void TOBContainer::Remove(TDaten* item) {
  auto it = std::find(items_.rbegin(), items_.rend(), item);
  // Detach does not tell whether it found anything, so this check keeps an item of another owner
  // from being deleted.
  if (it == items_.rend()) return;
  Detach(item);
  delete item;
}

TDaten* TOBContainer::Find(const std::string& id, const std::string& d1, const std::string& d2) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->Matches(id, d1, d2)) return *it;
  }
  return nullptr;
}

TDaten* TOBContainer::At(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return items_[index];
}

// Compares the ID alone. An unknown ID gives the same empty text as an item without a name.
std::string TOBContainer::NameOf(const std::string& id) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->id == id) return (*it)->name;
  }
  return {};
}

std::string TOBContainer::IDList() {
  // Commas on both sides let a search for ",A," hit whole IDs only. IDs A and B give ",A,B,", an
  // empty list gives ",".
  std::string list = ",";
  for (const TDaten* item : items_) {
    list += item->id;
    list += ',';
  }
  idList_ = list;
  return list;
}

int TOBContainer::CountMatching(const std::string& id, const std::string& d1, const std::string& d2) const {
  int n = 0;
  for (const TDaten* item : items_) n += item->Matches(id, d1, d2) ? 1 : 0;
  return n;
}

int TOBContainer::CountBefore(const std::string& id, const std::string& d1, const std::string& d2) const {
  int n = 0;
  for (const TDaten* item : items_) {
    // The match test comes before the counting, so the match itself is not included: for three
    // items X with details a, b, c, asking for X with c gives 2.
    if (item->Matches(id, d1, d2)) return n;
    if (item->id == id) ++n;
  }
  return n;
}

std::vector<TDaten*> TOBContainer::WithPrefix(const std::string& prefix) const {
  std::vector<TDaten*> out;
  for (TDaten* item : items_) {
    if (StartsWith(item->id, prefix)) out.push_back(item);
  }
  return out;
}

std::vector<TDaten*> TOBContainer::AllMatching(const std::string& id, const std::string& d1,
                                               const std::string& d2) const {
  std::vector<TDaten*> out;
  for (TDaten* item : items_) {
    if (item->Matches(id, d1, d2)) out.push_back(item);
  }
  return out;
}

std::vector<TDaten*> TOBContainer::TalentsOfGroup(int group) const {
  std::vector<TDaten*> out;
  for (TDaten* item : items_) {
    auto* t = dynamic_cast<TTalent*>(item);
    if (t && t->group == group) out.push_back(item);
  }
  return out;
}

std::vector<TDaten*> TOBContainer::LanguagesByFlags(bool motherTongue, bool secondLanguage) const {
  std::vector<TDaten*> out;
  for (TDaten* item : items_) {
    auto* t = dynamic_cast<TTalent*>(item);
    if (t && t->motherTongue == motherTongue && t->secondLanguage == secondLanguage) out.push_back(item);
  }
  return out;
}

std::vector<TDaten*> TOBContainer::SFsOfCategory(const std::string& category) const {
  std::vector<TDaten*> out;
  // Only the first byte of the category counts; an empty text selects items whose category is the
  // zero byte.
  char want = category.empty() ? '\0' : category[0];
  for (TDaten* item : items_) {
    if (!StartsWith(item->id, "SF")) continue;
    auto* sf = dynamic_cast<TSF*>(item);
    if (sf && sf->category == want) out.push_back(item);
  }
  return out;
}

void TOBContainer::FillList(IListBox& list) const { FillListFrom(items_, list); }

void TOBContainer::FillListFrom(const std::vector<TDaten*>& items, IListBox& list) {
  list.Clear();
  // The list box receives raw pointers, so its lines must not be used after the items are freed.
  for (TDaten* item : items) list.AddLine(item->name, item);
}

void TOBContainer::SortByName() {
  int n = count();
  if (n < 2) return;
  std::vector<std::string> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = NameSortKey(items_[i]->name);
  auto less = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // Plain char may be signed, which would put bytes from 128 up before the ASCII letters.
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  // After pass i, slot i holds the smallest remaining key: C, A, B becomes A, C, B and then A, B,
  // C. Keys are swapped along with the items so that keys[i] still belongs to items_[i].
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (less(keys[j], keys[i])) {
        std::swap(items_[i], items_[j]);
        std::swap(keys[i], keys[j]);
      }
    }
  }
}

}  // namespace ormel
