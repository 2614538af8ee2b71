#pragma once
// The one random generator of the program, seeded from the clock at start.
#include <cstdint>

namespace ormel {

void SeedRandomFromClock();
void SeedRandom(uint32_t seed);
/// An integer from 0 to n - 1 (0 when n < 1).
int RandomBelow(int n);
/// A die with n sides: 1 to n.
int Roll(int n);

}  // namespace ormel
