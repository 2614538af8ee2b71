#pragma once
// The reference tables, the ritual group list and the improvement cost table of the catalog.
#include <array>
#include <string>
#include <vector>

namespace ormel {

class twertecontainer;

/// A code and its name: traditions, marks, representations, armour.
struct TMarke {
  std::string code;
  std::string name;
};
using TRuestung = TMarke;

/// A spell feature with its class number.
struct TMerkmal {
  std::string code;
  std::string name;
  int32_t number = 0;
};

/// A weapon with the combat talents it is used with (IDs separated by "|").
struct TWaffe {
  std::string code;
  std::string name;
  std::string talents;
};

/// A familiar with its GP price and a second number.
struct TVertrauter {
  std::string code;
  std::string name;
  int32_t gp = 0;
  int32_t number = 0;
};

/// Everything the catalog load fills besides the item lists.
struct TCatalogTables {
  std::vector<TMarke> traditionen;
  std::vector<TMarke> marken;
  std::vector<TMarke> repr;
  std::vector<TMerkmal> merkmale;
  std::vector<TWaffe> waffen;
  std::vector<TRuestung> ruestungen;
  std::vector<TVertrauter> vertraute;
  /// Ritual groups: the codes and, in parallel, the second field of their lines.
  std::vector<std::string> ritualGroups;
  std::vector<std::string> ritualGroupTexts;
  /// Improvement cost table: column "A" + i, row r.
  std::array<std::array<double, 32>, 9> skt{};

  void Clear() { *this = TCatalogTables(); }
};

/// The one rule catalog and its tables, filled once at start.
twertecontainer& Catalog();
TCatalogTables& Tables();

/// Name of the last row with this code, or "" (exact comparison).
std::string TableName(const std::vector<TMarke>& table, const std::string& code);
/// Index of the last weapon row with this code, or -1.
int WeaponIndex(const std::string& code);

}  // namespace ormel
