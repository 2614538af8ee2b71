#include "catalog/catalogload.h"

#include "catalog/tables.h"
#include "rules/wertecontainer.h"
#include "shell/basetypes.h"

namespace ormel {

// The file readers are being written; until then the load only sets the run-wide values.
bool LoadCatalog(int argc, const char* const* argv, std::string&) {
  RunWide().GPBudget = 110;
  RunWide().TestMode = IsTestModeArgument(argc, argv);
  return true;
}

void ReleaseCatalog() {
  twertecontainer& c = Catalog();
  c.talente.Clear();
  c.zauber.Clear();
  c.vn.Clear();
  c.sf.Clear();
  c.manoever.Clear();
  Tables().Clear();
}

}  // namespace ormel
