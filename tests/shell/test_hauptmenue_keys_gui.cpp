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

TEST_F(MainMenuKeys, EveryMessageOpensOnTheAnswerThatLosesNothingAndEscapeIsAbbruch) {
  Tmymessage message;
  struct Case {
    const char* text;
    int buttons;
    const char* focus;  // the button in focus when the dialog opens
    int enter, escape;
  } cases[] = {
      {"Start-GP: \"zwei\" ist keine Zahl.", kBtnOK, "btnOK", kResOK, kResOK},
      {"Werte wurden verändert! Jetzt Speichern?", kJaNeinAbbruch, "btnJa", kResYes, kResCancel},
      {"Soll die Generierung abgebrochen werden?", kJaNein, "btnNein", kResNo, kResNo},
      {"Damit verfallen die restlichen Punkte. Trotzdem weiter?", kJaNein, "btnNein", kResNo, kResNo},
      {"Es gibt Warnungen. Trotzdem weiter?", kOKAbbruch, "btnAbbruch", kResCancel, kResCancel},
  };
  for (const Case& c : cases) {
    for (int key :
         {static_cast<int>(Qt::Key_Return), static_cast<int>(Qt::Key_Space), static_cast<int>(Qt::Key_Escape)}) {
      QString focus;
      Tmymessage::SetNextAction([&focus, key](Tmymessage& m) {
        QApplication::setActiveWindow(&m);
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-";
        // The key goes where the keyboard would send it: to the control in focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m, Qt::Key(key));
        EXPECT_FALSE(m.isVisible()) << "the key answered nothing";
      });
      const int result = message.Ask(c.text, c.buttons, 0);
      EXPECT_EQ(focus, c.focus) << c.text;
      EXPECT_EQ(result, key == Qt::Key_Escape ? c.escape : c.enter) << c.text << " key " << key;
    }
  }
  // With the input field, Enter is "OK" and Escape "Abbruch"; the close box stays cancel.
  QString value = "3";
  Tmymessage::SetNextAction([](Tmymessage& m) {
    QApplication::setActiveWindow(&m);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "eingabe");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(message.AskValue("Start-GP", value, false), kResCancel);
  Tmymessage::SetNextAction([](Tmymessage& m) {
    QApplication::setActiveWindow(&m);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(message.AskValue("Start-GP", value, false), kResOK);
  Tmymessage::SetNextAction([](Tmymessage& m) { m.close(); });
  EXPECT_EQ(message.Ask("Soll die Generierung abgebrochen werden?", kJaNein, 0), kResCancel);
  // Tab still walks to the other buttons, and Enter presses the one in focus.
  Tmymessage::SetNextAction([](Tmymessage& m) {
    auto* ja = m.findChild<TZapButton*>("btnJa");
    ja->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ja, Qt::Key_Return);
  });
  EXPECT_EQ(message.Ask("Soll die Generierung abgebrochen werden?", kJaNein, 0), kResYes);
}

TEST_F(MainMenuKeys, TheChooserOpensOnItsFirstLineAndEscapeIsAbbruch) {
  Tdetails chooser;
  chooser.ListBox().Clear();
  chooser.ListBox().AddLine("Garethi", nullptr);
  chooser.ListBox().AddLine("Tulamidya", nullptr);
  // It opens with the list in focus on its first line: Enter takes that line at once.
  Tdetails::SetNextAction([](Tdetails& d) {
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(QApplication::focusWidget(), d.findChild<QListWidget*>("liste"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(chooser.ShowModal(), kResOK);
  EXPECT_EQ(chooser.SelectedText(), "Garethi");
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
  // With nothing to choose, "Abbruch" holds the focus: Enter and Escape both cancel.
  chooser.ListBox().Clear();
  for (int key : {static_cast<int>(Qt::Key_Return), static_cast<int>(Qt::Key_Escape)}) {
    Tdetails::SetNextAction([key](Tdetails& d) {
      QApplication::setActiveWindow(&d);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnAbbruch");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(chooser.ShowModal(), kResCancel);
  }
}

}  // namespace
}  // namespace ormel
