#pragma once
// TOBContainer: the owning, ordered list of catalog items.
#include <memory>
#include <string>
#include <vector>

#include "catalog/daten.h"

namespace ormel {

class IListBox;

class TOBContainer {
 public:
  TOBContainer() = default;
  ~TOBContainer() { Clear(); }
  TOBContainer(const TOBContainer&) = delete;
  TOBContainer& operator=(const TOBContainer&) = delete;

  void Clear();
  /// Appends and takes ownership; `position` becomes the old count.
  void Add(TDaten* item);
  /// Frees the item (found by identity) and closes the gap; nothing when absent.
  void Remove(TDaten* item);
  /// Like Remove, without freeing: the caller owns the item afterwards.
  void Detach(TDaten* item);

  /// The last item whose Matches is true, or none.
  TDaten* Find(const std::string& id, const std::string& d1 = {}, const std::string& d2 = {}) const;
  TDaten* At(int index) const;
  std::string NameOf(const std::string& id) const;
  /// "," followed by each id and ","; also kept in idList().
  std::string IDList();
  int CountMatching(const std::string& id, const std::string& d1, const std::string& d2) const;
  /// Items with `id` standing before the first full match (all of them when none matches).
  int CountBefore(const std::string& id, const std::string& d1, const std::string& d2) const;

  std::vector<TDaten*> Items() const { return items_; }
  std::vector<TDaten*> WithPrefix(const std::string& prefix) const;
  std::vector<TDaten*> AllMatching(const std::string& id, const std::string& d1, const std::string& d2) const;
  std::vector<TDaten*> TalentsOfGroup(int group) const;
  std::vector<TDaten*> LanguagesByFlags(bool motherTongue, bool secondLanguage) const;
  std::vector<TDaten*> SFsOfCategory(const std::string& category) const;

  void FillList(IListBox& list) const;
  static void FillListFrom(const std::vector<TDaten*>& items, IListBox& list);

  /// Exchange sort by NameSortKey (upper-case umlauts folded, Windows-1252 byte order); positions stay.
  void SortByName();

  int count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const std::string& idList() const { return idList_; }

  /// Typed iteration helpers.
  template <class T>
  T* FindAs(const std::string& id, const std::string& d1 = {}, const std::string& d2 = {}) const {
    return dynamic_cast<T*>(Find(id, d1, d2));
  }
  template <class T>
  T* AtAs(int index) const {
    return dynamic_cast<T*>(At(index));
  }

 private:
  std::vector<TDaten*> items_;
  std::string idList_;
};

}  // namespace ormel
