/*
 * Books point payments: Pay splits a cost over the hero's two pools and records the parts,
 * RefundLast returns exactly those parts, and TakeAll and Restore move entries without changing
 * the pools.
 */
#include "wizard/spending.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "rules/held.h"

namespace ormel {

void TSpendingList::Pay(theld& hero, const TDaten* item, double cost, bool knowledge) {
  TSpendingEntry e{item, 0, 0};
  // With 3 points in wissensGP and a cost of 5, 3 come from there and 2 from restGP. The cost must
  // not be negative, since clamp needs ordered bounds.
  if (knowledge) e.wissen = std::clamp(hero.wissensGP, 0.0, cost);
  e.rest = cost - e.wissen;
  hero.wissensGP -= e.wissen;
  hero.restGP -= e.rest;
  entries_.push_back(e);
}

bool TSpendingList::RefundLast(theld& hero, const TDaten* item) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->item != item) continue;
    hero.restGP += it->rest;
    hero.wissensGP += it->wissen;
    // base() points one past the reverse iterator's element, hence the step before erasing.
    entries_.erase(std::next(it).base());
    return true;
  }
  return false;
}

std::vector<TSpendingEntry> TSpendingList::TakeAll(const TDaten* item) {
  std::vector<TSpendingEntry> taken;
  std::vector<TSpendingEntry> kept;
  for (const TSpendingEntry& e : entries_) (e.item == item ? taken : kept).push_back(e);
  entries_ = std::move(kept);
  return taken;
}

void TSpendingList::Restore(const std::vector<TSpendingEntry>& entries) {
  entries_.insert(entries_.end(), entries.begin(), entries.end());
}

std::string PointsText(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  std::string s = buf;
  // Large numbers stay whole numbers instead of turning into an exponent.
  if (s.find('e') != std::string::npos) {
    // With 3 digits, 1234 first becomes "1.23e+03" and is written again as "1234".
    std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
    s = buf;
  }
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace ormel
