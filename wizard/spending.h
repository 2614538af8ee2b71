#pragma once
// The talent points of hero creation: the two pools `restGP` and `wissensGP` of the hero and the
// spending list that steps 3 and 4 share, so that lowering a value gives back what raising it took.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class TDaten;
class theld;

/// One paid raise: the talent or spell it paid for and the parts taken from each pool.
struct TSpendingEntry {
  const TDaten* item = nullptr;
  double rest = 0;
  double wissen = 0;
};

/// The spending list of steps 3 and 4 (creation mode only).
class TSpendingList {
 public:
  /// Takes `cost` from the pools and appends an entry. Knowledge raises (groups 4 to 6 and
  /// spells) take from `wissensGP` as far as it reaches and the rest from `restGP`.
  void Pay(theld& hero, const TDaten* item, double cost, bool knowledge);
  /// Gives back the last entry of the item to both pools and removes it; false when it has none.
  bool RefundLast(theld& hero, const TDaten* item);
  /// Takes out every entry of the item (in list order) without touching the pools.
  std::vector<TSpendingEntry> TakeAll(const TDaten* item);
  /// Puts entries back (after the ones standing there).
  void Restore(const std::vector<TSpendingEntry>& entries);
  void Clear() { entries_.clear(); }
  const std::vector<TSpendingEntry>& Entries() const { return entries_; }

 private:
  std::vector<TSpendingEntry> entries_;
};

/// Brings a talent or spell to `target` one step at a time, as the "+" and "-" of its row do (an
/// inactive one is activated first); the refusal names where it stopped and why.
template <class Entry, class Raise, class Lower>
TStatus StepValueTo(Entry& e, int target, Raise raise, Lower lower) {
  for (int guard = 0; guard < 100; ++guard) {
    if (e.active && e.value.current == target) return TStatus::Ok();
    const bool up = !e.active || e.value.current < target;
    const TStatus changed = up ? raise(e) : lower(e);
    if (!changed)
      return TStatus::Fail("\"" + e.name + "\" erreicht den Wert " + std::to_string(target) + " nicht (steht auf " +
                           std::to_string(e.value.current) + (e.active ? "" : ", inaktiv") + "). " + changed.Reason());
  }
  return TStatus::Fail("\"" + e.name + "\" erreicht den Wert " + std::to_string(target) + " nicht.");
}

/// A number with at most `digits` significant digits and a decimal comma ("500", "12,5").
std::string PointsText(double value, int digits);

}  // namespace ormel
