#pragma once
// TVN: an advantage ("V_") or disadvantage ("N_").
#include <string>

#include "catalog/daten.h"

namespace ormel {

class TVN : public TDaten {
 public:
  TVN() = default;
  TStatus ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) override;
  std::string WriteLine() const override;
  void CopyFrom(const TVN& other);
  /// Name without its bracketed part, then ": " detail1 and " (" detail2 ")" as display names,
  /// then " (" level ")" when the level is not 0.
  std::string Description(const twertecontainer& names) const;

  bool gift = false;
  bool badTrait = false;
  bool fixed = false;
  int32_t lowerLimit = 0;
  int32_t maxLevel = 0;
  int32_t level = 0;
  int32_t gp = 0;
  int32_t divisor = 0;
  int32_t startLevel = 0;
  std::string giftProbe;
  std::string opposite;
  std::string excludedBy;
  std::string heroTypes;
  std::string upgrade;

 private:
  TStatus ReadRecord(const std::string& line, const twertecontainer& catalog);
};

}  // namespace ormel
