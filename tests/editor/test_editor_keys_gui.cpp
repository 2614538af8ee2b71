// The hero editor read through QAccessible and worked with the keyboard alone: AP entered and
// spent with Tab, typing, Enter and Space; the panels switched by keyboard; "Drucken" left with
// Escape.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/startup.h"
#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/protokoll.h"
#include "printing/druck.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Each test drives the application as started on its own copy of the sample data, with a sample
// hero already open in the editor. SetUp puts shared settings back to their defaults before
// StartUp, and TearDown does the same after ShutDown. The tests send keys to whichever widget has
// the focus and compare the controls with the hero behind them.
class EditorKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide() = TRunWide{};
    ResetScheme();
    pickers::ClearAnswers();
    Hover(nullptr);
    // Errors are gathered here so that TearDown can fail the test over them. The sink captures
    // this, so it has to be removed before the fixture goes away.
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
    editor = windows.editor.get();
    windows.menu->show();
    // The file name is queued before the click, because the editor must already be visible when
    // mouseClick returns, which leaves no later moment to choose a file.
    pickers::SetNextFileName(QString::fromStdString(dir.path() + "/helden/Rhenaya_von_Punin.he4"));
    QTest::mouseClick(windows.menu->findChild<TZapLabel*>("heldenEditor"), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(editor->isVisible());
    QApplication::setActiveWindow(editor);
    // Qt reports a focus widget only for an active window. Without this wait the first key press
    // could find none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  }
  void TearDown() override {
    // The AP test leaves the hero changed. Clearing the flag lets close() run with nothing
    // unsaved.
    if (editor->Model()) editor->Model()->SetModified(false);
    editor->close();
    // Checked after close(), so errors raised while closing count too. The message is evaluated
    // only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    TGuiDialogs::SetErrorSink(nullptr);
    EXPECT_TRUE(test::Ok(ShutDown(windows)));
    Hover(nullptr);
    ResetScheme();
  }
  QWidget* Focus() { return QApplication::focusWidget(); }
  QString FocusName() { return Focus() ? Focus()->objectName() : "-"; }
  // The focus is looked up again for each press, since a key such as Tab moves it.
  void Key(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(Focus(), key);
  }
  // Presses nothing if the control already has the focus. The limit ends the search for a control
  // that Tab does not reach, and the final comparison still counts one reached on the last press.
  bool TabTo(const QString& name, int limit = 120) {
    for (int i = 0; i < limit && FocusName() != name; ++i) Key(Qt::Key_Tab);
    return FocusName() == name;
  }
  // The interface stays owned by Qt, so callers must not delete it.
  QAccessibleInterface* Acc(const char* name) {
    auto* w = editor->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return QAccessible::queryAccessibleInterface(w);
  }
  theld& H() { return *editor->Hero(); }

  test::TTempDir dir;
  std::vector<std::string> errors;
  TApplicationWindows windows;
  Teditor* editor = nullptr;
};

TEST_F(EditorKeys, AScreenReaderReadsTheFieldsByTheirCaptions) {
  EXPECT_EQ(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name), "Editor");
  struct Row {
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
  } rows[] = {
      {"grundw", QAccessible::Button, "Grundwerte", ""},
      {"spbtn", QAccessible::Button, "Speichern", ""},
      {"freibtn", QAccessible::Button, "freier Eingabemodus",
       "bei der freien Eingabe werden keine Voraussetzungen oder Kosten beachtet"},
      {"bedit0", QAccessible::EditableText, "Mut (MU)", ""},
      {"bedit7", QAccessible::EditableText, "Körperkraft (KK)", ""},
      {"aped", QAccessible::EditableText, "AbenteuerPunkte", ""},
      {"ZapEdit1", QAccessible::EditableText, "zuletzt erhalten", ""},
      {"gwplu0", QAccessible::Button, "+", nullptr},
      {"paspplus", QAccessible::Button, "+", "einen ASP permanent abziehen"},
      {"bmax0", QAccessible::Button, nullptr, "Maximum"},
      {"stlab", QAccessible::StaticText, nullptr, ""},
      {"nameed", QAccessible::EditableText, "Name", ""},
  };
  for (const Row& r : rows) {
    QAccessibleInterface* a = Acc(r.control);
    ASSERT_NE(a, nullptr);
    // Rows without a name are compared with the label's own text. An empty text would let a
    // nameless control pass that comparison, so it is ruled out first.
    EXPECT_FALSE(r.name == nullptr && editor->findChild<TZapLabel*>(r.control)->text().isEmpty()) << r.control;
    EXPECT_EQ(a->role(), r.role) << r.control;
    // Without a name given: the value the label shows.
    const QString name = r.name ? QString(r.name) : editor->findChild<TZapLabel*>(r.control)->text();
    EXPECT_EQ(a->text(QAccessible::Name), name) << r.control;
    // Without a description given: the hint the window sets from the hero.
    const QString description =
        r.description ? QString(r.description) : editor->findChild<QWidget*>(r.control)->toolTip();
    EXPECT_EQ(a->text(QAccessible::Description), description) << r.control;
  }
  EXPECT_EQ(Acc("bedit0")->text(QAccessible::Value).toInt(), H().werte[0].current);
  EXPECT_TRUE(Acc("grundw")->state().checked);
  EXPECT_FALSE(Acc("persdat")->state().checked);
  EXPECT_TRUE(Acc("nameed")->state().invisible);  // on the hidden panel
}

TEST_F(EditorKeys, APEnteredAndSpentWithTheKeyboardAlone) {
  // The sample hero brings its own totals, so the test compares differences with these starting
  // values.
  const int total = H().apGesamt, account = H().apKonto;
  ASSERT_TRUE(TabTo("ZapEdit1"));
  auto* zuletzt = editor->findChild<QLineEdit*>("ZapEdit1");
  // Typing replaces the selected text. Otherwise the digits would join whatever the field already
  // holds.
  zuletzt->selectAll();
  QTest::keyClicks(zuletzt, "500");
  Key(Qt::Key_Return);
  EXPECT_EQ(H().apGesamt, total + 500);
  EXPECT_EQ(H().apKonto, account + 500);
  // The hidden catch field is never reached by Tab: a whole round meets only visible controls.
  std::vector<QString> round;
  ASSERT_TRUE(TabTo("grundw"));
  // The round starts on "grundw", so Tab is pressed before the condition is tested. The bound of
  // 200 ends a round that never closes, and the check on the last name then fails.
  do {
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Focus() && Focus()->isVisible()) << FocusName().toStdString();
    EXPECT_NE(FocusName(), "fang");
    round.push_back(FocusName());
  } while (FocusName() != "grundw" && round.size() < 200);
  EXPECT_EQ(round.back(), "grundw");
  // The attributes in their order, each field before its "+" (shown now that AP can be spent).
  auto at = [&](const char* name) { return std::find(round.begin(), round.end(), name) - round.begin(); };
  EXPECT_LT(at("bedit0"), at("gwplu0"));
  EXPECT_LT(at("gwplu0"), at("bedit1"));
  EXPECT_LT(at("bedit7"), at("ZapEdit1"));

  // MU raised by Tab to its "+" and Space.
  const int mu = H().werte[0].current;
  ASSERT_TRUE(TabTo("gwplu0"));
  Key(Qt::Key_Space);
  EXPECT_EQ(H().werte[0].current, mu + 1);
  EXPECT_LT(H().apKonto, account + 500);
  EXPECT_EQ(editor->findChild<QLineEdit*>("bedit0")->text().toInt(), mu + 1);
  // "persönliche Daten" by Enter: its panel comes to the front with the focus on the name.
  ASSERT_TRUE(TabTo("persdat"));
  Key(Qt::Key_Return);
  EXPECT_TRUE(editor->findChild<QWidget*>("_persdat")->isVisible());
  EXPECT_EQ(FocusName(), "nameed");
  EXPECT_TRUE(Acc("persdat")->state().checked);
}

TEST_F(EditorKeys, EscapeLeavesThePrintDialogAsFertigDoes) {
  int shown = 0;
  QString opened;
  QPoint at;
  Tdruck::SetNextAction([&](Tdruck& d) {
    ++shown;
    QApplication::setActiveWindow(&d);
    opened = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-";
    at = d.pos();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_TRUE(TabTo("drbtn"));
  Key(Qt::Key_Return);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(opened, "ZapButton2");  // Enter makes the sheet
  EXPECT_TRUE(editor->isVisible());
  // Shown again, it opens where it opened before.
  const QPoint first = at;
  Tdruck::SetNextAction([&](Tdruck& d) {
    at = d.pos();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  editor->findChild<TZapButton*>("drbtn")->Click();
  EXPECT_EQ(at, first);
}

// "Protokoll" and "Vergleichen …" opened and read with keys alone: the window comes up active with
// the focus inside it, the arrow keys choose the kind of entry and walk the lines, Tab goes from the
// filter to the list and back.
TEST_F(EditorKeys, TheJournalAndTheComparisonWithKeysAlone) {
  // Two entries to list: AP won, one MU point raised.
  ASSERT_TRUE(TabTo("ZapEdit1"));
  auto* zuletzt = editor->findChild<QLineEdit*>("ZapEdit1");
  zuletzt->selectAll();
  QTest::keyClicks(zuletzt, "300");
  Key(Qt::Key_Return);
  ASSERT_TRUE(TabTo("gwplu0"));
  Key(Qt::Key_Space);

  ASSERT_TRUE(TabTo("protbtn"));
  Key(Qt::Key_Space);
  Tprotokoll* protokoll = editor->Protokoll();
  ASSERT_TRUE(protokoll->isVisible());
  QApplication::processEvents();  // a window shown becomes active once it is on screen
  EXPECT_TRUE(protokoll->isActiveWindow());
  EXPECT_EQ(FocusName(), "artfilter");
  auto* list = protokoll->findChild<QTreeWidget*>("eintraege");
  auto* filter = protokoll->findChild<QComboBox*>("artfilter");
  const int all = list->topLevelItemCount();
  ASSERT_GE(all, 3);  // "Beginn", "AP erhalten", "Steigerung"
  // Down in the filter: the first kind alone, fewer lines than all.
  Key(Qt::Key_Down);
  EXPECT_EQ(filter->currentIndex(), 1);
  EXPECT_LT(list->topLevelItemCount(), all);
  Key(Qt::Key_Up);
  EXPECT_EQ(list->topLevelItemCount(), all);
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "eintraege");  // entering the list makes its first line current
  Key(Qt::Key_Down);
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 1);
  Key(Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(FocusName(), "artfilter");  // the round stays in the window, on its two controls
  protokoll->close();

  QApplication::setActiveWindow(editor);
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  pickers::SetNextFileName(QString::fromStdString(dir.path() + "/helden/Rhenaya_von_Punin.he4"));
  ASSERT_TRUE(TabTo("vglbtn"));
  Key(Qt::Key_Return);
  Tvergleich* vergleich = editor->Vergleich();
  ASSERT_TRUE(vergleich->isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(vergleich->isActiveWindow());
  EXPECT_EQ(FocusName(), "unterschiede");
  auto* diffs = vergleich->findChild<QTreeWidget*>("unterschiede");
  ASSERT_GE(diffs->topLevelItemCount(), 2);  // MU and the AP at least
  Key(Qt::Key_Down);
  ASSERT_NE(diffs->currentItem(), nullptr);
  EXPECT_EQ(diffs->indexOfTopLevelItem(diffs->currentItem()), 1);
  vergleich->close();
}

}  // namespace
}  // namespace ormel
