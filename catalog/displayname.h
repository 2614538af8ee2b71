#pragma once
// Display names of catalog items.
#include <string>

namespace ormel {

/// Name without its first bracketed part ("[" up to the next "]", both removed), as
/// descriptions of advantages and special abilities show it.
std::string NameWithoutBracket(const std::string& name);

}  // namespace ormel
