#pragma once
// TDaten: the abstract catalog item every rule item class derives from.
#include <cstdint>
#include <string>

#include "base/fileversion.h"
#include "base/status.h"

namespace ormel {

class twertecontainer;

/// The abstract catalog item every rule item class derives from.
class TDaten {
 public:
  TDaten() = default;
  virtual ~TDaten() = default;
  TDaten(const TDaten&) = delete;
  TDaten& operator=(const TDaten&) = delete;

  /// Fills the item from a catalog line (`heroCatalog` none) or from its hero record line
  /// (`heroCatalog` is the catalog whose item the record names, `version` the hero file's version).
  /// Fails, with a German reason for data authors, when the line was not understood.
  virtual TStatus ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) = 0;
  /// The hero record line, the inverse of ReadLine without the catalog flag.
  virtual std::string WriteLine() const = 0;

  /// True when `id` equals `id_` and each non-empty filter equals its detail.
  bool Matches(const std::string& id_, const std::string& detail1Filter, const std::string& detail2Filter) const {
    // Most IDs of a list share their first letters ("T_", "SF_"): the last byte tells most of them
    // apart before the whole comparison.
    return id.size() == id_.size() && (id.empty() || id.back() == id_.back()) && id == id_ &&
           (detail1Filter.empty() || detail1Filter == detail1) && (detail2Filter.empty() || detail2Filter == detail2);
  }

  std::string name;
  std::string id;
  std::string detail1;
  std::string detail2;
  int32_t position = 0;
};

}  // namespace ormel
