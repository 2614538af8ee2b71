#include "catalog/displayname.h"

#include "catalog/tables.h"
#include "rules/prerequisite.h"
#include "rules/wertecontainer.h"

namespace ormel {
namespace {

// The value container gives the display names; until its DisplayName is available the code
// stands for itself.
template <class C>
std::string NameFrom(const C& c, const std::string& code) {
  if constexpr (requires { c.DisplayName(code, false, false); }) {
    return c.DisplayName(code, false, false);
  } else {
    return code;
  }
}

template <class P>
std::string TextOf(const P& p) {
  if constexpr (requires { p.DisplayText(Catalog()); }) {
    return p.DisplayText(Catalog());
  } else {
    return p.SourceText();
  }
}

}  // namespace

std::string PrerequisiteDisplayText(const TVoraussetzung& prerequisite) { return TextOf(prerequisite); }

std::string CatalogDisplayName(const std::string& code) { return NameFrom(Catalog(), code); }

std::string NameWithoutBracket(const std::string& name) {
  size_t open = name.find('[');
  if (open == std::string::npos) return name;
  size_t close = name.find(']', open);
  if (close == std::string::npos) return name;
  return name.substr(0, open) + name.substr(close + 1);
}

}  // namespace ormel
