// Dice expressions on arbitrary text: the check and the roll never crash or stall, and a text the
// check refuses rolls 0.
#include "base/random.h"
#include "controls/dice.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SeedRandom(4711);
  const bool valid = IsDiceExpression(text);
  const int rolled = RollDice(text);
  if (!valid) fuzz::Check(rolled == 0);
  return 0;
}
