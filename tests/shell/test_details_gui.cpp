// The entry chooser "Auswahl" with its list helper.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/details.h"
#include "shell/guidialogs.h"
#include "shell/shellfixture.h"

namespace ormel {
namespace {

// Each test gets a new chooser and a new, still unbound helper. Both are members, so they are
// built before SetUp copies the sample folder and resets the scheme.
class ChooserTest : public test::TShellFixture {
 protected:
  // Queued actions belong to the class Tdetails, not to one window, so one left over could answer
  // the chooser of a later test. The base TearDown must still run for its own check of the
  // pickers.
  void TearDown() override {
    EXPECT_FALSE(Tdetails::HasPendingActions());
    TShellFixture::TearDown();
  }
  // Declared before the helper and so destroyed after it: a helper bound to this window's list
  // never outlives that list.
  Tdetails chooser;
  TListHelper helper;
};

TEST_F(ChooserTest, WindowAsDesigned) {
  EXPECT_EQ(chooser.windowTitle(), "Auswahl");
  EXPECT_EQ(chooser.size(), QSize(346, 269));
  EXPECT_EQ(chooser.findChild<TZapLabel*>("prompt")->geometry(), QRect(8, 8, 321, 41));
  // The list and the prompt end at x = 8 + 321 = 329, and so does "OK" with 240 + 89. The list
  // ends at y = 56 + 161 = 217, three pixels above the buttons.
  EXPECT_EQ(chooser.findChild<QListWidget*>("liste")->geometry(), QRect(8, 56, 321, 161));
  EXPECT_EQ(chooser.findChild<TZapButton*>("btnAbbruch")->geometry(), QRect(8, 220, 89, 20));
  EXPECT_EQ(chooser.findChild<TZapButton*>("btnOK")->geometry(), QRect(240, 220, 89, 20));
  EXPECT_EQ(chooser.font().pixelSize(), 13);
  auto* prompt = chooser.findChild<TZapLabel*>("prompt");
  EXPECT_EQ(prompt->Kind(), tzlvalue);
  EXPECT_EQ(prompt->FontColor(), QColor(0, 0, 128));
  EXPECT_TRUE(prompt->wordWrap());
  for (const char* name : {"btnAbbruch", "btnOK"}) {
    EXPECT_EQ(chooser.findChild<TZapButton*>(name)->Color(), QColor(192, 192, 192)) << name;
  }
  EXPECT_EQ(chooser.findChild<TZapButton*>("btnAbbruch")->Caption(), "Abbruch");
  EXPECT_EQ(chooser.findChild<TZapButton*>("btnOK")->Caption(), "OK");
  // Lines are 16 pixels high.
  helper.Bind(&chooser.ListBox());
  // The helper is bound, so the line goes straight into the window's list, where item(0) finds it
  // without a call of Choose.
  helper.AddNumber("Elster", 1);
  helper.AddNumber("Eule", 2);
  auto* list = chooser.findChild<QListWidget*>("liste");
  chooser.show();
  EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 16);
  EXPECT_EQ(list->visualItemRect(list->item(1)).top(), list->visualItemRect(list->item(0)).top() + 16);
  chooser.hide();
}

TEST_F(ChooserTest, FirstLineIsSelectedAndOkChoosesIt) {
  helper.Bind(&chooser.ListBox());
  helper.AddNumber("Elster", 3);
  helper.AddNumber("Eule", 4);
  bool okEnabled = false;
  QString prompt;
  // The action has to be queued before Choose, which returns only when the window is done. It runs
  // while the window is open, so it can read the widgets and write to the locals captured by
  // reference.
  Tdetails::SetNextAction([&](Tdetails& d) {
    okEnabled = d.findChild<TZapButton*>("btnOK")->isEnabled();
    prompt = d.findChild<TZapLabel*>("prompt")->text();
    QTest::mouseClick(d.findChild<TZapButton*>("btnOK"), Qt::LeftButton);
  });
  EXPECT_EQ(chooser.Choose("Bitte einen Vertrauten wählen", helper, false), kResOK);
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(prompt, "Bitte einen Vertrauten wählen");
  TListEntry e = helper.Selected();
  EXPECT_EQ(e.kind, TListEntry::Number);
  EXPECT_EQ(e.number, 3);
  EXPECT_EQ(e.text, "Elster");
}

TEST_F(ChooserTest, DoubleClickChoosesTheLine) {
  // The helper is not bound here: Choose itself brings its lines into the window.
  helper.AddNumber("Elster", 3);
  helper.AddNumber("Eule", 4);
  Tdetails::SetNextAction([](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    QRect r = list->visualItemRect(list->item(1));
    // The mouse events go to the viewport because visualItemRect gives its coordinates and the
    // viewport is what receives clicks in a list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  });
  EXPECT_EQ(chooser.Choose("Wahl", helper, false), kResOK);
  EXPECT_EQ(helper.Selected().number, 4);
}

TEST_F(ChooserTest, EmptyListDisablesOkAndSelectsNothing) {
  // Starts as true, so the false expected below also proves that the action ran.
  bool okEnabled = true;
  Tdetails::SetNextAction([&](Tdetails& d) {
    okEnabled = d.findChild<TZapButton*>("btnOK")->isEnabled();
    d.close();
  });
  EXPECT_EQ(chooser.Choose("Nichts", helper, false), kResCancel);
  EXPECT_FALSE(okEnabled);
  TListEntry e = helper.Selected();
  EXPECT_EQ(e.kind, TListEntry::None);
  EXPECT_EQ(e.item, nullptr);
  EXPECT_EQ(e.number, 0);
  EXPECT_EQ(e.text, "");
}

TEST_F(ChooserTest, SameTextGivesTheEntryAddedLast) {
  helper.AddNumber("Kröte", 1);
  helper.AddNumber("Kröte", 2);
  // Both rows read "Kröte", and choosing either gives 2, the number of the later entry, so row 0
  // does not give 1.
  for (int row : {0, 1}) {
    Tdetails::SetNextAction([row](Tdetails& d) {
      d.findChild<QListWidget*>("liste")->setCurrentRow(row);
      d.findChild<TZapButton*>("btnOK")->Click();
    });
    EXPECT_EQ(chooser.Choose("Wahl", helper, false), kResOK);
    EXPECT_EQ(helper.Selected().number, 2) << row;
  }
}

TEST_F(ChooserTest, SortedListStillFindsTheRightEntry) {
  helper.AddNumber("Zwerg", 1);
  helper.AddNumber("Elf", 2);
  helper.AddNumber("Mensch", 3);
  QStringList shown;
  Tdetails::SetNextAction([&shown](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    d.findChild<TZapButton*>("btnOK")->Click();
  });
  EXPECT_EQ(chooser.Choose("Rasse", helper, true), kResOK);
  EXPECT_EQ(shown, QStringList({"Elf", "Mensch", "Zwerg"}));
  // "Elf" is row 0 on screen but the second entry added. Taking the row as an index into the
  // helper's own order would give "Zwerg" with 1 instead.
  EXPECT_EQ(helper.Selected().number, 2);  // the first line of the sorted list
  // The next unsorted call shows the lines in their own order again.
  shown.clear();
  // An action serves one call of Choose, so the second call needs its own.
  Tdetails::SetNextAction([&shown](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    d.findChild<TZapButton*>("btnAbbruch")->Click();
  });
  EXPECT_EQ(chooser.Choose("Rasse", helper, false), kResCancel);
  EXPECT_EQ(shown, QStringList({"Zwerg", "Elf", "Mensch"}));
  // Cancelling also drops the earlier choice, "Elf", rather than leaving it in the helper.
  EXPECT_EQ(helper.Selected().kind, TListEntry::None);
}

TEST_F(ChooserTest, SortedListsFollowTheGermanAlphabet) {
  // Comparing plain character codes would put "elf", "Ärger" and "Öl" after "Zwerg". "Straße" is
  // added before "Strasse" but must come after it, so that order comes from the comparison and not
  // from the order of adding.
  for (const char* text : {"Zwerg", "Öl", "elf", "Ärger", "Mensch", "Apfel", "Straße", "Strasse", "Bär"})
    helper.AddNumber(text, 1);
  QStringList shown;
  Tdetails::SetNextAction([&shown](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  });
  // The action presses no button, and a window left open by its action ends as cancelled.
  EXPECT_EQ(chooser.Choose("Wahl", helper, true), kResCancel);
  EXPECT_EQ(shown, QStringList({"Apfel", "Ärger", "Bär", "elf", "Mensch", "Öl", "Strasse", "Straße", "Zwerg"}));
}

TEST_F(ChooserTest, OkFollowsTheSelection) {
  helper.AddNumber("Elster", 3);
  helper.AddNumber("Eule", 4);
  std::vector<bool> enabled;
  Tdetails::SetNextAction([&enabled](Tdetails& d) {
    auto* ok = d.findChild<TZapButton*>("btnOK");
    auto* list = d.findChild<QListWidget*>("liste");
    enabled.push_back(ok->isEnabled());
    list->clearSelection();  // a Ctrl click takes the selection away
    enabled.push_back(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);  // a disabled "OK" does nothing
    enabled.push_back(d.isVisible());
    // Setting the current row also selects it, which enables "OK" again.
    list->setCurrentRow(1);
    enabled.push_back(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_EQ(chooser.Choose("Wahl", helper, false), kResOK);
  // In order: the preselected first line, the cleared selection, the window still open after the
  // click on the disabled button, and the new selection.
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(helper.Selected().number, 4);
}

TEST_F(ChooserTest, CoreChoosesThroughTheGuiDialogs) {
  TGuiDialogs gui;
  // From here on Dialogs() reaches this local object, so it must be taken out again before the
  // test ends.
  SetDialogs(&gui);
  TListHelper list;
  list.AddNumber("Gabe der Prophezeiung", 10);
  list.AddNumber("Geistersicht", 11);
  Tdetails::SetNextAnswer(kResOK, "Geistersicht");
  EXPECT_EQ(Dialogs().Choose("Bitte eine Gabe wählen", list, true), kResOK);
  EXPECT_EQ(list.Selected().number, 11);
  Tdetails::SetNextAnswer(kResCancel);
  EXPECT_EQ(Dialogs().Choose("Bitte eine Gabe wählen", list, true), kResCancel);
  // The cancelled call clears the 11 chosen just before.
  EXPECT_EQ(list.Selected().kind, TListEntry::None);
  // The shared helper bound to the chooser's own list: its lines are the chooser's lines.
  TListHelper& shared = gui.SharedList();
  shared.Bind(&gui.Chooser().ListBox());
  shared.AddNumber("Direkt", 5);
  shared.AddNumber("Indirekt", 6);
  EXPECT_EQ(gui.Chooser().findChild<QListWidget*>("liste")->count(), 2);
  Tdetails::SetNextAnswer(kResOK, "Indirekt");
  EXPECT_EQ(Dialogs().Choose("Wahl", shared, false), kResOK);
  // Still 2 and not 4: choosing with a helper already bound to this list does not add its lines a
  // second time.
  EXPECT_EQ(gui.Chooser().findChild<QListWidget*>("liste")->count(), 2);
  EXPECT_EQ(shared.Selected().number, 6);
  // gui is destroyed at the end of the test, and without this call Dialogs() would be left with a
  // dangling pointer.
  SetDialogs(nullptr);
}

TEST_F(ChooserTest, ScriptedAnswerForAMissingLineCancels) {
  helper.AddNumber("Eule", 1);
  Tdetails::SetNextAnswer(kResOK, "Rabe");
  // The answer asks for kResOK, but no line reads "Rabe", so the call ends as cancelled instead of
  // falling back to the preselected "Eule".
  EXPECT_EQ(chooser.Choose("Wahl", helper, false), kResCancel);
  EXPECT_EQ(helper.Selected().kind, TListEntry::None);
  Tdetails::SetNextAnswer(kResOK);  // no text: the preselected first line
  EXPECT_EQ(chooser.Choose("Wahl", helper, false), kResOK);
  EXPECT_EQ(helper.Selected().number, 1);
}

}  // namespace
}  // namespace ormel
