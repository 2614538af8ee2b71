#pragma once
// The sort orders of the program: the German order of every sorted list the user sees, and the two
// byte orders that fix the order of stored lists.
#include <string>
#include <string_view>

namespace ormel {

/// The key of the German dictionary order of the sorted lists (choosers, drop-down lists): letter
/// case does not count, "Ä", "Ö", "Ü" sort as "a", "o", "u", "ß" as "ss", and the other accented
/// letters of Windows-1252 as their base letter. Keys compare byte by byte.
std::string GermanSortKey(std::string_view text);
/// `a` before `b` in the German order; texts with equal keys stand in the order of their bytes
/// ("Strasse" before "Straße"), so that the order does not depend on where the texts came from.
bool GermanLess(std::string_view a, std::string_view b);

/// The key of the item lists' sort by name: the name in Windows-1252 bytes with the upper-case
/// umlauts "Ä", "Ö", "Ü" as "A", "O", "U" (lower-case umlauts and "ß" stay, after "z").
std::string NameSortKey(std::string_view name);
/// The key of the template index lines: Windows-1252 bytes with "a" to "z" in upper case (umlauts
/// are not folded).
std::string IndexSortKey(std::string_view line);

}  // namespace ormel
