#include "base/random.h"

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
  Engine().seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

void SeedRandom(uint32_t seed) { Engine().seed(seed); }

int RandomBelow(int n) {
  if (n < 1) return 0;
  // The 32-bit outputs of the Mersenne Twister are the same with every standard library, but the
  // mapping of std::uniform_int_distribution is not. Drawing by rejection keeps the numbers even and
  // makes a seed give the same dice, names and heroes wherever the program was built.
  const uint32_t range = static_cast<uint32_t>(n);
  const uint32_t limit = static_cast<uint32_t>(0x100000000ull - 0x100000000ull % range);  // 0: no rejection
  uint32_t x = static_cast<uint32_t>(Engine()());
  while (limit != 0 && x >= limit) x = static_cast<uint32_t>(Engine()());
  return static_cast<int>(x % range);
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
  if (in >> engine) Engine() = engine;
}

}  // namespace ormel
