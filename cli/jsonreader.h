#pragma once
// A strict reader of JSON documents given by the user (creation scripts): UTF-8 only, no
// duplicate keys, no trailing text, bounded nesting and size, whole numbers in a given range; a
// failure names the line and the column in German. Reading takes time linear in the text.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "base/status.h"

namespace ormel::cli {

/// Objects keep the order in which their keys were written.
using TJson = nlohmann::ordered_json;

/// What a document may hold. The defaults lie far above anything a creation script needs.
struct TJsonLimits {
  int maxDepth = 64;                                    ///< objects and lists inside each other
  size_t maxValues = 5000;                              ///< values of every kind, containers included
  long long minNumber = -1000000, maxNumber = 1000000;  ///< every number is a whole number in here
};

/// Parses `text`. The reason of a failure reads "Zeile L, Spalte C: ..." (columns count
/// characters, not bytes); what it quotes from the text is cut short. When `work` is given, it
/// receives the number of steps the reader took (bytes looked at and values stored), for tests
/// that check the growth.
TResult<TJson> ParseStrictJson(const std::string& text, const TJsonLimits& limits = {}, size_t* work = nullptr);

/// Where byte `offset` of `text` stands: "Zeile L, Spalte C".
std::string JsonPosition(const std::string& text, size_t offset);

}  // namespace ormel::cli
