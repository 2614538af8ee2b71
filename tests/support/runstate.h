#pragma once
// TRunStateGuard: keeps every run-wide value of the program and puts it back, so that no test
// sees what another test left behind and the tests pass in any order.
#include <filesystem>
#include <string>

#include "base/runwide.h"
#include "catalog/tables.h"
#include "controls/scheme.h"
#include "wizard/wizardstate.h"

namespace ormel {
class IDialogs;
}

namespace ormel::test {

/// Takes a snapshot of the run-wide state when made and restores it when it ends: the run-wide
/// values (StartDir, the ini settings, TestMode, FreeInputMode, the GP limits ...), the reference
/// tables of the catalog, the random generator, the injected save failure,
/// the active colour scheme and the working directory. The wizard state is set aside, so that the
/// guarded code starts with an empty wizard, and comes back at the end. A catalog that was empty
/// at the start is released again at the end (a catalog loaded earlier, for a whole test suite,
/// stays as it is).
/// The test mains put one guard around every test suite and one around every test (see
/// InstallRunStateGuards), so fixtures and plain tests need no clean-up of their own.
class TRunStateGuard {
 public:
  TRunStateGuard();
  ~TRunStateGuard();
  TRunStateGuard(const TRunStateGuard&) = delete;
  TRunStateGuard& operator=(const TRunStateGuard&) = delete;

 private:
  TRunWide runWide_;
  TCatalogTables tables_;
  bool catalogWasEmpty_;
  TWizardState wizard_;
  std::string random_;
  bool saveFailure_;
  TScheme scheme_;
  std::filesystem::path workingDir_;
};

/// Whether the catalog holds no item at all.
bool CatalogIsEmpty();

/// Adds a listener to GoogleTest that runs every test suite and every test inside a
/// TRunStateGuard. Called by the test mains before RUN_ALL_TESTS.
void InstallRunStateGuards();

}  // namespace ormel::test
