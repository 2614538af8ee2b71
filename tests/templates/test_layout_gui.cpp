// Every window of the template editor fits a 1366 x 768 screen, and in every panel and mode each
// caption fits its control and no two controls lie on each other.
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <sstream>

#include "editorfixture.h"

namespace ormel {
namespace {

using namespace ormel::test;

// The controls of `parent` that are placed by the window (Qt's own inner parts left out).
std::vector<QWidget*> PlacedChildren(QWidget* parent) {
  std::vector<QWidget*> out;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // isVisibleTo(parent) looks at the hidden state between the widget and `parent`, not at the
    // window above, so the answer does not depend on whether the window is on screen. Qt names its
    // own inner parts with the prefix "qt_"; such parts and those without a name are left out.
    if (!w || w->isWindow() || !w->isVisibleTo(parent) || w->objectName().isEmpty() ||
        w->objectName().startsWith("qt_"))
      continue;
    out.push_back(w);
  }
  return out;
}

// What does not fit, one line per fault, for `root` as it is shown now.
std::string LayoutFaults(QWidget* root) {
  std::ostringstream faults;
  const QString where = root->objectName();
  // Only a top-level window is held to the screen size. Its height may be at most 768 - 60 = 708
  // pixels, so one of 709 is a fault.
  if (root->isWindow() && (root->width() > 1366 || root->height() > 768 - 60))
    faults << where.toStdString() << " is larger than the screen\n";
  // findChildren searches the whole tree below `root`, so controls nested in panels are checked
  // too, against their direct parent.
  std::vector<QWidget*> containers{root};
  for (QWidget* w : root->findChildren<QWidget*>()) containers.push_back(w);
  for (QWidget* parent : containers) {
    // A container hidden within `root` is skipped, so a caller must bring up a panel before
    // measuring it. The second condition keeps `root` itself in.
    if (!parent->isVisibleTo(root) && parent != root) continue;
    const std::vector<QWidget*> children = PlacedChildren(parent);
    for (QWidget* w : children) {
      const std::string name = w->objectName().toStdString();
      // geometry() is given in the parent's coordinates and so is rect(), which is why the two can
      // be compared without mapping.
      if (!parent->rect().contains(w->geometry()))
        faults << name << " reaches out of " << parent->objectName().toStdString() << "\n";
      const QFontMetrics fm(w->font());
      if (auto* label = qobject_cast<QLabel*>(w)) {
        // A wrapping label is judged by the height its text needs at the present width, a
        // single-line label by the width of the text.
        if (label->wordWrap()) {
          if (label->heightForWidth(label->width()) > label->height()) faults << name << " wraps beyond its height\n";
        } else if (fm.horizontalAdvance(label->text()) > label->width()) {
          faults << name << " is too narrow for \"" << label->text().toStdString() << "\"\n";
        }
      } else if (auto* button = qobject_cast<TZapButton*>(w)) {
        // A button needs 6 pixels more than its caption: one of 50 pixels fits a button of 56, but
        // not one of 55.
        if (fm.horizontalAdvance(button->Caption()) + 6 > button->width())
          faults << name << " is too narrow for \"" << button->Caption().toStdString() << "\"\n";
      } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        // The size hint counts the box or circle together with its caption, so no extra width is
        // added here.
        if (w->sizeHint().width() > w->width()) faults << name << " is too narrow for its caption\n";
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The entries are all measured, not just the selected one, since a later choice may show a
        // longer text. An entry of 100 pixels needs a box of 128.
        for (int i = 0; i < combo->count(); ++i)
          if (fm.horizontalAdvance(combo->itemText(i)) + 28 > combo->width())
            faults << name << " is too narrow for \"" << combo->itemText(i).toStdString() << "\"\n";
      }
      for (QWidget* other : children) {
        // Comparing the pointers tests a pair of siblings once and skips the widget itself.
        // Controls that merely touch do not intersect.
        if (other <= w) continue;
        if (w->geometry().intersects(other->geometry()))
          faults << name << " and " << other->objectName().toStdString() << " overlap\n";
      }
    }
  }
  // An empty string means that everything fits, so the tests compare with "" and a failure prints
  // the whole list of faults.
  return faults.str();
}

class LayoutTest : public TEditorFixture {};

TEST_F(LayoutTest, TheEditorInEveryKindAndPanel) {
  OpenEditor();
  for (const char* kind : {"Rasse", "Kultur", "Profession"}) {
    Choose(Find<QComboBox>(editor, "tliste"), kind);
    for (const char* button :
         {"btnModi", "btnVN", "btnSF", "btnVors", "btnZauber", "btnAussehen", "btnMuttersp", "btnSonst"}) {
      auto* b = Find<TZapButton>(editor, button);
      // The list holds the buttons for all three kinds, and those hidden for the current kind are
      // passed over; "btnSonst", for instance, appears for a profession.
      if (!b->isVisible()) continue;
      Click(b);
      EXPECT_EQ(LayoutFaults(editor), "") << kind << " " << button;
    }
  }
  // Long texts wrap inside their fields. (The kind was changed: the question is answered "Nein".)
  Tmymessage::SetNextAnswer(kResNo);
  Load("professionen/Magie/Magier.pr4");
  Click(editor, "btnVors");
  EXPECT_EQ(LayoutFaults(editor), "");
  editor->close();
}

TEST_F(LayoutTest, TheBonusEditorInEveryMode) {
  OpenEditor();
  Choose(Find<QComboBox>(editor, "tliste"), "Kultur");
  struct Case {
    const char* panel;
    const char* button;
  } cases[] = {{"btnModi", "modiBearbeiten"}, {"btnVN", "autovnBearbeiten"},         {"btnVN", "empfohlen"},
               {"btnSF", "autosfBearbeiten"}, {"btnZauber", "hauszauberBearbeiten"}, {"btnMuttersp", "muttersprache"}};
  for (const Case& c : cases) {
    Click(editor, c.panel);
    // This text stays if the dialog never opens, so a missing dialog fails the comparison below
    // instead of passing as free of faults.
    std::string faults = "not shown";
    // The action is queued before the click that opens the dialog, and `faults` is read right
    // after that click, so the dialog must have been handled and closed by then.
    Tbonimat::SetNextAction([&faults, &c](Tbonimat& d) {
      faults = LayoutFaults(&d);
      // Points with their maximum, and a talent group with the "Leittalent" box.
      if (std::string(c.button) == "modiBearbeiten") {
        Click(&d, "punkteVerteilen");
        Choose(Find<QComboBox>(&d, "kat"), "Gesellschaft");
        DoubleClickLine(Find<QListWidget>(&d, "alle"), "Überreden");
        // The mode switched to above shows additional controls. The result is appended so that
        // faults of the first state are kept.
        faults += LayoutFaults(&d);
        EXPECT_TRUE(Find<QCheckBox>(&d, "leittalent")->isVisible());
        EXPECT_TRUE(Find<QComboBox>(&d, "maxlist")->isVisible());
      }
      Click(&d, "abbruch");
    });
    Click(editor, c.button);
    EXPECT_EQ(faults, "") << c.button;
  }
  Tmymessage::SetNextAnswer(kResNo);
  editor->close();
}

TEST_F(LayoutTest, TheSmallDialogs) {
  OpenEditor();
  Click(editor, "btnVors");
  std::string faults = "not shown";
  Tvoreditor::SetNextAction([&faults](Tvoreditor& d) {
    faults = LayoutFaults(&d);
    // The longest names in all three fields still leave the small "OK" inside the window.
    Choose(Find<QComboBox>(&d, "oliste"), "von..bis");
    for (int i = 0; i < 3; ++i) DoubleClickLine(Find<QListWidget>(&d, "vnliste"), "Akademische Ausbildung (Gelehrter)");
    EXPECT_TRUE(Find<QWidget>(&d, "ZapButton1")->isVisible());
    EXPECT_EQ(Find<QLabel>(&d, "op3")->toolTip(), "Akademische Ausbildung (Gelehrter)");
    faults += LayoutFaults(&d);
    Click(&d, "ZapButton1");
    faults += LayoutFaults(&d);
    Click(&d, "abbruch");
  });
  Click(editor, "voraussetzungen");
  EXPECT_EQ(faults, "");

  // Set back before the next dialog, as the empty result of the one before would otherwise hide
  // that this one did not open.
  faults = "not shown";
  Tsonderregeln::SetNextAction([&faults](Tsonderregeln& d) {
    faults = LayoutFaults(&d);
    Click(&d, "abbruch");
  });
  Click(editor, "sonderregelnNeu");
  EXPECT_EQ(faults, "");
  faults = "not shown";
  Tvnkosten::SetNextAction([&faults](Tvnkosten& d) {
    faults = LayoutFaults(&d);
    Click(&d, "abbruch");
  });
  Click(editor, "vnkostenNeu");
  EXPECT_EQ(faults, "");

  Click(editor, "btnZauber");
  faults = "not shown";
  Tbonimat::SetNextAction([&faults](Tbonimat& d) {
    // The inner dialog opens from the double click below, while the outer one is still open, so
    // its action is queued inside the outer action.
    Trwahl::SetNextAction([&faults](Trwahl& r) {
      faults = LayoutFaults(&r);
      // Every representation of the table has its button, 5 pixels below the one before.
      EXPECT_EQ(Find<TZapButton>(&r, "repr0")->Caption(), "--- eigene ---");
      // QRect::bottom() is y + height - 1, so a gap of 5 pixels gives a difference of 6: a button
      // at y 10 with height 20 has its bottom at 29, and the next one starts at 35.
      EXPECT_EQ(Find<TZapButton>(&r, "repr1")->y() - Find<TZapButton>(&r, "repr0")->geometry().bottom(), 6);
      r.reject();
    });
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Flammenstoß");
    EXPECT_EQ(Lines(Find<QListWidget>(&d, "liste")), QStringList{});  // closed: nothing added
    Click(&d, "abbruch");
  });
  Click(editor, "hauszauberBearbeiten");
  EXPECT_EQ(faults, "");
  editor->close();
}

}  // namespace
}  // namespace ormel
