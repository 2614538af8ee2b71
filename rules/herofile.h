#pragma once
// The hero file (".he4"): SaveHero and LoadHero, the only writer and reader of heroes.
#include <string>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"

namespace ormel {

class theld;

/// The file's lines as SaveHero writes them (format version 102).
TStrings HeroLines(const theld& hero);

/// The bytes SaveHero writes.
std::string HeroFileBytes(const theld& hero);

/// Writes the hero through a temporary file and a rename; fails on any I/O error, the old
/// file then stays as it was and the reason says why.
TStatus SaveHero(const theld& hero, const std::string& path);

/// Writes the hero as SaveHero does, but only into a new file: when anything stands at `path`
/// (also one made at the same moment by another program) nothing is written and `taken` is set.
TStatus SaveNewHero(const theld& hero, const std::string& path, bool* taken = nullptr);

/// What LoadHero saw besides its status.
struct THeroLoadInfo {
  int version = 0;                   ///< from the first line (0 when it could not be read)
  std::vector<std::string> skipped;  ///< item lines left out (unknown ID or unreadable record)
};

/// Reads a hero file into `hero`. Fails when the file cannot be opened or a line is missing
/// or unreadable, the reason naming file, line and what was expected; what was read before stays
/// in the hero. Advantages and special abilities
/// are added through their acquisition rules (gift and ritual-knowledge talents come back, with
/// their stored records and in their place in the talent list), their effects are not applied again. Derived values,
/// costs and lists are recomputed in either case.
TStatus LoadHero(theld& hero, const std::string& path, THeroLoadInfo* info = nullptr);

}  // namespace ormel
