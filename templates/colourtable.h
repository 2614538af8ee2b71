#pragma once
// The hair and eye colour tables of a race as the template editor shows them in its memos.
#include <array>
#include <optional>
#include <string>

#include "base/textutil.h"

namespace ormel {

/// A colour table: entry n (1 to 20) is the colour for a d20 roll of n; entry 0 is unused.
using TColourTable = std::array<std::string, 21>;

/// The memo lines of a table: one line per run of equal entries ("1-10 blond", "20 rot"). Runs of
/// empty entries give no line, except one that ends at entry 20, which gives its numbers and the
/// blank without a colour.
TStrings ColourTableLines(const TColourTable& table);

/// Reads memo lines back, from the last line to the first. A line is a first number, optionally
/// "-" and a second number, one separator character and the colour; a line without a first number
/// or with one above 20 counts for nothing, a second number above 20 is taken as 20, one below the
/// first makes the line a single entry. Nothing when two lines set the same entry or an entry
/// stays unset or empty.
std::optional<TColourTable> ParseColourTable(const TStrings& lines);

}  // namespace ormel
