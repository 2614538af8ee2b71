#pragma once
// The display name of a rule code as the catalog gives it (DisplayName with both flags false).
#include <string>

namespace ormel {

class TVoraussetzung;

/// German text for any rule code, looked up in the loaded catalog.
std::string CatalogDisplayName(const std::string& code);

/// German text of a prerequisite, codes named from the loaded catalog.
std::string PrerequisiteDisplayText(const TVoraussetzung& prerequisite);

/// Name without its first bracketed part ("[" up to the next "]", both removed), as
/// descriptions of advantages and special abilities show it.
std::string NameWithoutBracket(const std::string& name);

}  // namespace ormel
