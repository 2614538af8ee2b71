#pragma once
// TChangeHistory: the changes of the talents and spells windows that "<<UNDO" takes back and
// "REDO>>" makes again. In AP mode the history belongs to one hero: another hero, or the same one
// loaded anew, starts without one.
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"
#include "rules/held.h"

namespace ormel {

template <class Change>
class TChangeHistory {
 public:
  /// Forgets the changes.
  void Clear() {
    changes_.clear();
    cursor_ = -1;
  }
  /// Forgets the changes and the hero they belonged to.
  void Forget() {
    Clear();
    heroKey_.clear();
    hero_ = nullptr;
  }
  /// The history goes on for the same hero and starts anew for another one (a hero is known by
  /// its name and profession and by where it lives).
  void Follow(const theld& hero) {
    const std::string key = hero.name + hero.professionName;
    if (key == heroKey_ && &hero == hero_) return;
    heroKey_ = key;
    hero_ = &hero;
    Clear();
  }
  /// A new change drops the changes that were taken back.
  void Record(Change change) {
    changes_.resize(static_cast<size_t>(cursor_ + 1));
    changes_.push_back(std::move(change));
    cursor_ = static_cast<int>(changes_.size()) - 1;
  }
  bool CanUndo() const { return cursor_ >= 0; }
  bool CanRedo() const { return cursor_ + 1 < static_cast<int>(changes_.size()); }
  /// Takes the last change back through `apply(change, -1)`; `ready` false: there is nothing to
  /// take back (no hero is shown).
  template <class F>
  TStatus Undo(bool ready, F apply) {
    if (!ready || !CanUndo()) return TStatus::Fail("Es gibt nichts zurückzunehmen.");
    const TStatus s = apply(changes_[cursor_], -1);
    if (s) --cursor_;
    return s;
  }
  /// Makes the next change taken back again through `apply(change, +1)`.
  template <class F>
  TStatus Redo(bool ready, F apply) {
    if (!ready || !CanRedo()) return TStatus::Fail("Es gibt nichts wiederherzustellen.");
    const TStatus s = apply(changes_[cursor_ + 1], +1);
    if (s) ++cursor_;
    return s;
  }

  const std::vector<Change>& Changes() const { return changes_; }
  int Cursor() const { return cursor_; }

 private:
  std::vector<Change> changes_;
  int cursor_ = -1;
  std::string heroKey_;
  const theld* hero_ = nullptr;
};

}  // namespace ormel
