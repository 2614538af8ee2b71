// Start-up on a damaged copy of the sample data: the catalog's error boxes come in file order
// before any window exists, and the program still starts.
#include <gtest/gtest.h>

#include "catalog/tables.h"
#include "catalog/textfile.h"
#include "catalog/wertecontainer.h"
#include "shell/guidialogs.h"
#include "shell/mainmenu.h"
#include "shell/shellfixture.h"
#include "shell/startup.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

class DamagedStartTest : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    TGuiDialogs::SetErrorSink([this](const std::string& e) {
      errors.push_back(e);
      // Every box of the load is shown before the first window is created.
      windowsWhenShown.push_back(windows.menu != nullptr);
    });
  }
  void TearDown() override {
    TGuiDialogs::SetErrorSink(nullptr);
    TShellFixture::TearDown();
  }
  /// Appends lines to a copied data file; returns the physical number of the first one.
  int Append(const std::string& file, const std::vector<std::string>& extra) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(Daten(file), lines)) << file;
    int first = static_cast<int>(lines.size()) + 1;
    lines.insert(lines.end(), extra.begin(), extra.end());
    dir.WriteLines("daten/" + file, lines);
    return first;
  }

  std::vector<std::string> errors;
  std::vector<bool> windowsWhenShown;
  TApplicationWindows windows;
};

TEST_F(DamagedStartTest, MessagesInFileOrderThenTheProgramStarts) {
  // Damage files late and early in the load order; the boxes follow the load order.
  const int zauber = Append("zauber.dat", {"Z_KAPUTT\\nur zwei Felder"});
  const int talente = Append("talente.dat", {"1\\T_KAPUTT\\zu kurz", "1\\T_AUCH\\zu kurz"});
  const int marken = Append("marken.dat", {""});
  Append("vn.dat", {"V_KAPUTT;still übergangen"});  // skipped without a message
  const int sf = Append("sf.dat", {"SF_X\\\\X\\\\x\\NZVH\\-\\A", "SF_Y\\\\Y\\\\y\\NZVH\\-\\A"});

  const char* args[] = {"ormel"};
  ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Fehler beim Einlesen von marken.dat in Zeile " + std::to_string(marken),
                        "Fehler beim Einlesen von \"talente.dat\" in Zeile " + std::to_string(talente),
                        "Fehler beim Einlesen von \"sf.dat\" in Zeile " + std::to_string(sf + 1),
                        "Fehler beim Einlesen von zauber.dat in Zeile " + std::to_string(zauber),
                    }));
  EXPECT_EQ(windowsWhenShown, std::vector<bool>(errors.size(), false));
  // The program runs with what was read: the bad lines are missing, the rest is there.
  ASSERT_TRUE(windows.menu);
  EXPECT_EQ(Catalog().FindTalent("T_KAPUTT"), nullptr);
  EXPECT_NE(Catalog().FindTalent("T_RAUF"), nullptr);
  EXPECT_EQ(Catalog().FindVN("V_KAPUTT"), nullptr);
  EXPECT_NE(Catalog().FindVN("V_VOZ"), nullptr);
  EXPECT_NE(Catalog().FindSpell("Z_ARCA"), nullptr);
  EXPECT_TRUE(Catalog().Has("V_VOZ"));  // the derived lists are built at the end of the load
  EXPECT_TRUE(test::Ok(ShutDown(windows)));
  EXPECT_EQ(Catalog().talente.count(), 0);  // released at the end of the run
}

}  // namespace
}  // namespace ormel
