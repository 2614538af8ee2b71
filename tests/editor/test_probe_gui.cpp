// The window "Probe" beside the hero editor on a sample hero: chosen from the editor's button and
// by a double click on a talent, its difficulty by "-", "+", typing and the arrow keys, its chance
// and roll against the probe module, and the chance hints on the talent and spell rows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QListWidget>
#include <QTest>

#include "base/random.h"
#include "catalog/talent.h"
#include "catalog/zauber.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/editorwindowfixture.h"
#include "editor/probe.h"
#include "rules/probe.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"

namespace ormel {
namespace {

class ProbeWindow : public test::TOpenedEditorFixture {
 protected:
  void SetUp() override {
    TOpenedEditorFixture::SetUp();
    if (HasFatalFailure()) return;
    probe = windows.probe.get();
  }
  QString Text(const QString& name) { return C<TZapLabel>(probe, name)->text(); }
  static QString Q(const std::string& s) { return QString::fromStdString(s); }
  // The list line of a probe, chosen as a user would.
  void Choose(const TProbe& p) {
    auto* list = C<QListWidget>(probe, "proben");
    const auto found = list->findItems(Q(p.Caption()), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << p.Caption();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  }
  void Type(const QString& text) {
    auto* ed = C<TZapEdit>(probe, "ered");
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
  }
  TProbe Klettern() { return *TalentProbe(H(), *H().FindTalent("T_KLET")); }

  Tprobe* probe = nullptr;
};

TEST_F(ProbeWindow, ChanceAndRollOfAChosenProbe) {
  Click(editor, "probebtn");
  ASSERT_TRUE(probe->isVisible());
  EXPECT_EQ(probe->windowTitle(), "Probe");
  EXPECT_LE(probe->frameGeometry().width(), 1366);
  EXPECT_LE(probe->frameGeometry().height(), 768);
  auto* list = C<QListWidget>(probe, "proben");
  const std::vector<TProbe> all = HeroProbes(H());
  ASSERT_EQ(list->count(), static_cast<int>(all.size()));
  EXPECT_EQ(list->item(0)->text(), Q(all[0].Caption()));
  EXPECT_EQ(list->currentRow(), 0);

  const TProbe p = Klettern();
  Choose(p);
  EXPECT_EQ(Text("eigwerte"), QString("MU %1, GE %2, KK %3").arg(p.values[0]).arg(p.values[1]).arg(p.values[2]));
  EXPECT_EQ(Text("chance"), Q(ProbeChance(p, 0).Percent()));
  EXPECT_EQ(Text("bruch"), QString("%1 von 8000 Würfen").arg(ProbeChance(p, 0).successes));
  EXPECT_EQ(Text("ertext"), "ohne Erschwernis");

  for (int i = 0; i < 3; ++i) Click(probe, "erplu");
  EXPECT_EQ(Text("ertext"), "Erschwernis 3");
  EXPECT_EQ(C<TZapEdit>(probe, "ered")->text(), "3");
  EXPECT_EQ(Text("chance"), Q(ProbeChance(p, 3).Percent()));
  Type("-10");
  EXPECT_EQ(Text("ertext"), "Erleichterung 10");
  EXPECT_FALSE(C(probe, "ermin")->isEnabled());  // the easiest there is
  QTest::keyClick(C(probe, "ered"), Qt::Key_Up);
  EXPECT_EQ(Text("ertext"), "Erleichterung 9");
  EXPECT_EQ(Text("chance"), Q(ProbeChance(p, -9).Percent()));
  // a text that is no difficulty is refused and changes nothing
  dialogs->Answer(kResOK);
  Type("25");
  EXPECT_EQ(dialogs->Prompts().back().text, "Die Erschwernis ist eine ganze Zahl von -10 bis 20.");
  EXPECT_EQ(dialogs->Prompts().back().buttons, kBtnOK);
  EXPECT_EQ(probe->Model().Difficulty(), -9);
  EXPECT_EQ(C<TZapEdit>(probe, "ered")->text(), "-9");

  // the roll: three dice of the program's generator
  SeedRandom(4711);
  const std::array<int, 3> dice{Roll(20), Roll(20), Roll(20)};
  SeedRandom(4711);
  Click(probe, "wuerfeln");
  const TProbeResult r = EvaluateProbe(p, -9, dice);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(QString("wurf%1").arg(i + 1)), QString::number(dice[i]));
  EXPECT_EQ(Text("ergebnis"), Q(ResultText(p, r)));
  EXPECT_EQ(Text("uebrig"), Succeeded(r.outcome) ? QString::number(r.pointsLeft) : QString("-"));
  // another difficulty is another probe: the roll is gone
  Click(probe, "erplu");
  EXPECT_EQ(Text("ergebnis"), "");
  EXPECT_EQ(Text("wurf1"), "");

  // an attribute probe rolls one die and leaves no points
  Choose(AttributeProbe(H(), kKL));
  Click(probe, "wuerfeln");
  EXPECT_NE(Text("wurf1"), "");
  EXPECT_FALSE(C(probe, "wurf2")->isVisible());
  EXPECT_FALSE(C(probe, "uebrig")->isVisible());

  // the editor takes the window with it when it closes
  editor->Model()->SetModified(false);
  editor->close();
  EXPECT_FALSE(probe->isVisible());
}

TEST_F(ProbeWindow, HintsOnTheRowsAndADoubleClickOnATalent) {
  Tschritt3& step3 = *windows.step3;
  Click(editor, "talbtn");
  Click(&step3, "ZapButton2");  // "Körper"
  // the first activated talent of the group that can be raised
  int row = -1;
  for (int i = 0; i < kTalentRows && row < 0; ++i)
    if (step3.Model().TalentAt(i) && step3.Model().TalentAt(i)->active &&
        C(&step3, QString("plu%1").arg(i))->isVisible())
      row = i;
  ASSERT_GE(row, 0);
  const std::string id = step3.Model().TalentAt(row)->id;
  auto probeOf = [&] { return *TalentProbe(H(), *H().FindTalent(id)); };
  auto* tal = C<TZapLabel>(&step3, QString("tal%1").arg(row));
  const TProbe p = probeOf();
  EXPECT_TRUE(tal->toolTip().endsWith(Q(ChanceHint(p)))) << tal->toolTip().toStdString();
  EXPECT_EQ(Q(ChanceHint(p)), "Probe (" + Q(p.attributes) + ") ohne Erschwernis: " + Q(ProbeChance(p, 0).Percent()));

  QTest::mouseDClick(tal, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(probe->isVisible());
  ASSERT_NE(probe->Model().Selected(), nullptr);
  EXPECT_EQ(probe->Model().Selected()->id, id);
  EXPECT_EQ(C<QListWidget>(probe, "proben")->currentItem()->text(), Q(p.Caption()));

  // a raise in the talents window reaches the open probe window at once
  // (a mouse click so soon after the double click would count as part of it)
  auto* plus = C<TZapLabel>(&step3, QString("plu%1").arg(row));
  plus->Click();
  const TProbe raised = probeOf();
  ASSERT_EQ(raised.value, p.value + 1);
  EXPECT_EQ(probe->Model().Selected()->value, raised.value);
  EXPECT_EQ(Text("chance"), Q(ProbeChance(raised, 0).Percent()));
  EXPECT_TRUE(tal->toolTip().endsWith(Q(ChanceHint(raised))));
  C<TZapLabel>(&step3, "ZapLabel14")->Click();  // "<<UNDO"
  EXPECT_EQ(probe->Model().Selected()->value, p.value);

  // the spells window: each spell's chance in the hint of its name
  Tschritt4& step4 = *windows.step4;
  Click(editor, "zaubtn");
  ASSERT_GT(H().zauber.count(), 0);
  const TProbe spell = *SpellProbe(H(), *H().zauber.AtAs<TZauber>(0));
  EXPECT_EQ(C<TZapLabel>(&step4, "zau0")->toolTip(), "ein Klick entfernt den Zauber\n" + Q(ChanceHint(spell)));
}

TEST_F(ProbeWindow, ScreenReaderNamesAndTheKeyboard) {
  Click(editor, "probebtn");
  auto name = [&](const char* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(C(probe, control));
    return a ? a->text(QAccessible::Name) : QString();
  };
  EXPECT_EQ(name("proben"), "Probe auf");
  EXPECT_EQ(name("ered"), "Erschwernis");
  EXPECT_EQ(name("ermin"), "Erschwernis senken");
  EXPECT_EQ(name("erplu"), "Erschwernis erhöhen");
  EXPECT_EQ(name("wuerfeln"), "Würfeln");
  EXPECT_EQ(name("__kurve"), "Chance je Erschwernis");
  QAccessibleInterface* curve = QAccessible::queryAccessibleInterface(C(probe, "__kurve"));
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->text(QAccessible::Description).startsWith("Chance von Erleichterung 10 ("));

  // from the list, Tab reaches the difficulty and the dice; Space rolls
  auto* list = C<QListWidget>(probe, "proben");
  probe->activateWindow();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(probe->Model().Selected()->id, HeroProbes(H())[1].id);
  std::vector<QString> order;
  QWidget* w = list;
  for (int i = 0; i < 4; ++i) {
    w = w->nextInFocusChain();
    while (w && (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))) w = w->nextInFocusChain();
    ASSERT_NE(w, nullptr);
    order.push_back(w->objectName());
  }
  EXPECT_EQ(order, (std::vector<QString>{"ermin", "ered", "erplu", "wuerfeln"}));
  auto* roll = C<TZapButton>(probe, "wuerfeln");
  roll->setFocus();
  QTest::keyClick(roll, Qt::Key_Space);
  EXPECT_NE(Text("ergebnis"), "");
}

}  // namespace
}  // namespace ormel
