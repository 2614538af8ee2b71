/*
 * Draws all numbers from one Mersenne Twister engine, so seeding it or restoring its state as text
 * decides every later draw.
 */
#include "shell/random.h"

#include <chrono>
#include <random>
#include <sstream>

namespace ormel {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(5489u);
  return engine;
}
}  // namespace

void SeedRandomFromClock() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Folds the upper half of the tick count into the lower 32 bits before the cut.
  Engine().seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

void SeedRandom(uint32_t seed) { Engine().seed(seed); }

int RandomBelow(int n) {
  // The distribution needs a range that is not empty; Roll(0) therefore gives 1.
  if (n < 1) return 0;
  std::uniform_int_distribution<int> dist(0, n - 1);
  return dist(Engine());
}

int Roll(int n) { return RandomBelow(n) + 1; }

std::string RandomState() {
  std::ostringstream out;
  out << Engine();
  return out.str();
}

void SetRandomState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937 engine;
  // Read into a local engine first, so unreadable text leaves the current state alone.
  if (in >> engine) Engine() = engine;
}

}  // namespace ormel
