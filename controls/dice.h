#pragma once
// Dice expressions such as "3W6", "160+2W20" or "10-2-3", used for heights and similar values.
#include <string_view>

namespace ormel {

/// True for an empty text, or a text of digits, "W", "+", "-" and "*" where no operator stands
/// first, last or beside another operator, no "W" stands beside another "W", and no "W" with
/// digits after it is followed by another "W" ("3W6W").
bool IsDiceExpression(std::string_view text);

/// Rolls the expression with the program's one random generator; 0 when it is no dice expression.
/// "+" and "-" split at their first occurrence and roll the rest as a whole (so "10-2-3" is
/// 10 - (2 - 3)); "xWy" rolls x dice (1 when missing) of y sides (6 when missing).
int RollDice(std::string_view text);

/// Most dice one term may roll; larger counts are limited so that no text can stall the program.
inline constexpr int kMaxDicePerTerm = 10000;

}  // namespace ormel
