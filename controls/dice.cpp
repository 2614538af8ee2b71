#include "controls/dice.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/random.h"

namespace ormel {
namespace {

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits as a number, limited to INT_MAX instead of overflowing.
long long DigitsValue(std::string_view digits) {
  long long v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return v;
}

int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

long long RollTerm(std::string_view term) {
  size_t w = term.find('W');
  if (w == std::string_view::npos) return DigitsValue(term);
  std::string_view countText = term.substr(0, w);
  std::string_view sidesText = term.substr(w + 1);
  long long count = countText.empty() ? 1 : DigitsValue(countText);
  long long sides = sidesText.empty() ? 6 : DigitsValue(sidesText);
  count = std::min<long long>(count, kMaxDicePerTerm);
  long long sum = 0;
  for (long long i = 0; i < count; ++i) sum += Roll(static_cast<int>(sides));
  return std::min<long long>(sum, INT_MAX);  // every partial result stays in the int range
}

std::vector<std::string_view> SplitAt(std::string_view text, char op) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t pos; (pos = text.find(op, start)) != std::string_view::npos; start = pos + 1)
    parts.push_back(text.substr(start, pos - start));
  parts.push_back(text.substr(start));
  return parts;
}

long long Limit(long long v) { return std::clamp<long long>(v, INT_MIN, INT_MAX); }

// "a*b*c": the product of the terms.
long long RollProduct(std::string_view text) {
  long long result = 1;
  bool first = true;
  for (std::string_view term : SplitAt(text, '*')) {
    long long v = RollTerm(term);
    result = first ? v : Limit(result * v);
    first = false;
  }
  return result;
}

// "a-b-c" is a - (b - c): each "-" subtracts the roll of everything after it.
long long RollDifference(std::string_view text) {
  std::vector<long long> values;
  for (std::string_view part : SplitAt(text, '-')) values.push_back(RollProduct(part));  // dice drawn left to right
  long long result = values.back();
  for (size_t i = values.size() - 1; i-- > 0;) result = Limit(values[i] - result);
  return result;
}

// The rolls are computed without recursion, so that a very long text cannot exhaust the stack.
long long RollChecked(std::string_view text) {
  long long sum = 0;
  for (std::string_view part : SplitAt(text, '+')) sum = Limit(sum + RollDifference(part));
  return sum;
}

}  // namespace

bool IsDiceExpression(std::string_view text) {
  if (text.empty()) return true;
  for (char c : text) {
    if (!IsDigit(c) && c != 'W' && !IsOperator(c)) return false;
  }
  if (IsOperator(text.front()) || IsOperator(text.back())) return false;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (IsOperator(text[i]) && IsOperator(text[i + 1])) return false;
    if (text[i] == 'W' && text[i + 1] == 'W') return false;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 'W') continue;
    size_t j = i + 1;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j > i + 1 && j < text.size() && text[j] == 'W') return false;
  }
  return true;
}

int RollDice(std::string_view text) {
  if (!IsDiceExpression(text) || text.empty()) return 0;
  return Clamp(RollChecked(text));
}

}  // namespace ormel
