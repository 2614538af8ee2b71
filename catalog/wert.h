#pragma once
// TWert: the value record every attribute, derived value, energy, talent and spell carries.
#include <cstdint>
#include <limits>

namespace ormel {

/// A 64-bit intermediate result brought into the 32 bits of a value: beyond that range it is held
/// at the nearest end. Values that fit come out unchanged.
constexpr int32_t ClampToInt32(long long v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

/// Adds to a 32-bit value without overflowing (see ClampToInt32).
constexpr void AddClamped(int32_t& value, long long amount) { value = ClampToInt32(value + amount); }

/// Ten component values; `current` holds the component sum once the hero model has computed it.
struct TWert {
  int32_t base = 0;
  int32_t current = 0;
  int32_t profession = 0;
  int32_t culture = 0;
  int32_t race = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t modifier = 0;
  int32_t purchased = 0;
  int32_t bonus = 0;

  /// Every field to its initial value; `current` is left as it is.
  void Reset() {
    base = profession = culture = race = modifier = purchased = bonus = 0;
    minimum = -99;
    maximum = 99;
  }
  /// base + race + profession + culture + modifier + purchased + bonus (held within 32 bits).
  int32_t Sum() const {
    return ClampToInt32(static_cast<long long>(base) + race + profession + culture + modifier + purchased + bonus);
  }
  void CopyFrom(const TWert& other) { *this = other; }
  bool operator==(const TWert&) const = default;
};

}  // namespace ormel
