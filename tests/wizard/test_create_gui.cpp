// The windows and "ormel-cli create" build the same hero: a Gaukler made in the real windows from
// the main menu through steps 1, 2a, 2, 3 and 4 to "Fertigstellen >>" and saved by the editor, and
// the same choices given as a script, give byte-identical hero files with the same seed.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/random.h"
#include "cli/cmd_create.h"
#include "cli/jsonreader.h"
#include "editor/editor.h"
#include "shell/pickers.h"
#include "wizard/herocreationfixture.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"

namespace ormel {
namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CreateLikeTheWindows : public HeroCreationFixture {
 protected:
  void ClickLabel(QWidget* window, const QString& name) {
    auto* l = window->findChild<TZapLabel*>(name);
    ASSERT_TRUE(l && l->isVisible()) << name.toStdString();
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(3, 3));
  }
  void Plus(int attribute, int times) {
    for (int i = 0; i < times; ++i) ClickLabel(&Step2(), QString("gwplu%1").arg(attribute));
  }
  void Minus(int attribute, int times) {
    for (int i = 0; i < times; ++i) ClickLabel(&Step2(), QString("gwmin%1").arg(attribute));
  }
  void DoubleClickLine(const char* list, const QString& text) {
    auto* l = Find<QListWidget>(&Step2(), list);
    auto found = l->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    l->scrollToItem(found.first());
    const QPoint at = l->visualItemRect(found.first()).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  void ClickLine(const char* list, const QString& text) {
    auto* l = Find<QListWidget>(&Step2(), list);
    auto found = l->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    l->scrollToItem(found.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.first()).center());
  }
  /// The row of steps 3 and 4 whose name label shows `text`, or -1.
  int RowOf(QWidget* window, const char* column, const QString& text) {
    for (int i = 0; i < kTalentRows; ++i) {
      auto* l = window->findChild<TZapLabel*>(QString("%1%2").arg(column).arg(i));
      if (l && l->isVisible() && l->text().trimmed().startsWith(text)) return i;
    }
    return -1;
  }
  /// "+" on the row until the value label shows `value`.
  void RaiseTo(QWidget* window, const char* column, const QString& name, int value) {
    const int row = RowOf(window, column, name);
    ASSERT_GE(row, 0) << name.toStdString();
    for (int i = 0; i < 20 && Text(window, QString("val%1").arg(row).toUtf8().constData()) != std::to_string(value);
         ++i)
      ClickLabel(window, QString("plu%1").arg(row));
    ASSERT_EQ(Text(window, QString("val%1").arg(row).toUtf8().constData()), std::to_string(value));
  }
};

TEST_F(CreateLikeTheWindows, TheWindowsAndTheScriptGiveTheSameHeroFile) {
  constexpr uint32_t kSeed = 20261220;
  SeedRandom(kSeed);

  // Steps 1 and 2a as the example script chooses.
  OpenStep1();
  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Horasreich (2 GP)", "Gesellschaft/Gaukler (4 GP) - e");
  Chooser("Wahl der Muttersprache", "Garethi [L]");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  PickLine("TAW Klettern");
  PickLine("TAW Klettern");
  PickLine("TAW Singen", "1");
  PickLine("TAW Musizieren", "2");
  PickLine("TAW Taschendiebstahl", "3");
  ASSERT_TRUE(Step2().isVisible());

  // Step 2: attributes, an advantage, a disadvantage with its level, the upgrade, two special
  // abilities, then the attributes down until the account stands at 0.
  for (int i : {kMU, kKL, kIN, kCH, kFF, kKK}) Plus(i, 6);
  ClickButton(&Step2(), "ZapButton2");
  DoubleClickLine("vliste", "++ Glück: 6 GP");
  ClickButton(&Step2(), "ZapButton6");
  DoubleClickLine("vliste", "Jähzorn: -2 GP+");
  ClickLine("vnliste", "Jähzorn (5): -2 GP");
  ClickLabel(&Step2(), "vnplu");
  ClickLine("vnliste", "Viertelzauberer");
  Message("Wirklich aufrüsten (kann nicht rückgängig gemacht werden) ?", QString(), "btnJa");
  ClickLabel(&Step2(), "ZapLabel31");
  ClickButton(&Step2(), "ZapButton3");
  ClickButton(&Step2(), "ZapButton8");
  DoubleClickLine("sliste", "Wuchtschlag: 4 GP");
  ClickButton(&Step2(), "ZapButton11");
  Chooser("Bitte ein Talent für Spezialisierung wählen", "Singen (1 GP)");
  Message("Talentgebiet für Singen:", "Balladen");
  DoubleClickLine("sliste", "Talentspezialisierung: x GP");
  ClickButton(&Step2(), "ZapButton1");
  Minus(kKK, 1);
  Minus(kFF, 6);
  Minus(kKL, 6);
  Minus(kIN, 2);
  ASSERT_EQ(Text(&Step2(), "ZapLabel11"), "0");
  ClickButton(&Step2(), "ZapButton4");
  Tschritt3& step3 = *windows.step3;
  Tschritt4& step4 = *windows.step4;
  ASSERT_TRUE(step3.isVisible());
  ASSERT_TRUE(step4.isVisible());

  // Steps 3 and 4: two talents of "Körper", a spell; the points left lapse.
  ClickButton(&step3, "ZapButton2");
  RaiseTo(&step3, "tal", "Singen", 6);
  RaiseTo(&step3, "tal", "Akrobatik", 5);
  RaiseTo(&step4, "zau", "Lichtkugel", 3);
  Message("Damit verfallen die restlichen Punkte. Trotzdem weiter?", QString(), "btnJa");
  ClickButton(&step3, "ZapButton10");
  Teditor& editor = *windows.editor;
  ASSERT_TRUE(editor.isVisible());

  // The editor saves the hero it took.
  const std::string byWindows = dir.path() + "/fenster.he4";
  pickers::SetNextFileName(QString::fromStdString(byWindows));
  ClickButton(&editor, "spbtn");
  ASSERT_TRUE(std::filesystem::exists(byWindows));

  // The same choices as a script: the documented example without the editor's personal data.
  cli::TJson script = cli::ParseStrictJson(Bytes(ORMEL_CREATE_EXAMPLE)).Value();
  script.erase("held");
  const std::string scriptPath = dir.path() + "/gaukler.json";
  { std::ofstream(scriptPath, std::ios::binary) << script.dump(2); }
  const std::string byScript = dir.path() + "/skript.he4";
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunCreate({scriptPath, "--seed", std::to_string(kSeed), "--out", byScript, "--quiet"}, out, err), 0)
      << err.str();
  EXPECT_EQ(Bytes(byScript), Bytes(byWindows));
  EXPECT_FALSE(Bytes(byWindows).empty());
}

}  // namespace
}  // namespace ormel
