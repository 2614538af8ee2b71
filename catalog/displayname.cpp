/*
 * Cuts one bracketed part out of a name; the spaces around it stay, so "A [x]" becomes "A ".
 */
#include "catalog/displayname.h"

namespace ormel {

std::string NameWithoutBracket(const std::string& name) {
  size_t open = name.find('[');
  if (open == std::string::npos) return name;
  // Starting at the opening bracket skips a "]" that stands before it.
  size_t close = name.find(']', open);
  if (close == std::string::npos) return name;
  return name.substr(0, open) + name.substr(close + 1);
}

}  // namespace ormel
