#pragma once
// TZauber: a spell; TSubRep: one representation in which it is known.
#include <string>
#include <vector>

#include "catalog/daten.h"
#include "catalog/wert.h"

namespace ormel {

struct TSubRep {
  std::string rep;
  std::string as;
  int32_t spread = 0;
  bool operator==(const TSubRep&) const = default;
};

class TZauber : public TDaten {
 public:
  TStatus ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) override;
  std::string WriteLine() const override;
  void CopyFrom(const TZauber& other);
  /// True when some representation entry is `rep` with at least `minSpread`.
  bool KnownIn(const std::string& rep, int minSpread) const;
  /// Feature names from the feature table, joined by "," (short: first four characters).
  std::string FeatureNames(bool shortNames) const;

  std::string representation;
  std::string features;
  std::string probe;
  char column = 0;
  double costFactor1 = 0;
  double costFactor2 = 0;
  bool active = false;
  bool houseSpell = false;
  TWert value;
  std::vector<TSubRep> representations;

 private:
  TStatus ReadRecord(const std::string& line, const twertecontainer& catalog);
};

}  // namespace ormel
