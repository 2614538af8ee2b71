#pragma once
// What the sample sheet tests look for in a template or in a sheet's text.
#include <regex>
#include <string>
#include <vector>

namespace ormel::test {

/// Every placeholder ("!name!" and the like) left in the text, in order.
inline std::vector<std::string> Leftovers(const std::string& text) {
  std::vector<std::string> found;
  static const std::regex placeholder("![a-z0-9]+!");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

/// How many rows the template offers for a row placeholder.
inline int RowsFor(const std::string& templateText, const std::string& token) {
  int n = 0;
  for (size_t pos = templateText.find(token); pos != std::string::npos; pos = templateText.find(token, pos + 1)) ++n;
  return n;
}

}  // namespace ormel::test
