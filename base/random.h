#pragma once
// The one random generator of the program, seeded from the clock at start.
#include <cstdint>
#include <string>

namespace ormel {

void SeedRandomFromClock();
void SeedRandom(uint32_t seed);
/// An integer from 0 to n - 1 (0 when n < 1).
int RandomBelow(int n);
/// A die with n sides: 1 to n.
int Roll(int n);

/// The generator's whole state as text, and setting it back from such a text (tests keep the
/// draws of one test from those of another with it). A text that is no state changes nothing.
std::string RandomState();
void SetRandomState(const std::string& state);

}  // namespace ormel
