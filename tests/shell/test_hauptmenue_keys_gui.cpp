// The main menu and the common dialogs for a screen reader (QAccessible) and with the keyboard
// alone: Tab order, Enter and Space on the entries, Escape as "Abbruch".
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "base/dialogs.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/details.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"

namespace ormel {
namespace {

/// "role name" of every visible child of `window`'s accessible interface, in its order.
std::vector<std::string> Listing(QWidget* window) {
  std::vector<std::string> out;
  QAccessibleInterface* w = QAccessible::queryAccessibleInterface(window);
  for (int i = 0; i < w->childCount(); ++i) {
    QAccessibleInterface* c = w->child(i);
    if (c->state().invisible) continue;
    const char* role = c->role() == QAccessible::Button       ? "Knopf"
                       : c->role() == QAccessible::StaticText ? "Text"
                                                              : "sonst";
    out.push_back(std::string(role) + " " + c->text(QAccessible::Name).toStdString());
  }
  return out;
}

class MainMenuKeys : public test::TShellFixture {
 protected:
  void Activate() {
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  }
  QString Focus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-"; }
  Thauptmenue menu;
};

TEST_F(MainMenuKeys, AScreenReaderReadsEveryEntryAndItsHint) {
  menu.show();
  QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&menu);
  EXPECT_EQ(w->role(), QAccessible::Window);
  EXPECT_EQ(w->text(QAccessible::Name), "QRX Ormel");
  const std::vector<std::string> expected = {"sonst ",
                                             "Knopf Meta-Editor",
                                             "Knopf Heldenerschaffung",
                                             "Knopf Helden-Editor",
                                             "Knopf Index neu erzeugen",
                                             "Knopf Farbschema anpassen",
                                             "Knopf Beenden",
                                             "Text V 1.02",
                                             "Knopf " + menu.findChild<TZapLabel*>("info")->text().toStdString()};
  EXPECT_EQ(Listing(&menu), expected);
  EXPECT_EQ(expected.back().rfind("Knopf Startverzeichnis: ", 0), 0u);
  auto* index = menu.findChild<TZapLabel*>("indexNeu");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(index)->text(QAccessible::Description),
            "Immer nach Änderungen an Prototypen ausführen!");
}

TEST_F(MainMenuKeys, TabWalksTheEntriesInTheirOrderAndEnterOrSpaceChoosesOne) {
  int rebuilt = 0, closed = 0;
  menu.RebuildIndex = [&] { ++rebuilt; };
  QObject::connect(&menu, &Thauptmenue::closed, [&] { ++closed; });
  Activate();
  EXPECT_EQ(Focus(), "metaEditor");  // the first entry has the focus when the menu opens
  std::vector<QString> order;
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(Focus());
  }
  EXPECT_EQ(order, (std::vector<QString>{"heldenerschaffung", "heldenEditor", "indexNeu", "farbschema", "beenden",
                                         "info", "metaEditor"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(Focus(), "info");
  // Three entries on: "Index neu erzeugen" by Enter, then "Beenden" by Space.
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(Focus(), "indexNeu");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(rebuilt, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(Focus(), "beenden");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(menu.isVisible());
}

TEST_F(MainMenuKeys, EscapeClosesTheMessageAndTheChooserAsAbbruchDoes) {
  Tmymessage message;
  for (int buttons : {static_cast<int>(kJaNeinAbbruch), static_cast<int>(kOKAbbruch)}) {
    Tmymessage::SetNextAction([](Tmymessage& m) { QTest::keyClick(&m, Qt::Key_Escape); });
    EXPECT_EQ(message.Ask("Werte wurden verändert! Jetzt Speichern?", buttons, 0), kResCancel) << buttons;
  }
  // An Enter before any button has the focus answers nothing; Tab leads to the buttons.
  Tmymessage::SetNextAction([](Tmymessage& m) {
    QApplication::setActiveWindow(&m);
    QTest::keyClick(&m, Qt::Key_Return);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &m);
    QTest::keyClick(&m, Qt::Key_Tab);
    EXPECT_NE(qobject_cast<TZapButton*>(QApplication::focusWidget()), nullptr);
    QTest::keyClick(&m, Qt::Key_Escape);
  });
  EXPECT_EQ(message.Ask("Werte wurden verändert! Jetzt Speichern?", kJaNeinAbbruch, 0), kResCancel);
  // Enter and Space press the button that holds the focus.
  Tmymessage::SetNextAction([](Tmymessage& m) {
    auto* ja = m.findChild<TZapButton*>("btnJa");
    ja->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ja, Qt::Key_Return);
  });
  EXPECT_EQ(message.Ask("Soll die Generierung abgebrochen werden?", kJaNein, 0), kResYes);
  Tmymessage::SetNextAction([](Tmymessage& m) { QTest::keyClick(m.findChild<TZapButton*>("btnNein"), Qt::Key_Space); });
  EXPECT_EQ(message.Ask("Soll die Generierung abgebrochen werden?", kJaNein, 0), kResNo);

  Tdetails chooser;
  chooser.ListBox().Clear();
  chooser.ListBox().AddLine("Garethi", nullptr);
  chooser.ListBox().AddLine("Tulamidya", nullptr);
  Tdetails::SetNextAction([](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down);  // the arrow keys move through the lines
    EXPECT_EQ(d.SelectedText(), "Tulamidya");
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(chooser.ShowModal(), kResCancel);
  Tdetails::SetNextAction([](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    list->setCurrentRow(1);
    QTest::keyClick(d.findChild<TZapButton*>("btnOK"), Qt::Key_Return);
  });
  EXPECT_EQ(chooser.ShowModal(), kResOK);
  EXPECT_EQ(chooser.SelectedText(), "Tulamidya");
  // Enter on a line takes it, as a double click does.
  int doubleClicks = 0;
  auto* list = chooser.findChild<QListWidget*>("liste");
  QObject::connect(list, &QListWidget::itemDoubleClicked, [&] { ++doubleClicks; });
  Tdetails::SetNextAction([](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_EQ(chooser.ShowModal(), kResOK);
  EXPECT_EQ(chooser.SelectedText(), "Garethi");
  EXPECT_EQ(doubleClicks, 1);
  // A double click by the mouse counts once.
  Tdetails::SetNextAction([](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_EQ(chooser.ShowModal(), kResOK);
  EXPECT_EQ(chooser.SelectedText(), "Tulamidya");
  EXPECT_EQ(doubleClicks, 2);
}

}  // namespace
}  // namespace ormel
