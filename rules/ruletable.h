#pragma once
// Tables from an item ID to the rule that only this item has (its own prompt, price or effect).
#include <cstddef>
#include <string_view>

namespace ormel {

/// One line of a rule table: the ID and the function that carries out its rule.
template <class Fn>
struct TRule {
  std::string_view id;
  Fn fn;
};

/// The function of the table's line for the ID, or none.
template <class Fn, std::size_t N>
constexpr Fn RuleFor(const TRule<Fn> (&table)[N], std::string_view id) {
  for (const TRule<Fn>& rule : table)
    if (rule.id == id) return rule.fn;
  return nullptr;
}

/// No ID has two lines, so that the order of the lines does not matter (for static_assert).
template <class Fn, std::size_t N>
constexpr bool UniqueIds(const TRule<Fn> (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (table[i].id == table[j].id) return false;
  return true;
}

}  // namespace ormel
