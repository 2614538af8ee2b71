/*
 * Walks UTF-8 text from the left, one byte for an allowed ASCII character and a whole sequence for
 * an umlaut or ß; empty text passes.
 */
#include "shell/inputcheck.h"

#include <string>

namespace ormel {

bool IsPlainInput(std::string_view text) {
  static const std::string_view kUmlauts[] = {"Ä", "Ö", "Ü", "ß", "ä", "ö", "ü"};
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
        (c >= 'a' && c <= 'z')) {
      ++i;
      continue;
    }
    bool found = false;
    for (std::string_view u : kUmlauts) {
      // substr stops at the end of the text, so a cut-off sequence matches nothing and is refused.
      if (text.substr(i, u.size()) == u) {
        i += u.size();
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace ormel
