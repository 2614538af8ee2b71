// Step 2 in the real window, reached from the main menu through steps 1 and 2a with the sample
// templates: attributes bought to the limit, an advantage, a disadvantage with a level, special
// abilities with their detail prompts and the check, the upgrade of a template-given advantage, the
// account spent to exactly 0 and the hand-over to step 3; closing and the window's size.
#include <filesystem>

#include "base/recoverystore.h"
#include "base/textfile.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "wizard/herocreationfixture.h"
#include "wizard/schritt3.h"

namespace ormel {
namespace {

class Schritt2Window : public HeroCreationFixture {
 protected:
  /// Mittelländer, Horasreich and Gaukler through steps 1 and 2a: 104 GP for step 2, the Gaukler's
  /// Viertelzauberer and Kulturkunde from the templates.
  void ReachStep2() {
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
    ASSERT_FALSE(Step2a().isVisible());
    ASSERT_TRUE(Step2().isVisible());
  }
  theld& Hero() { return *Wizard().held; }
  std::string Label(const char* name) { return Text(&Step2(), name); }
  bool Visible(const char* name) { return Find<QWidget>(&Step2(), name)->isVisible(); }
  void ClickLabel(const char* name) {
    auto* l = Find<TZapLabel>(&Step2(), name);
    ASSERT_TRUE(l->isVisible()) << name;
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, 4));
  }
  void Plus(int attribute, int times = 1) {
    for (int i = 0; i < times; ++i) ClickLabel(("gwplu" + std::to_string(attribute)).c_str());
  }
  void Minus(int attribute, int times = 1) {
    for (int i = 0; i < times; ++i) ClickLabel(("gwmin" + std::to_string(attribute)).c_str());
  }
  std::vector<std::string> ListLines(const char* name) {
    std::vector<std::string> out;
    auto* l = Find<QListWidget>(&Step2(), name);
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
  QListWidgetItem* Line(const char* list, const QString& text) {
    auto found = Find<QListWidget>(&Step2(), list)->findItems(text, Qt::MatchExactly);
    EXPECT_FALSE(found.isEmpty()) << text.toStdString();
    return found.isEmpty() ? nullptr : found.first();
  }
  void ClickLine(const char* list, const QString& text) {
    auto* l = Find<QListWidget>(&Step2(), list);
    QListWidgetItem* item = Line(list, text);
    ASSERT_NE(item, nullptr);
    l->scrollToItem(item);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
  }
  void DoubleClickLine(const char* list, const QString& text) {
    auto* l = Find<QListWidget>(&Step2(), list);
    QListWidgetItem* item = Line(list, text);
    ASSERT_NE(item, nullptr);
    l->scrollToItem(item);
    const QPoint at = l->visualItemRect(item).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  int RestGP() { return std::stoi(Label("ZapLabel11")); }
};

TEST_F(Schritt2Window, BuyingEverythingAndSpendingTheAccountToZeroHandsOver) {
  int handedOver = 0;
  HookStep(
      TCreationStep::Talents, [&] { ++handedOver; }, true);
  ReachStep2();
  EXPECT_EQ(Step2().windowTitle(), "Grundwerte, Vor-/Nachteile und Sonderfertigkeiten");
  EXPECT_TRUE(Find<TZapButton>(&Step2(), "ZapButton1")->Down());
  EXPECT_TRUE(Visible("basis"));
  EXPECT_FALSE(Visible("vornach"));
  EXPECT_FALSE(Visible("sonderf"));
  EXPECT_EQ(Label("ZapLabel10"), "Rest-GP:");
  EXPECT_EQ(RestGP(), 39);  // 104 GP less the 65 of the attributes at their start
  EXPECT_EQ(Label("ZapLabel15"), "(max. 100):");
  EXPECT_EQ(Label("ZapLabel29"), "(max. 50):");
  EXPECT_EQ(Label("ZapLabel42"), "(max. 30):");
  EXPECT_EQ(Label("ZapLabel20"), "64");
  EXPECT_EQ(Label("gw0"), "8");
  EXPECT_FALSE(Visible("gwmin0"));
  EXPECT_EQ(Label("ZapLabel41"), "--- Minimum einstellen ---");

  // Attributes to the limit: six attributes to 14; then "+" is gone from the first eight but not from SO.
  for (int i : {kMU, kKL, kIN, kCH, kFF, kKK}) Plus(i, 6);
  EXPECT_EQ(Label("ZapLabel20"), "100");
  EXPECT_EQ(RestGP(), 3);
  EXPECT_EQ(Label("gw7"), "14");
  EXPECT_EQ(Label("we7"), "14");
  EXPECT_FALSE(Visible("gwplu0"));  // at 14
  EXPECT_FALSE(Visible("gwplu5"));  // GE at 8, but the limit is reached
  EXPECT_FALSE(Visible("gwmin5"));  // at 8
  EXPECT_TRUE(Visible("gwplu8"));
  // LeP from KO 8 and KK 14, and the race's 10.
  EXPECT_EQ(Find<TZapLabel>(&Step2(), "leplab")->toolTip(), "Grundw.: 15, Mod.: +10");
  EXPECT_EQ(Label("leplab"), "25");

  // An advantage, and a disadvantage with a level raised by one.
  ClickButton(&Step2(), "ZapButton2");
  EXPECT_TRUE(Visible("vornach"));
  EXPECT_FALSE(Visible("basis"));
  EXPECT_TRUE(Find<TZapButton>(&Step2(), "ZapButton5")->Down());
  DoubleClickLine("vliste", "++ Glück: 6 GP");
  EXPECT_EQ(RestGP(), -3);
  ClickButton(&Step2(), "ZapButton6");
  EXPECT_EQ(ListLines("vliste").front(), "-- Aberglaube: -2 GP+");
  DoubleClickLine("vliste", "Jähzorn: -2 GP+");
  EXPECT_EQ(RestGP(), -1);
  EXPECT_EQ(ListLines("vnliste"), (std::vector<std::string>{"Glück: 6 GP", "Jähzorn (5): -2 GP", "Viertelzauberer"}));
  EXPECT_FALSE(Visible("vnplu"));
  ClickLine("vnliste", "Jähzorn (5): -2 GP");
  EXPECT_TRUE(Visible("vnplu"));
  EXPECT_TRUE(Visible("ZapLabel5"));
  EXPECT_FALSE(Visible("vnmin"));  // its start level
  EXPECT_TRUE(Find<TZapLabel>(&Step2(), "ZapLabel3")->isEnabled());
  ClickLabel("vnplu");
  EXPECT_EQ(Hero().FindVN("N_JAE")->level, 6);
  EXPECT_EQ(RestGP(), 0);
  EXPECT_EQ(ListLines("vnliste")[1], "Jähzorn (6): -3 GP");
  EXPECT_TRUE(Visible("vnmin"));

  // The template's Viertelzauberer cannot be dropped but upgraded, for the difference of the prices.
  ClickLine("vnliste", "Viertelzauberer");
  EXPECT_FALSE(Find<TZapLabel>(&Step2(), "ZapLabel3")->isEnabled());
  EXPECT_FALSE(Visible("ZapLabel5"));
  EXPECT_EQ(Label("ZapLabel31"), "aufrüsten (10)");
  Message("Wirklich aufrüsten (kann nicht rückgängig gemacht werden) ?", QString(), "btnJa");
  ClickLabel("ZapLabel31");
  EXPECT_EQ(ListLines("vnliste"), (std::vector<std::string>{"Glück: 6 GP", "Halbzauberer", "Jähzorn (6): -3 GP"}));
  EXPECT_EQ(Hero().zauberart, 'H');
  EXPECT_EQ(Hero().aufruestGP, 10);
  EXPECT_EQ(RestGP(), -10);

  // Special abilities: the groups, the status line, the detail prompts, the price in GP.
  ClickButton(&Step2(), "ZapButton3");
  EXPECT_TRUE(Visible("sonderf"));
  EXPECT_TRUE(Find<TZapButton>(&Step2(), "ZapButton11")->Down());
  EXPECT_EQ(ListLines("sfliste"),
            (std::vector<std::string>{"Kulturkunde : Horasreich", "Kulturkunde : Fahrendes Volk"}));
  ClickButton(&Step2(), "ZapButton8");  // Offensiv: the first entry is clicked
  EXPECT_EQ(ListLines("sliste").front(), "Binden: 3 GP%");
  EXPECT_EQ(Label("stat"), "Voraussetzungen: Finte");
  // A red line says why as its hint; a takable one has none.
  EXPECT_EQ(Line("sliste", "Binden: 3 GP%")->toolTip(), "Voraussetzung nicht erfüllt: Finte");
  EXPECT_EQ(Line("sliste", "Wuchtschlag: 4 GP")->toolTip(), "");
  DoubleClickLine("sliste", "Wuchtschlag: 4 GP");
  EXPECT_EQ(RestGP(), -14);
  ClickButton(&Step2(), "ZapButton11");
  Chooser("Bitte ein Talent für Spezialisierung wählen", "Singen (1 GP)");
  Message("Talentgebiet für Singen:", "Balladen");
  DoubleClickLine("sliste", "Talentspezialisierung: x GP");
  ASSERT_NE(Hero().FindSF("SF_TALS", "T_SING", "Balladen"), nullptr);
  EXPECT_EQ(ListLines("sfliste"),
            (std::vector<std::string>{"Kulturkunde : Horasreich", "Kulturkunde : Fahrendes Volk", "Wuchtschlag: 4 GP",
                                      "Talentspezialisierung: Singen (Balladen): 1 GP"}));
  EXPECT_EQ(RestGP(), -15);
  ClickLine("sfliste", "Wuchtschlag: 4 GP");
  EXPECT_EQ(Label("stat"), "Vorauss.: Körperkraft>12");
  EXPECT_TRUE(Find<TZapLabel>(&Step2(), "ZapLabel37")->isEnabled());

  // Lowering KK below 13 would cost Wuchtschlag: "Abbruch" keeps KK at 13.
  ClickButton(&Step2(), "ZapButton1");
  Minus(kKK);
  Message(std::string(TStep2Model::kCheckWarning) + "\nWuchtschlag: 4 GP", QString(), "btnAbbruch");
  Minus(kKK);
  EXPECT_EQ(Label("gw7"), "13");
  ASSERT_NE(Hero().FindSF("SF_WUCH"), nullptr);
  EXPECT_EQ(RestGP(), -14);

  // Going on below 0 GP is refused; FF, KL and IN down until the account stands at 0, then the hand-over.
  Message("Das GP-Konto muss genau auf 0 stehen!");
  ClickButton(&Step2(), "ZapButton4");
  EXPECT_TRUE(Step2().isVisible());
  EXPECT_EQ(handedOver, 0);
  Minus(kFF, 6);
  Minus(kKL, 6);
  ASSERT_EQ(RestGP(), -2);
  Minus(kIN, 2);
  ASSERT_EQ(RestGP(), 0);
  ClickButton(&Step2(), "ZapButton4");
  EXPECT_EQ(handedOver, 1);
  EXPECT_FALSE(Step2().isVisible());
  EXPECT_TRUE(windows.step3->isVisible());
  EXPECT_FALSE(windows.menu->isVisible());
  // The hero goes on as step 2 left it.
  ASSERT_TRUE(Wizard().held);
  EXPECT_EQ(Wizard().held->gpKonto, 0);
  EXPECT_NE(Wizard().held->FindVN("V_HLZ"), nullptr);
}

TEST_F(Schritt2Window, ClosingAsksAndStaysOnNein) {
  ReachStep2();
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnNein");
  Step2().close();
  EXPECT_TRUE(Step2().isVisible());
  EXPECT_TRUE(Wizard().held);
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
  EXPECT_FALSE(Step2().isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_TRUE(Wizard().Empty());
}

// From step 2a on, the creation keeps a recovery copy of its hero that names the step. Step 2 takes
// it over at once (no moment without a copy), changes are followed, abandoning removes it at once.
TEST_F(Schritt2Window, TheCreationKeepsARecoveryCopyInStepsTwoAAndTwoUntilItIsAbandoned) {
  test::TTempDir state;
  TRecoveryStore store(state.File("ormel"), ThisInstance());
  SetRecovery(&store);
  struct TOff {
    ~TOff() { SetRecovery(nullptr); }
  } off;
  const std::string path = store.CopyPath(TRecoveryKind::Creation);
  TRecoveryCopy copy;
  auto copied = [&](const std::string& step) {
    std::string bytes;
    copy = TRecoveryCopy{};
    return std::filesystem::exists(path) && ReadFileBytes(path, bytes) && ParseRecoveryCopy(bytes, copy) &&
           copy.detail == step && Wizard().held && copy.bytes == HeroFileBytes(*Wizard().held);
  };
  OpenStep1();
  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Horasreich (2 GP)", "Gesellschaft/Gaukler (4 GP) - e");
  Chooser("Wahl der Muttersprache", "Garethi [L]");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  PickLine("TAW Klettern");
  ASSERT_TRUE(QTest::qWaitFor([&] { return copied("2a"); }, 60000));
  EXPECT_EQ(copy.kind, TRecoveryKind::Creation);
  EXPECT_EQ(copy.title, Hero().name + " (Mittelländer, Horasreich, Gaukler)");
  EXPECT_EQ(copy.file, "");
  PickLine("TAW Klettern");
  PickLine("TAW Singen", "1");
  PickLine("TAW Musizieren", "2");
  PickLine("TAW Taschendiebstahl", "3");
  ASSERT_TRUE(Step2().isVisible());
  EXPECT_TRUE(copied("2"));  // at once
  const std::string before = copy.bytes;
  Plus(kMU);
  ASSERT_TRUE(QTest::qWaitFor([&] { return copied("2"); }, 60000));
  EXPECT_NE(copy.bytes, before);
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(state.File("ormel")));
}

TEST_F(Schritt2Window, ADoubleClickOnPlusOrMinusCountsTwice) {
  ReachStep2();
  // What the desktop delivers for a double click: press, release, double click, release.
  auto doubleClick = [this](const char* name) {
    auto* l = Find<TZapLabel>(&Step2(), name);
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseDClick(l, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(4, 4));
  };
  doubleClick("gwplu8");
  EXPECT_EQ(Hero().werte[kSO].base, 3);
  EXPECT_EQ(Label("gw8"), "3");
  doubleClick("gwmin8");
  EXPECT_EQ(Hero().werte[kSO].base, 1);
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
}

TEST_F(Schritt2Window, TheWindowFitsTheSmallScreenAndEveryTextItsLabel) {
  ReachStep2();
  EXPECT_LE(Step2().frameGeometry().width(), 1366);
  EXPECT_LE(Step2().frameGeometry().height(), 768 - 40);
  // Every label shows its whole text on each panel (word-wrapped ones within their height).
  for (const char* button : {"ZapButton1", "ZapButton2", "ZapButton3"}) {
    ClickButton(&Step2(), button);
    for (TZapLabel* l : Step2().findChildren<TZapLabel*>()) {
      if (!l->isVisible()) continue;
      const QFontMetrics fm(l->font());
      if (l->wordWrap())
        EXPECT_LE(l->TextHeight(), l->height()) << l->objectName().toStdString();
      else
        EXPECT_LE(fm.horizontalAdvance(l->text()), l->width())
            << l->objectName().toStdString() << ": " << l->text().toStdString();
      EXPECT_LE(l->mapTo(&Step2(), QPoint(l->width(), l->height())).x(), Step2().width());
    }
    // List lines are not cut off.
    for (QListWidget* list : Step2().findChildren<QListWidget*>()) {
      if (!list->isVisible()) continue;
      for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->item(i)->text()) + 8, list->viewport()->width())
            << list->item(i)->text().toStdString();
    }
  }
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
}

}  // namespace
}  // namespace ormel
