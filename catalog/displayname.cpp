#include "catalog/displayname.h"

#include "catalog/tables.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"

namespace ormel {

std::string PrerequisiteDisplayText(const TVoraussetzung& prerequisite) { return prerequisite.DisplayText(Catalog()); }

std::string CatalogDisplayName(const std::string& code) { return Catalog().DisplayName(code, false, false); }

std::string NameWithoutBracket(const std::string& name) {
  size_t open = name.find('[');
  if (open == std::string::npos) return name;
  size_t close = name.find(']', open);
  if (close == std::string::npos) return name;
  return name.substr(0, open) + name.substr(close + 1);
}

}  // namespace ormel
