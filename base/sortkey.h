#pragma once
// The sort orders of the program: the German order of every sorted list the user sees, and the two
// byte orders that fix the order of stored lists.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace ormel {

/// The key of the German dictionary order of the sorted lists (choosers, drop-down lists): letter
/// case does not count, "Ä", "Ö", "Ü" sort as "a", "o", "u", "ß" as "ss", and the other accented
/// letters of Windows-1252 as their base letter. Keys compare byte by byte.
std::string GermanSortKey(std::string_view text);
/// `a` before `b` in the German order; texts with equal keys stand in the order of their bytes
/// ("Strasse" before "Straße"), so that the order does not depend on where the texts came from.
bool GermanLess(std::string_view a, std::string_view b);

/// Sorts `items` stably in the German order of `text(item)`: the same order as std::stable_sort
/// with GermanLess, with each item's key computed once instead of in every comparison.
template <class T, class Text>
void GermanStableSort(std::vector<T>& items, Text text) {
  struct TKeyed {
    std::string key;
    size_t index;
  };
  std::vector<TKeyed> keyed;
  keyed.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) keyed.push_back({GermanSortKey(text(items[i])), i});
  std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyed& a, const TKeyed& b) {
    if (a.key != b.key) return a.key < b.key;
    return std::string_view(text(items[a.index])) < std::string_view(text(items[b.index]));
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const TKeyed& k : keyed) sorted.push_back(std::move(items[k.index]));
  items = std::move(sorted);
}

/// The key of the item lists' sort by name: the name in Windows-1252 bytes with the upper-case
/// umlauts "Ä", "Ö", "Ü" as "A", "O", "U" (lower-case umlauts and "ß" stay, after "z").
std::string NameSortKey(std::string_view name);
/// The key of the template index lines: Windows-1252 bytes with "a" to "z" in upper case (umlauts
/// are not folded).
std::string IndexSortKey(std::string_view line);

}  // namespace ormel
