#pragma once
// The versions of the hero and template files; the program's version is the one it writes.

namespace ormel {

/// Versions of the hero and template files, as their first line gives them ("1.0", "1.01", "102").
inline constexpr int kFileVersion100 = 100;
inline constexpr int kFileVersion101 = 101;
/// From 102 on, talent records carry the attack and parry bonuses and templates the starting capital.
inline constexpr int kFileVersion102 = 102;
/// The version this program writes.
inline constexpr int kCurrentFileVersion = kFileVersion102;

}  // namespace ormel
