// Dice expressions and the checks of the themed edit field.
#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "controls/dice.h"
#include "controls/fieldcheck.h"

namespace ormel {
namespace {

TEST(DiceExpression, AcceptsAndRefuses) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},       {"3W6", true},    {"W20", true},   {"2W", true},     {"W", true},      {"160+2W20", true},
      {"10-2-3", true}, {"2*W6+1", true}, {"17", true},    {"3W6W", false},  {"W+", false},    {"+5", false},
      {"5-", false},    {"2+-3", false},  {"3**2", false}, {"WW6", false},   {"3W6W2", false}, {"3w6", false},
      {"3 W6", false},  {"1W6+W", true},  {"W6W", false},  {"2W6+3W", true}, {"1d6", false},   {"Ä", false},
  };
  // Count and sides may both be left out around a W, but a term holds at most one W. Signs stand
  // only between two terms, so a leading, trailing or doubled one is refused, as are blanks and a
  // small w. The empty text counts as valid.
  for (const Case& c : cases) EXPECT_EQ(IsDiceExpression(c.text), c.valid) << c.text;
}

// Range of many rolls of the same expression.
std::pair<int, int> RollRange(const char* text, int rolls = 4000) {
  // Both bounds start far outside the results expected here, so the first roll replaces them.
  int lo = 1 << 30, hi = -(1 << 30);
  for (int i = 0; i < rolls; ++i) {
    int v = RollDice(text);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return {lo, hi};
}

TEST(DiceExpression, RollsStayInTheirRangeAndReachIt) {
  // A fixed seed keeps the outcome repeatable, since reaching both ends is a matter of chance. An
  // 18 with 3W6 comes once in 216 rolls, about 18 times in 4000. Each end of 2W20 comes once in
  // 400, hence the 20000 rolls there.
  SeedRandom(4711);
  EXPECT_EQ(RollRange("3W6"), std::make_pair(3, 18));
  EXPECT_EQ(RollRange("W20"), std::make_pair(1, 20));
  EXPECT_EQ(RollRange("2W"), std::make_pair(2, 12));
  EXPECT_EQ(RollRange("160+2W20", 20000), std::make_pair(162, 200));
  EXPECT_EQ(RollRange("W"), std::make_pair(1, 6));
}

TEST(DiceExpression, FixedArithmetic) {
  // A run of minuses groups from the right, yet a plus closes the difference before it, so neither
  // plain left nor plain right grouping gives both results.
  EXPECT_EQ(RollDice("10-2-3"), 11);  // 10 - (2 - 3)
  EXPECT_EQ(RollDice("10-2+3"), 11);  // (10 - 2) + 3
  EXPECT_EQ(RollDice("2*3+4"), 10);
  EXPECT_EQ(RollDice("20-2*3"), 14);
  EXPECT_EQ(RollDice("17"), 17);
  // 0 is the answer for the valid empty text and for refused texts alike, so the result alone
  // can't tell them apart; IsDiceExpression can.
  EXPECT_EQ(RollDice(""), 0);
  EXPECT_EQ(RollDice("3W6W"), 0);
  EXPECT_EQ(RollDice("+5"), 0);
}

TEST(DiceExpression, EveryDieIsOneDrawOfTheSharedGenerator) {
  SeedRandom(99);
  int a = RollDice("3W6");
  SeedRandom(99);
  int b = Roll(6) + Roll(6) + Roll(6);
  EXPECT_EQ(a, b);
  SeedRandom(99);
  int c = RollDice("W6-W6");
  SeedRandom(99);
  // Two statements fix which draw comes first. C++ leaves the order of operands open, which is
  // harmless in the sum above but could swap the sign of a difference.
  int first = Roll(6);
  int second = Roll(6);
  EXPECT_EQ(c, first - second);
}

TEST(DiceExpression, HugeAndLongTextsNeitherOverflowNorStall) {
  EXPECT_EQ(RollDice("99999999999999999999"), 2147483647);
  // A one-sided die shows 1, so the sum equals the number of dice rolled and reveals the cap.
  int many = RollDice("999999999W1");
  EXPECT_EQ(many, kMaxDicePerTerm);
  std::string chain = "1";
  for (int i = 0; i < 200000; ++i) chain += "+1";
  EXPECT_EQ(RollDice(chain), 200001);
  EXPECT_EQ(RollDice("2147483647+2147483647"), 2147483647);
  EXPECT_EQ(RollDice("10000W2147483647*10000W2147483647"), 2147483647);
  // The product is limited before it is subtracted: 1 - 2147483647 = -2147483646.
  EXPECT_EQ(RollDice("1-10000W2147483647*10000W2147483647"), -2147483646);
}

TEST(FieldCheck, KindsAndLimits) {
  using K = Tzapedkinds;
  EXPECT_TRUE(IsValidFieldText(K::tzetext, true, 1, 2, "alles geht"));
  EXPECT_TRUE(IsValidFieldText(K::tzeint, true, 1, 6, "6"));
  EXPECT_FALSE(IsValidFieldText(K::tzeint, true, 1, 6, "7"));
  EXPECT_FALSE(IsValidFieldText(K::tzeint, true, 1, 6, "a"));
  EXPECT_FALSE(IsValidFieldText(K::tzeint, true, 1, 6, "0"));
  // Limits count only when the flag is set, and they are inclusive: -70 passes here, while 6
  // passes and 7 fails with the range 1 to 6 on.
  EXPECT_TRUE(IsValidFieldText(K::tzeint, false, 1, 6, "-70"));
  EXPECT_FALSE(IsValidFieldText(K::tzeint, false, 0, 0, ""));
  EXPECT_FALSE(IsValidFieldText(K::tzeint, false, 0, 0, "1.5"));
  // Comma and point both serve as the decimal mark, but only one may appear and at least one digit
  // is needed.
  EXPECT_TRUE(IsValidFieldText(K::tzereal, false, 0, 0, "1,5"));
  EXPECT_TRUE(IsValidFieldText(K::tzereal, true, 1, 2, "1.75"));
  EXPECT_FALSE(IsValidFieldText(K::tzereal, true, 1, 2, "2.5"));
  // C's strtod would accept this word, and comparing NaN with limits is always false, so it has to
  // be refused as text.
  EXPECT_FALSE(IsValidFieldText(K::tzereal, false, 0, 0, "nan"));
  EXPECT_FALSE(IsValidFieldText(K::tzereal, false, 0, 0, "1.2.3"));
  EXPECT_FALSE(IsValidFieldText(K::tzereal, false, 0, 0, "."));
  EXPECT_TRUE(IsValidFieldText(K::tzedice, false, 0, 0, "160+2W20"));
  EXPECT_FALSE(IsValidFieldText(K::tzedice, false, 0, 0, "3W6W"));
}

}  // namespace
}  // namespace ormel
