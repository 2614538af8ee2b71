// Hero creation with the keyboard alone, as a screen reader presents it: step 1 chosen with Tab,
// the arrow keys, Enter and Space; the chooser and step 2a answered with Enter; step 2 read
// through QAccessible and worked with the keyboard.
#include <QAccessible>

#include "editor/editor.h"
#include "shell/outfits.h"
#include "templates/metaeditor.h"
#include "wizard/herocreationfixture.h"

namespace ormel {
namespace {

class WizardKeys : public HeroCreationFixture {
 protected:
  void Activate(QWidget& w) {
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  QWidget* Focus() { return QApplication::focusWidget(); }
  QString FocusName() { return Focus() ? Focus()->objectName() : "-"; }
  void Key(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(Focus(), key);
  }
  /// Tab until `name` has the focus, at most `limit` times; false when it is not reached.
  bool TabTo(const QString& name, int limit = 80) {
    for (int i = 0; i < limit && FocusName() != name; ++i) Key(Qt::Key_Tab);
    return FocusName() == name;
  }
  /// In the tree, which has the focus: Down until the line `text` is current, then Enter.
  void PickInTree(const QString& text) {
    auto* tree = Find<QTreeWidget>(&Step1(), "tree");
    ASSERT_EQ(Focus(), tree);
    for (int i = 0; i < 60 && !(tree->currentItem() && tree->currentItem()->text(0) == text); ++i) Key(Qt::Key_Down);
    ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == text) << text.toStdString();
    Key(Qt::Key_Return);
  }
  /// The accessible name and role of a control.
  std::pair<QString, QAccessible::Role> Acc(QWidget* window, const char* name) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find<QWidget>(window, name));
    return {a->text(QAccessible::Name), a->role()};
  }

  /// Step 1 by keyboard: Mittelländer, Horasreich, Gaukler; then on to step 2a with Enter.
  void Step1ByKeyboard() {
    OpenStep1();
    Activate(Step1());
    EXPECT_EQ(FocusName(), "ZapButton4");  // "Rasse", which is down
    std::vector<QString> order;
    for (int i = 0; i < 5; ++i) {
      Key(Qt::Key_Tab);
      order.push_back(FocusName());
    }
    // "Zweitprofession" and "Drittprofession" are hidden and "Weiter" is disabled: not reached.
    EXPECT_EQ(order, (std::vector<QString>{"ZapButton3", "ZapButton2", "tree", "Edit1", "ZapButton4"}));
    ASSERT_TRUE(TabTo("tree"));
    PickInTree("Mittelländer (0 GP)");
    EXPECT_EQ(Text(&Step1(), "label5"), "Mittelländer: 0 GP");
    Key(Qt::Key_Backtab, 2);  // back to "Kultur"
    ASSERT_EQ(FocusName(), "ZapButton3");
    Key(Qt::Key_Space);
    EXPECT_TRUE(Find<TZapButton>(&Step1(), "ZapButton3")->Down());
    Key(Qt::Key_Tab, 2);
    PickInTree("Horasreich (2 GP)");
    Key(Qt::Key_Backtab);
    ASSERT_EQ(FocusName(), "ZapButton2");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    auto* tree = Find<QTreeWidget>(&Step1(), "tree");
    ASSERT_EQ(Focus(), tree);
    // The categories can be closed and opened with the arrow keys.
    tree->setCurrentItem(tree->topLevelItem(0));
    Key(Qt::Key_Left);
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    Key(Qt::Key_Right);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    auto gesellschaft = tree->findItems("Gesellschaft", Qt::MatchExactly);
    ASSERT_FALSE(gesellschaft.isEmpty());
    tree->setCurrentItem(gesellschaft.first());
    PickInTree("Gaukler (4 GP) - e");
    EXPECT_EQ(Text(&Step1(), "label10"), "Gaukler: 4 GP");
    // "Weiter" is enabled now and comes after the field; the mother tongue is taken with Enter.
    ASSERT_TRUE(TabTo("ZapButton9", 10));
    Tdetails::SetNextAction([asked = asked](Tdetails& d) {
      asked->push_back(d.findChild<TZapLabel*>("prompt")->text().toStdString());
      auto* list = d.findChild<QListWidget*>("liste");
      auto found = list->findItems("Garethi [L]", Qt::MatchExactly);
      ASSERT_FALSE(found.isEmpty());
      list->setCurrentItem(found.first());
      QTest::keyClick(list, Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    ASSERT_EQ(*asked, std::vector<std::string>{"Wahl der Muttersprache"});
    ASSERT_TRUE(Step2a().isVisible());
  }
};

TEST_F(WizardKeys, StepOneReadByAScreenReader) {
  OpenStep1();
  QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&Step1());
  EXPECT_EQ(w->role(), QAccessible::Window);
  EXPECT_EQ(w->text(QAccessible::Name), "Wahl der Rasse, Kultur und Profession");
  using R = QAccessible::Role;
  EXPECT_EQ(Acc(&Step1(), "ZapButton4"), std::make_pair(QString("Rasse"), R::Button));
  EXPECT_EQ(Acc(&Step1(), "ZapButton9"), std::make_pair(QString("Weiter zum nächsten Schritt >>"), R::Button));
  EXPECT_EQ(Acc(&Step1(), "ZapLabel1"), std::make_pair(QString("GP-Gesamtkosten:"), R::StaticText));
  EXPECT_EQ(Acc(&Step1(), "label5"), std::make_pair(QString("<nicht gewählt>"), R::StaticText));
  EXPECT_EQ(Acc(&Step1(), "Edit1"), std::make_pair(QString("Start-GP:"), R::EditableText));
  EXPECT_EQ(Acc(&Step1(), "tree").second, R::Tree);
  auto state = [&](const char* name) {
    return QAccessible::queryAccessibleInterface(Find<QWidget>(&Step1(), name))->state();
  };
  EXPECT_TRUE(state("ZapButton4").checked);
  EXPECT_FALSE(state("ZapButton3").checked);
  EXPECT_TRUE(state("ZapButton9").disabled);
  EXPECT_TRUE(state("ZapButton1").invisible);
  // The name follows the summary.
  ClickTree("Mensch", "Mittelländer (0 GP)");
  EXPECT_EQ(Acc(&Step1(), "label5").first, "Mittelländer: 0 GP");
  Step1().close();
}

TEST_F(WizardKeys, StepsOneToTwoWithTheKeyboardAlone) {
  Step1ByKeyboard();
  // Step 2a: each alternative is taken with Enter on its line.
  Activate(Step2a());
  auto* einzel = Find<QListWidget>(&Step2a(), "einzel");
  auto* wertel = Find<QListWidget>(&Step2a(), "wertel");
  auto pick = [&](const QString& line, const QString& value = {}) {
    if (!value.isEmpty()) {
      auto v = wertel->findItems(value, Qt::MatchExactly);
      ASSERT_FALSE(v.isEmpty());
      wertel->setCurrentItem(v.first());
    }
    auto found = einzel->findItems(line, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << line.toStdString();
    einzel->setCurrentItem(found.first());
    QTest::keyClick(einzel, Qt::Key_Return);
  };
  pick("TAW Klettern");
  pick("TAW Klettern");
  pick("TAW Singen", "1");
  pick("TAW Musizieren", "2");
  pick("TAW Taschendiebstahl", "3");
  ASSERT_TRUE(Step2().isVisible());
  Activate(Step2());

  // Read by a screen reader: the panel buttons, the rest of the GP, the "+" of an attribute.
  using R = QAccessible::Role;
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&Step2())->text(QAccessible::Name),
            "Grundwerte, Vor-/Nachteile und Sonderfertigkeiten");
  EXPECT_EQ(Acc(&Step2(), "ZapButton1"), std::make_pair(QString("Basiswerte"), R::Button));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(Find<QWidget>(&Step2(), "ZapButton1"))->state().checked);
  EXPECT_EQ(Acc(&Step2(), "ZapLabel10"), std::make_pair(QString("Rest-GP:"), R::StaticText));
  EXPECT_EQ(Acc(&Step2(), "ZapLabel11"), std::make_pair(QString("39"), R::StaticText));
  EXPECT_EQ(Acc(&Step2(), "gwplu0"), std::make_pair(QString("+"), R::Button));

  // "+" of MU by Tab and Enter, twice by Space.
  ASSERT_TRUE(TabTo("gwplu0"));
  Key(Qt::Key_Return);
  Key(Qt::Key_Space);
  EXPECT_EQ(Text(&Step2(), "gw0"), "10");
  EXPECT_EQ(Text(&Step2(), "ZapLabel11"), "37");
  EXPECT_EQ(Acc(&Step2(), "ZapLabel11").first, "37");
  // The advantages: their panel by Space on its button, an advantage bought with the arrow keys and Enter.
  ASSERT_TRUE(TabTo("ZapButton2"));
  Key(Qt::Key_Space);
  ASSERT_TRUE(Find<QWidget>(&Step2(), "vornach")->isVisible());
  ASSERT_TRUE(TabTo("vliste"));
  auto* vliste = Find<QListWidget>(&Step2(), "vliste");
  vliste->setCurrentRow(0);
  for (int i = 0; i < vliste->count() && vliste->currentItem()->text() != "++ Glück: 6 GP"; ++i) Key(Qt::Key_Down);
  ASSERT_EQ(vliste->currentItem()->text(), "++ Glück: 6 GP");
  Key(Qt::Key_Return);
  EXPECT_NE(Wizard().held->FindVN("V_GLU"), nullptr);
  EXPECT_EQ(Text(&Step2(), "ZapLabel11"), "31");
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
}

TEST_F(WizardKeys, TheFocusedButtonShowsItsFrameUnderBothSchemes) {
  OpenStep1();
  Activate(Step1());
  auto* rasse = Find<TZapButton>(&Step1(), "ZapButton4");
  for (const char* scheme : {"hell.csf", "dunkel.csf"}) {
    SCOPED_TRACE(scheme);
    ASSERT_TRUE(test::Ok(LoadScheme(Daten(scheme))));
    Find<QWidget>(&Step1(), "tree")->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(rasse->hasFocus());
    const QImage plain = rasse->grab().toImage();
    rasse->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rasse->hasFocus());
    const QImage focused = rasse->grab().toImage();
    // The dotted frame is in the caption's colour; on the scheme's texture it stands out as the
    // caption does: the frame's pixels differ clearly from the face behind them.
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        if (focused.pixelColor(x, y) != plain.pixelColor(x, y)) {
          ++changed;
          EXPECT_EQ(focused.pixelColor(x, y), rasse->FontColor()) << x << "," << y;
        }
    EXPECT_GT(changed, 30);  // a dot on every other pixel of the frame
    const QColor face = plain.pixelColor(4, plain.height() / 2);
    const QColor ink = rasse->FontColor();
    const int contrast =
        std::abs(face.red() - ink.red()) + std::abs(face.green() - ink.green()) + std::abs(face.blue() - ink.blue());
    EXPECT_GT(contrast, 200) << face.name().toStdString() << " / " << ink.name().toStdString();
  }
  Step1().close();
}

}  // namespace
}  // namespace ormel

namespace ormel {
namespace {

// A whole Tab round through a window meets only controls that are shown and lie inside it, and
// comes back to where it started.
void ExpectTabRoundOnScreen(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString());
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* start = QApplication::focusWidget();
  if (!start || start == &window) {
    QTest::keyClick(&window, Qt::Key_Tab);
    start = QApplication::focusWidget();
  }
  ASSERT_NE(start, nullptr);
  int steps = 0;
  do {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible() && f->isEnabled()) << f->objectName().toStdString();
    const QRect inWindow(f->mapTo(&window, QPoint(0, 0)), f->size());
    EXPECT_TRUE(window.rect().intersects(inWindow)) << f->objectName().toStdString();
  } while (QApplication::focusWidget() != start && ++steps < 400);
  EXPECT_LT(steps, 400) << "the round does not come back";
  EXPECT_GT(steps, 0);
}

class EveryWindowByTab : public HeroCreationFixture {};

TEST_F(EveryWindowByTab, TheRoundStaysOnVisibleControls) {
  ExpectTabRoundOnScreen(*windows.menu);
  OpenStep1();
  ExpectTabRoundOnScreen(Step1());
  Step1().close();
  std::filesystem::create_directories(dir.path() + "/helden");
  test::CopyTree(test::SampleDir() + "/helden", dir.path() + "/helden");
  windows.menu->hide();
  Teditor& editor = *windows.editor;
  ASSERT_TRUE(editor.OpenFile(dir.path() + "/helden/Rhenaya_von_Punin.he4"));
  ExpectTabRoundOnScreen(editor);
  ClickButton(&editor, "persdat");
  ExpectTabRoundOnScreen(editor);
  // The satellites of the editor, each beside it.
  for (const char* button : {"talbtn", "zaubtn", "sfbtn", "manbtn", "vnbtn"}) {
    ClickButton(&editor, button);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &editor && w->isVisible() && !qobject_cast<QDialog*>(w)) ExpectTabRoundOnScreen(*w);
    ClickButton(&editor, button);
  }
  editor.Model()->SetModified(false);
  editor.close();
  windows.templateEditor->show();
  ExpectTabRoundOnScreen(*windows.templateEditor);
  windows.templateEditor->hide();
}

}  // namespace
}  // namespace ormel
