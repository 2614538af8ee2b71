// The themed controls as a screen reader and a keyboard user meet them: role, name, description,
// states and actions through QAccessible; Tab, Enter and Space; the focus frame under both sample
// colour schemes. (Change events reach only a listening screen reader: test_atspi.sh.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "base/runwide.h"
#include "controls/accessible.h"
#include "controls/rowlabel.h"
#include "controls/texpanel.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/shellfixture.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

QAccessibleInterface* Acc(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

class AccessibleControls : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    window.setObjectName("fenster");
    window.setWindowTitle("Probe");
    window.resize(400, 300);
  }
  /// Shows the window and makes it the active one, so that its controls can hold the focus.
  void Activate() {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWidget window;
};

TEST_F(AccessibleControls, RoleNameAndDescriptionOfEveryThemedControl) {
  auto* button = new TZapButton(&window, "Weiter");
  button->setToolTip("zum nächsten Schritt");
  auto* grouped = new TZapButton(&window, "Rasse");
  grouped->SetGroup(1);
  auto* text = new TZapLabel(&window, "Start-GP:");
  text->setGeometry(10, 50, 70, 20);
  auto* raised = new TZapLabel(&window, "Beenden");
  raised->SetAutoRaise(true);
  raised->setToolTip("das Programm beenden");
  auto* linked = new TZapLabel(&window, "Vorlagen bearbeiten");
  QObject::connect(linked, &TZapLabel::clicked, [] {});
  auto* plus = new TRowLabel(&window, "+");
  plus->SetAutoRaise(true);
  auto* panel = new TTexPanel(&window);
  auto* edit = new TZapEdit(&window);
  edit->setGeometry(84, 50, 60, 22);
  edit->setText("110");
  window.show();  // the fields take their labels when the window is shown

  struct Row {
    QWidget* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
    bool focusable;
  } rows[] = {
      {&window, QAccessible::Window, "Probe", "", false},
      {button, QAccessible::Button, "Weiter", "zum nächsten Schritt", true},
      {grouped, QAccessible::Button, "Rasse", "", true},
      {text, QAccessible::StaticText, "Start-GP:", "", false},
      {raised, QAccessible::Button, "Beenden", "das Programm beenden", true},
      {linked, QAccessible::Button, "Vorlagen bearbeiten", "", true},
      {plus, QAccessible::Button, "+", "", true},
      {panel, QAccessible::Pane, "", "", false},
      {edit, QAccessible::EditableText, "Start-GP:", "", true},
  };
  for (const Row& r : rows) {
    QAccessibleInterface* a = Acc(r.control);
    ASSERT_NE(a, nullptr) << r.name;
    EXPECT_EQ(a->role(), r.role) << r.name;
    EXPECT_EQ(a->text(QAccessible::Name), QString(r.name)) << r.name;
    EXPECT_EQ(a->text(QAccessible::Description), QString(r.description)) << r.name;
    EXPECT_EQ(a->state().focusable, r.focusable) << r.name;
    EXPECT_EQ(r.control->focusPolicy() == Qt::TabFocus || r.control->focusPolicy() == Qt::StrongFocus, r.focusable)
        << r.name;
  }
  EXPECT_EQ(Acc(edit)->text(QAccessible::Value), "110");
  // The field's label is its label for the screen reader too.
  const auto labelled = Acc(edit)->relations(QAccessible::Label);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled.front().first->object(), text);

  // A grouped button tells whether it is down.
  EXPECT_TRUE(Acc(grouped)->state().checkable);
  EXPECT_FALSE(Acc(grouped)->state().checked);
  grouped->SetDown(true);
  EXPECT_TRUE(Acc(grouped)->state().checked);
  EXPECT_FALSE(Acc(button)->state().checkable);
  // A disabled button is unavailable and offers no press.
  button->setEnabled(false);
  EXPECT_TRUE(Acc(button)->state().disabled);
  EXPECT_FALSE(Acc(button)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // The window lists its controls.
  EXPECT_EQ(Acc(&window)->childCount(), 8);
}

TEST_F(AccessibleControls, NamesFollowTheCaption) {
  auto* button = new TZapButton(&window, "Zweitprofession");
  auto* label = new TZapLabel(&window, "<nicht gewählt>");
  auto* caption = new TZapLabel(&window, "Name");
  caption->setGeometry(8, 100, 60, 20);
  auto* field = new TZapEdit(&window);
  field->setGeometry(70, 100, 100, 22);
  LinkFieldLabels(&window);
  button->SetCaption("Drittprofession");
  label->setText("Gaukler: 4 GP");
  caption->setText("Rufname");
  EXPECT_EQ(Acc(button)->text(QAccessible::Name), "Drittprofession");
  EXPECT_EQ(Acc(label)->text(QAccessible::Name), "Gaukler: 4 GP");
  EXPECT_EQ(Acc(field)->text(QAccessible::Name), "Rufname");
  // A name given by the window wins over the caption.
  button->setAccessibleName("dritte Profession wählen");
  EXPECT_EQ(Acc(button)->text(QAccessible::Name), "dritte Profession wählen");
}

TEST_F(AccessibleControls, FieldsTakeTheNearestCaptionLeftOrAbove) {
  auto label = [&](const char* text, QRect g) {
    auto* l = new TZapLabel(&window, text);
    l->setGeometry(g);
    return l;
  };
  label("Mut (MU)", {8, 24, 126, 22});
  auto* mu = new TZapEdit(&window);
  mu->setGeometry(136, 24, 40, 22);
  label("Körpergröße", {200, 60, 100, 18});
  auto* height = new TZapEdit(&window);
  height->setGeometry(200, 80, 60, 22);
  // Too far away on the left, and a clickable label beside it: no caption.
  label("weit weg", {8, 150, 40, 22});
  auto* plus = new TZapLabel(&window, "+");
  plus->SetAutoRaise(true);
  plus->setGeometry(120, 150, 18, 22);
  auto* lonely = new TZapEdit(&window);
  lonely->setGeometry(140, 150, 40, 22);
  // A field the window named itself keeps its name.
  label("Gewicht", {8, 200, 60, 22});
  auto* weight = new TZapEdit(&window);
  weight->setGeometry(70, 200, 40, 22);
  weight->setAccessibleName("Gewicht in Stein");
  LinkFieldLabels(&window);
  EXPECT_EQ(Acc(mu)->text(QAccessible::Name), "Mut (MU)");
  EXPECT_EQ(Acc(height)->text(QAccessible::Name), "Körpergröße");
  EXPECT_EQ(Acc(lonely)->text(QAccessible::Name), "");
  EXPECT_EQ(Acc(weight)->text(QAccessible::Name), "Gewicht in Stein");
}

TEST_F(AccessibleControls, PressActionClicksButtonsAndClickableLabels) {
  auto* button = new TZapButton(&window, "Grundwerte");
  button->SetGroup(2);
  auto* other = new TZapButton(&window, "persönliche Daten");
  other->SetGroup(2);
  other->SetDown(true);
  auto* label = new TZapLabel(&window, "+");
  int buttonClicks = 0, labelClicks = 0, handler = 0;
  QObject::connect(button, &TZapButton::clicked, [&] { ++buttonClicks; });
  QObject::connect(label, &TZapLabel::clicked, [&] { ++labelClicks; });
  label->OnClick = [&] { ++handler; };
  auto* text = new TZapLabel(&window, "GP-Gesamtkosten:");

  QAccessibleActionInterface* b = Acc(button)->actionInterface();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->actionNames().contains(QAccessibleActionInterface::pressAction()));
  b->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_TRUE(button->Down());
  EXPECT_FALSE(other->Down());  // as a mouse click: the group has one button down
  Acc(label)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(labelClicks, 1);
  EXPECT_EQ(handler, 1);
  EXPECT_FALSE(Acc(text)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(AccessibleControls, EnterAndSpacePressTheFocusedButtonOrLabel) {
  auto* first = new TZapButton(&window, "Erster");
  first->setGeometry(8, 8, 100, 20);
  auto* plain = new TZapLabel(&window, "nur Text");
  plain->setGeometry(8, 40, 100, 20);
  auto* label = new TZapLabel(&window, "Beenden");
  label->setGeometry(8, 70, 100, 20);
  label->SetAutoRaise(true);
  auto* edit = new TZapEdit(&window);
  edit->setGeometry(8, 100, 100, 22);
  int firstClicks = 0, labelClicks = 0;
  QObject::connect(first, &TZapButton::clicked, [&] { ++firstClicks; });
  QObject::connect(label, &TZapLabel::clicked, [&] { ++labelClicks; });
  Activate();
  first->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(first->hasFocus());
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(first, key);
  EXPECT_EQ(firstClicks, 3);
  // A held key repeats no click.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  QApplication::sendEvent(first, &repeat);
  EXPECT_EQ(firstClicks, 3);
  // Tab passes over the plain label to the clickable one, then to the field, and back.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), label);
  QTest::keyClick(label, Qt::Key_Space);
  QTest::keyClick(label, Qt::Key_Return);
  EXPECT_EQ(labelClicks, 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), first);
  // A mouse click on a button leaves the focus in the field being edited.
  edit->setFocus();
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(firstClicks, 4);
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(AccessibleControls, TheFocusFrameShowsUnderBothSampleSchemes) {
  auto* button = new TZapButton(&window, "OK");
  button->setGeometry(8, 8, 100, 24);
  auto* other = new TZapButton(&window, "Abbruch");
  other->setGeometry(8, 40, 100, 24);
  auto* label = new TZapLabel(&window, "Beenden");
  label->setGeometry(8, 80, 100, 22);
  label->SetKind(tzlbutton);
  label->SetAutoRaise(true);
  Activate();
  for (const char* scheme : {"hell.csf", "dunkel.csf"}) {
    SCOPED_TRACE(scheme);
    ASSERT_TRUE(test::Ok(LoadScheme(Daten(scheme))));
    ApplyScheme(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{button, label}) {
      other->setFocus();
      const QImage plain = w->grab().toImage();
      w->setFocus();
      ASSERT_TRUE(w->hasFocus());
      const QImage focused = w->grab().toImage();
      // The frame is drawn in the caption's colour, which the scheme chose to stand out on the face.
      const QColor ink = qobject_cast<TZapButton*>(w) ? button->FontColor() : label->FontColor();
      EXPECT_GT(test::CountColour(focused, ink), test::CountColour(plain, ink) + 20) << w->metaObject()->className();
    }
  }
}

}  // namespace
}  // namespace ormel
