#pragma once
// TOBContainer: the owning, ordered list of catalog items, and typed views of its items.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "catalog/daten.h"

namespace ormel {

/// The item as a `T`, or null: dynamic_cast, with the common case (the item is exactly a `T`)
/// answered by comparing its type, which is much cheaper than walking the class hierarchy.
template <class T>
T* ItemCast(TDaten* item) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, TDaten>) {
    return item;
  } else {
    if (item && typeid(*item) == typeid(T)) return static_cast<T*>(item);
    return dynamic_cast<T*>(item);
  }
}

class IListBox;
class TSF;
class TTalent;

/// The items of a container that are a `T`, walked in list order without copying. Every list of
/// the program holds one kind of item, so the view of that kind shows all of them; items of another
/// kind are stepped over. Items appended while walking are visited as well; a loop that removes
/// items walks a snapshot (`Items<T>()`) instead.
template <class T>
class TItemView {
 public:
  using Storage = std::vector<std::unique_ptr<TDaten>>;

  /// The end of the walk: reached when no further item of the kind stands in the list.
  struct End {};

  class iterator {
   public:
    using value_type = T;
    using reference = T&;
    using pointer = T*;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;

    iterator() = default;
    iterator(const Storage* storage, size_t index) : storage_(storage), index_(index) { Settle(); }
    T& operator*() const { return *current_; }
    T* operator->() const { return current_; }
    iterator& operator++() {
      ++index_;
      Settle();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(End) const { return current_ == nullptr; }

   private:
    // Moves on to the next item of the kind, from the current index on.
    void Settle() {
      current_ = nullptr;
      for (; storage_ && index_ < storage_->size(); ++index_) {
        TDaten* item = (*storage_)[index_].get();
        current_ = ItemCast<T>(item);
        if (current_) return;
      }
    }
    const Storage* storage_ = nullptr;
    size_t index_ = 0;
    T* current_ = nullptr;
  };

  explicit TItemView(const Storage& storage) : storage_(&storage) {}
  iterator begin() const { return iterator(storage_, 0); }
  End end() const { return {}; }
  bool empty() const { return begin() == end(); }

 private:
  const Storage* storage_;
};

/// The owning, ordered list of catalog items: the five lists of the catalog, of every template and
/// of the hero. It frees its items; an item taken from one list into another is a copy.
class TOBContainer {
 public:
  TOBContainer() = default;
  ~TOBContainer() = default;
  TOBContainer(const TOBContainer&) = delete;
  TOBContainer& operator=(const TOBContainer&) = delete;

  void Clear() { items_.clear(); }
  /// Appends and takes ownership; `position` becomes the old count. Returns the item (null stays out).
  template <class T>
  T* Add(std::unique_ptr<T> item) {
    T* raw = item.get();
    AddItem(std::unique_ptr<TDaten>(std::move(item)));
    return raw;
  }
  /// Frees the item (found by identity, the last occurrence) and closes the gap; nothing when absent.
  void Remove(const TDaten* item);
  /// Like Remove, without freeing: the caller owns the item afterwards (null when absent).
  template <class T>
  [[nodiscard]] std::unique_ptr<T> Detach(T* item) {
    return std::unique_ptr<T>(static_cast<T*>(DetachItem(item).release()));
  }

  /// The last item whose Matches is true, or none.
  TDaten* Find(const std::string& id, const std::string& d1 = {}, const std::string& d2 = {}) const;
  /// Find, when that item is a `T`.
  template <class T>
  T* FindAs(const std::string& id, const std::string& d1 = {}, const std::string& d2 = {}) const {
    return ItemCast<T>(Find(id, d1, d2));
  }
  TDaten* At(int index) const;
  template <class T>
  T* AtAs(int index) const {
    return ItemCast<T>(At(index));
  }
  std::string NameOf(const std::string& id) const;
  /// "," followed by each id and ","; also kept in idList().
  std::string IDList();
  int CountMatching(const std::string& id, const std::string& d1, const std::string& d2) const;
  /// Items with `id` standing before the first full match (all of them when none matches).
  int CountBefore(const std::string& id, const std::string& d1, const std::string& d2) const;

  /// The items that are a `T`, walked in place (see TItemView). The container's constness does not
  /// reach its items, as with Find and At.
  template <class T = TDaten>
  TItemView<T> As() const {
    return TItemView<T>(items_);
  }
  /// A snapshot of the items that are a `T`: the list may change while it is walked.
  template <class T = TDaten>
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (T& item : As<T>()) out.push_back(&item);
    return out;
  }
  std::vector<TDaten*> WithPrefix(const std::string& prefix) const;
  /// The items that are a `T` and match, in list order.
  template <class T = TDaten>
  std::vector<T*> AllMatching(const std::string& id, const std::string& d1, const std::string& d2) const {
    std::vector<T*> out;
    for (T& item : As<T>())
      if (item.Matches(id, d1, d2)) out.push_back(&item);
    return out;
  }
  std::vector<TTalent*> TalentsOfGroup(int group) const;
  std::vector<TTalent*> LanguagesByFlags(bool motherTongue, bool secondLanguage) const;
  std::vector<TSF*> SFsOfCategory(const std::string& category) const;

  void FillList(IListBox& list) const;
  static void FillListFrom(const std::vector<TDaten*>& items, IListBox& list);
  template <class T>
  static void FillListFrom(const std::vector<T*>& items, IListBox& list) {
    FillListFrom(std::vector<TDaten*>(items.begin(), items.end()), list);
  }

  /// Exchange sort by NameSortKey (upper-case umlauts folded, Windows-1252 byte order); positions stay.
  void SortByName();

  int count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const std::string& idList() const { return idList_; }

 private:
  void AddItem(std::unique_ptr<TDaten> item);
  std::unique_ptr<TDaten> DetachItem(const TDaten* item);

  std::vector<std::unique_ptr<TDaten>> items_;
  std::string idList_;
};

}  // namespace ormel
