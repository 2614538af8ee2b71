/*
 * Gathers the typed item lists and the plain rule data that goes with them in one base class.
 * Entries are reached through the Find and Add methods, but the lists are public and are also
 * walked or changed directly, as AcquireVN and RemoveVN do.
 */
#pragma once
// twertecontainer: the five item lists and rule lists shared by the catalog, templates and heroes.
#include <array>
#include <string>

#include "catalog/container.h"
#include "catalog/textutil.h"

namespace ormel {

class TTalent;
class TZauber;
class TVN;
class TSF;
class TManoever;

class twertecontainer {
 public:
  twertecontainer();
  virtual ~twertecontainer();
  twertecontainer(const twertecontainer&) = delete;
  twertecontainer& operator=(const twertecontainer&) = delete;

  TTalent* FindTalent(const std::string& id) const;
  TZauber* FindSpell(const std::string& id) const;
  TVN* FindVN(const std::string& id, const std::string& detail1 = {}) const;
  TSF* FindSF(const std::string& id, const std::string& detail1 = {}, const std::string& detail2 = {},
              bool activeOnly = false) const;
  TManoever* FindManeuver(const std::string& id) const;

  TTalent* AddTalent();
  TZauber* AddSpell();
  TVN* AddVN();
  TSF* AddSF();
  TManoever* AddManeuver();

  TOBContainer talente;
  TOBContainer zauber;
  std::string name;
  TOBContainer vn;
  TOBContainer sf;
  TOBContainer manoever;
  std::string empfohlen;
  std::string ungeeignet;
  std::string groesse;
  int32_t kategorie = 0;
  int32_t gewichtsabzug = 0;
  std::array<std::string, 21> haarfarben;  ///< indexed 1..20
  std::array<std::string, 21> augenfarben; ///< indexed 1..20
  // TemplateCostChange reads the price after the colon: "V_GUG:5" sets 5 GP, "V_GUG" alone 0, and
  // the last entry naming the ID wins.
  TStrings vnkosten;
  TStrings sfverbilligt;
  int32_t somax = 99;
  bool gestreift = false;
  TStrings sonderregeln;
  TStrings besitz;
  std::string vnliste = ",";
  std::string sfliste = ",";
  std::string talentliste = ",";
  // Starting with a comma lets a search for ",HEL" match the first mark too, and only where a mark
  // begins.
  std::string markenliste = ",";
  std::string zauberliste = ",";
  std::string marken;
  std::string tradition;
  std::string gegenelemente;
};

}  // namespace ormel
