// The program's start with a name table of 40,000 regions: the editor reads it at start, so the
// main menu only appears once the table is sorted. The sort must take n log n comparisons, and
// the editor's region menu lists every region in order.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "editor/editor.h"
#include "editor/namengenerator.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/shellfixture.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

class LargeNameTable : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    test::CopyTree(test::SampleDir(), dir.path());
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
  }
  void TearDown() override {
    TGuiDialogs::SetErrorSink(nullptr);
    TShellFixture::TearDown();
  }
  std::vector<std::string> errors;
  TApplicationWindows windows;
};

TEST_F(LargeNameTable, TheMainMenuAppearsWithEveryRegionSorted) {
  constexpr int kRegions = 40000;
  std::ostringstream table;
  {
    std::ifstream in(dir.File("daten/namen.dat"), std::ios::binary);
    table << in.rdbuf();
  }
  // Region names in a scattered order, so that a slow sort would have all the work to do.
  for (int i = 0; i < kRegions; ++i)
    table << "#NM_X" << i << "\\Region " << (i * 7919) % kRegions << "\r\n:M\r\nAlrik\r\n";
  {
    std::ofstream out(dir.File("daten/namen.dat"), std::ios::binary | std::ios::trunc);
    out << table.str();
  }
  const size_t before = TNamenGenerator::SortComparisons();
  std::vector<const char*> args = {"ormel"};
  ASSERT_TRUE(StartUp(1, args.data(), dir.path(), windows)) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(errors.empty()) << errors[0];
  const size_t comparisons = TNamenGenerator::SortComparisons() - before;
  EXPECT_GT(comparisons, static_cast<size_t>(kRegions));
  EXPECT_LT(comparisons, static_cast<size_t>(kRegions) * 40);  // an exchange sort needs 800 million
  ASSERT_TRUE(windows.menu);
  windows.menu->show();
  EXPECT_TRUE(windows.menu->isVisible());
  ASSERT_TRUE(windows.editor);
  auto* menu = windows.editor->findChild<QMenu*>("regionmenu");
  ASSERT_TRUE(menu);
  const QList<QAction*> regions = menu->actions();
  ASSERT_GT(regions.size(), kRegions);
  for (qsizetype i = 1; i < regions.size(); ++i)
    ASSERT_LE(regions[i - 1]->text().toLatin1(), regions[i]->text().toLatin1()) << i;
  windows.menu->close();
}

}  // namespace
}  // namespace ormel
