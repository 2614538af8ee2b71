/*
 * Copies the run-wide values of the program into a guard and assigns them back when it ends. The
 * wizard state is moved out instead of copied, and of the catalog only its being empty is noted. A
 * listener holds one guard per suite and one per test inside it, so a test starts from what its
 * suite has set up.
 */
#include "support/runstate.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/dialogs.h"
#include "base/random.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/wertecontainer.h"

namespace ormel::test {

bool CatalogIsEmpty() {
  const twertecontainer& c = Catalog();
  return c.talente.empty() && c.zauber.empty() && c.vn.empty() && c.sf.empty() && c.manoever.empty();
}

TRunStateGuard::TRunStateGuard()
    : runWide_(RunWide()),
      tables_(Tables()),
      catalogWasEmpty_(CatalogIsEmpty()),
      wizard_(std::move(Wizard())),
      random_(RandomState()),
      saveFailure_(SaveFailureInjected()),
      scheme_(Scheme()) {
  // Moving alone does not empty the state: a plain number such as templateGP can keep its value.
  Wizard().Clear();
  std::error_code ec;
  // On failure the path is empty, and the destructor then leaves the working directory alone.
  workingDir_ = std::filesystem::current_path(ec);
}

TRunStateGuard::~TRunStateGuard() {
  std::error_code ec;
  if (!workingDir_.empty() && std::filesystem::current_path(ec) != workingDir_)
    std::filesystem::current_path(workingDir_, ec);
  Scheme() = scheme_;
  InjectSaveFailureForTests(saveFailure_);
  SetRandomState(random_);
  Wizard() = std::move(wizard_);
  // Talents added to a catalog that was already filled are not taken out again.
  if (catalogWasEmpty_ && !CatalogIsEmpty()) ReleaseCatalog(Catalog());
  Tables() = tables_;
  RunWide() = runWide_;
}

namespace {

// One guard for the running test suite and one for the running test.
class TRunStateListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const ::testing::TestSuite&) override { suite_ = std::make_unique<TRunStateGuard>(); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { suite_.reset(); }
  void OnTestStart(const ::testing::TestInfo&) override { test_ = std::make_unique<TRunStateGuard>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { test_.reset(); }

 private:
  std::unique_ptr<TRunStateGuard> suite_;
  std::unique_ptr<TRunStateGuard> test_;
};

}  // namespace

// GoogleTest owns the listener from here on and deletes it.
void InstallRunStateGuards() { ::testing::UnitTest::GetInstance()->listeners().Append(new TRunStateListener); }

}  // namespace ormel::test
