#pragma once
// A strict reader of JSON documents given by the user (creation scripts): UTF-8 only, no
// duplicate keys, no trailing text; a failure names the line and the column in German.
#include <nlohmann/json.hpp>
#include <string>

#include "base/status.h"

namespace ormel::cli {

/// Objects keep the order in which their keys were written.
using TJson = nlohmann::ordered_json;

/// Parses `text`. The reason of a failure reads "Zeile L, Spalte C: ..." (columns count
/// characters, not bytes).
TResult<TJson> ParseStrictJson(const std::string& text);

/// Where byte `offset` of `text` stands: "Zeile L, Spalte C".
std::string JsonPosition(const std::string& text, size_t offset);

}  // namespace ormel::cli
