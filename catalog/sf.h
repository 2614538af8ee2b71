#pragma once
// TSF: a special ability ("SF...") or ritual of the catalog, or a hero's copy of one.
#include <memory>
#include <string>

#include "catalog/daten.h"

namespace ormel {

class TVoraussetzung;

class TSF : public TDaten {
 public:
  TSF();
  ~TSF() override;

  TStatus ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) override;
  std::string WriteLine() const override;
  void CopyFrom(const TSF& other);
  /// Name without its bracketed part, ": " detail1, " (" detail2 ")", " (" points ")" as set.
  std::string Description(const twertecontainer& names) const;
  /// Source text of the prerequisite ("" without one).
  std::string PrerequisiteText() const;

  int32_t points = 0;
  int32_t ap = 0;
  bool repeatable = false;
  bool fixed = false;
  std::unique_ptr<TVoraussetzung> prerequisite;
  std::string ritualProbe;
  std::string note;
  std::string heroTypes;
  std::string ritualNote;
  std::string ritualGroup;
  char category = 0;  ///< "A", "K", "O", "D", "M", "R"; 0 for rituals
  /// Prerequisites currently met; maintained by the hero model.
  bool satisfied = true;

 private:
  TStatus ReadRecord(const std::string& line, const twertecontainer& catalog);
};

}  // namespace ormel
