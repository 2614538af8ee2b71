/*
 * Holds one maneuver's values; ReadLine fills them from a catalog line or a hero record, and
 * WriteLine gives back the ID alone.
 */
#pragma once
// TManoever: an unarmed maneuver.
#include <string>

#include "catalog/daten.h"

namespace ormel {

class TManoever : public TDaten {
 public:
  TStatus ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) override;
  std::string WriteLine() const override;
  void CopyFrom(const TManoever& other);

  std::string maneuverNote;
  int32_t ap = 0;
  std::string styles;
  bool fixed = false;
};

}  // namespace ormel
