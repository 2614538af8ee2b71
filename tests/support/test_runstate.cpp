// The guard that keeps the tests apart: everything run-wide a test changes comes back.
#include "support/runstate.h"

#include <gtest/gtest.h>

#include "base/dialogs.h"
#include "base/random.h"
#include "base/textfile.h"
#include "catalog/talent.h"
#include "catalog/wertecontainer.h"
#include "support/testsupport.h"

namespace ormel::test {
namespace {

TEST(RunStateGuard, PutsBackEveryRunWideValue) {
  const TRunWide runWide = RunWide();
  const TCatalogTables tables = Tables();
  const std::string random = RandomState();
  const TScheme scheme = Scheme();
  const auto cwd = std::filesystem::current_path();
  // A condition for the rest: the guard releases the catalog only if it was empty when the guard
  // was made, so with a filled one the checks below could not hold.
  ASSERT_TRUE(CatalogIsEmpty());
  ASSERT_TRUE(Wizard().Empty());
  // Declared outside the block, so that the guard has left this directory before it is deleted.
  TTempDir elsewhere;
  {
    TRunStateGuard guard;
    RunWide().StartDir = "/anderswo/";
    RunWide().SchemeName = "dunkel.csf";
    RunWide().ViewerProgram = "/usr/bin/anzeiger";
    RunWide().MaxNachteilGP = 1;
    RunWide().MaxSchlechteEigenschaftenGP = 2;
    RunWide().ProzentEigenschaftenGP = 3;
    RunWide().GPBudget = 4;
    // Turned round instead of set to true, so the value differs from the outer one whichever that
    // was.
    RunWide().TestMode = !RunWide().TestMode;
    RunWide().FreeInputMode = !RunWide().FreeInputMode;
    Catalog().AddTalent()->id = "T_KLET";
    Tables().merkmale = {{"M_HELL", "Hellsicht", 1}};
    Tables().skt[0][0] = 99;
    Wizard().rasse = std::make_unique<TTyp>();
    Wizard().templateGP = 17;
    SeedRandom(4711);
    // A draw after the seeding moves the generator on; its whole state is compared below, so both
    // changes must be undone.
    RandomBelow(100);
    InjectSaveFailureForTests(true);
    Scheme().windowColor = MakeColor(1, 2, 3);
    Scheme().windowPicture = "wald.jpg";
    std::filesystem::current_path(elsewhere.path());
  }
  EXPECT_EQ(RunWide().StartDir, runWide.StartDir);
  EXPECT_EQ(RunWide().SchemeName, runWide.SchemeName);
  EXPECT_EQ(RunWide().ViewerProgram, runWide.ViewerProgram);
  EXPECT_EQ(RunWide().MaxNachteilGP, runWide.MaxNachteilGP);
  EXPECT_EQ(RunWide().MaxSchlechteEigenschaftenGP, runWide.MaxSchlechteEigenschaftenGP);
  EXPECT_EQ(RunWide().ProzentEigenschaftenGP, runWide.ProzentEigenschaftenGP);
  EXPECT_EQ(RunWide().GPBudget, runWide.GPBudget);
  EXPECT_EQ(RunWide().TestMode, runWide.TestMode);
  EXPECT_EQ(RunWide().FreeInputMode, runWide.FreeInputMode);
  EXPECT_TRUE(CatalogIsEmpty());
  EXPECT_EQ(Catalog().FindTalent("T_KLET"), nullptr);
  EXPECT_TRUE(Tables().merkmale.empty());
  // The table is compared as a whole, so the 99 written to its first place must be gone.
  EXPECT_EQ(Tables().skt, tables.skt);
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_EQ(Wizard().templateGP, 0);
  EXPECT_EQ(RandomState(), random);
  EXPECT_FALSE(SaveFailureInjected());
  EXPECT_EQ(Scheme(), scheme);
  EXPECT_EQ(std::filesystem::current_path(), cwd);
}

// The guard moves the outer wizard aside and back, so the culture held by a unique_ptr returns
// with its name, although the type cannot simply be copied along with its owner.
TEST(RunStateGuard, GuardedCodeStartsWithAnEmptyWizardAndTheOuterOneComesBack) {
  Wizard().kultur = std::make_unique<TTyp>();
  Wizard().kultur->name = "Mittelreich";
  Wizard().templateGP = 3;
  {
    TRunStateGuard guard;
    EXPECT_TRUE(Wizard().Empty());
    EXPECT_EQ(Wizard().templateGP, 0);
    // A culture without the name: if the guard failed to put the outer one back, the name check
    // below would show it.
    Wizard().kultur = std::make_unique<TTyp>();
  }
  // Must stop the test on null, because the next line goes through the pointer.
  ASSERT_NE(Wizard().kultur, nullptr);
  EXPECT_EQ(Wizard().kultur->name, "Mittelreich");
  EXPECT_EQ(Wizard().templateGP, 3);
}

// The inner guard finds the catalog filled and so must not release it when it ends. The talent
// does not outlast the test if the catalog was empty before: the main's guard around the test then
// releases it.
TEST(RunStateGuard, ACatalogLoadedBeforeStays) {
  Catalog().AddTalent()->id = "T_SWIM";
  {
    TRunStateGuard guard;
    EXPECT_FALSE(CatalogIsEmpty());
  }
  EXPECT_NE(Catalog().FindTalent("T_SWIM"), nullptr);
}

}  // namespace
}  // namespace ormel::test
