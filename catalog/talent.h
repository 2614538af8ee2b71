#pragma once
// TTalent: a talent, language or script of the catalog, or a hero's copy of one.
#include <memory>
#include <string>

#include "catalog/daten.h"
#include "catalog/wert.h"

namespace ormel {

class TVoraussetzung;

class TTalent : public TDaten {
 public:
  TTalent();
  ~TTalent() override;

  TStatus ReadLine(const std::string& line, bool catalog, int version) override;
  std::string WriteLine() const override;
  /// Takes over the catalog data of another talent (not hint, details and position).
  void CopyFrom(const TTalent& other);
  /// Source text of the prerequisite ("" without one).
  std::string PrerequisiteText() const;

  std::string hint;
  std::string probe;
  std::string ebe;
  std::unique_ptr<TVoraussetzung> prerequisite;
  int32_t threshold = 0;
  int32_t group = 0;
  char column = 0;
  double costFactor1 = 0;
  double costFactor2 = 0;
  int8_t kind = 0;  ///< 0 basic, 1 ordinary, 2 marked "R"
  TWert value;
  bool active = false;
  std::string family;
  std::string script;
  std::string oldForm;
  int32_t complexity = 0;
  bool motherTongue = false;
  bool secondLanguage = false;
  bool markL = false;
  int32_t attack = 0;
  int32_t parry = 0;
  int32_t attackShare = 0;
  int32_t attackBonus = 0;
  int32_t parryBonus = 0;

 private:
  void ResetCatalogFields();
  TStatus ReadRecord(const std::string& line, int version);
};

}  // namespace ormel
