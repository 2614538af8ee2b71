/*
 * Builds the one catalog and its tables on first use, as function-local statics, and searches
 * tables by code from the back, so that of duplicate codes the last row wins.
 */
#include "catalog/tables.h"

#include "catalog/wertecontainer.h"

namespace ormel {

twertecontainer& Catalog() {
  static twertecontainer catalog;
  return catalog;
}

TCatalogTables& Tables() {
  static TCatalogTables tables;
  return tables;
}

std::string TableName(const std::vector<TMarke>& table, const std::string& code) {
  for (auto it = table.rbegin(); it != table.rend(); ++it) {
    if (it->code == code) return it->name;
  }
  return {};
}

int WeaponIndex(const std::string& code) {
  const auto& w = Tables().waffen;
  for (int i = static_cast<int>(w.size()) - 1; i >= 0; --i) {
    if (w[i].code == code) return i;
  }
  return -1;
}

}  // namespace ormel
