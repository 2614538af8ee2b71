#pragma once
// TWert: the value record every attribute, derived value, energy, talent and spell carries.
#include <cstdint>

namespace ormel {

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
  /// base + race + profession + culture + modifier + purchased + bonus.
  int32_t Sum() const { return base + race + profession + culture + modifier + purchased + bonus; }
  void CopyFrom(const TWert& other) { *this = other; }
  bool operator==(const TWert&) const = default;
};

}  // namespace ormel
