// The editor's satellite windows on a sample hero opened from the main menu: talents raised with
// AP and taken back, a spell raised, a special ability, a maneuver and the lowering of a bad trait
// bought, each through the windows' named controls.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/startup.h"
#include "base/runwide.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/editorwindowfixture.h"
#include "editor/manwahl.h"
#include "editor/sonderf.h"
#include "editor/vnteil.h"
#include "editor/vnteilmodel.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/testsupport.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"

namespace ormel {
namespace {

// Drives the editor's satellite windows with simulated mouse clicks on their named child controls.
// Each test opens a window through its button on the editor, chooses a row by what the window or
// its model offers, and notes cost and account before it acts. The outcome is then checked on the
// hero and, after a purchase, in the editor's own account field, so a missing refresh fails as
// well as a wrong price. The tests on refusals use the real message box, whose answer has to be
// prepared before the click that opens it.
class Satellites : public test::TOpenedEditorFixture {
 protected:
  int RowOf(QWidget* window, const char* column, const QString& text) {
    for (int i = 0; i < kTalentRows; ++i) {
      auto* l = window->findChild<TZapLabel*>(QString("%1%2").arg(column).arg(i));
      if (l && l->isVisible() && l->text().trimmed() == text) return i;
    }
    return -1;
  }
  // visualItemRect gives viewport coordinates, so both clicks go to the viewport and not to the
  // list itself. The row has to exist and be scrolled into view, otherwise the computed point
  // misses the item.
  void DoubleClick(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // Reads the text the editor shows and not the hero's number, so comparing it with the expected
  // account also proves that the editor was refreshed.
  QString Konto() { return editor->findChild<QLineEdit*>("kontoed")->text(); }
  /// The next message box is read into `told` and closed with `button`, as the player would.
  void ReadNextMessage(std::vector<std::string>& told, const char* button = "btnOK") {
    // The action has to be set before the click that opens the box, because the box is answered
    // while that click is still being handled. The vector is captured by reference and must
    // outlive the box. The text is read before the button is pressed, since pressing it closes the
    // box.
    Tmymessage::SetNextAction([&told, button](Tmymessage& m) {
      told.push_back(m.findChild<TZapLabel*>("meldung")->text().toStdString());
      QTest::mouseClick(m.findChild<TZapButton*>(button), Qt::LeftButton, {}, QPoint(5, 5));
    });
  }
};

// Follows one talent through raise, undo and redo, then through a raise that is declined. The same
// row and talent are used throughout, so the group found at the start must stay the one shown.
TEST_F(Satellites, RaiseATalentWithAPAndTakeItBack) {
  Tschritt3& step3 = *windows.step3;
  Click(editor, "talbtn");
  ASSERT_TRUE(step3.isVisible());
  EXPECT_TRUE(C<TZapButton>(editor, "talbtn")->Down());
  EXPECT_EQ(step3.pos(), editor->SatellitePosition());
  EXPECT_EQ(C<TZapLabel>(&step3, "gplab")->text(), "AP");
  EXPECT_FALSE(C(&step3, "ZapButton10")->isVisible());
  EXPECT_TRUE(C(&step3, "ZapButton11")->isVisible());
  EXPECT_FALSE(C(&step3, "ZapLabel7")->isVisible());
  // ZapLabel14 is the undo control, and it stays disabled as long as there is no step to take
  // back.
  EXPECT_FALSE(C(&step3, "ZapLabel14")->isEnabled());

  // the first activated talent that can be raised, group by group
  int row = -1;
  // Both loops stop at the first hit, which leaves the matching group on display, and the row
  // number is only valid within that group. The visibility of the plus control is tested first, so
  // TalentAt is asked only for rows that can be raised.
  for (int g = 1; g <= 9 && row < 0; ++g) {
    Click(&step3, QString("ZapButton%1").arg(g));
    for (int i = 0; i < kTalentRows && row < 0; ++i)
      if (C(&step3, QString("plu%1").arg(i))->isVisible() && step3.Model().TalentAt(i)->active) row = i;
  }
  ASSERT_GE(row, 0);
  TTalent& t = *step3.Model().TalentAt(row);
  // Value, account and cost are taken before the click, because the cost of a step belongs to the
  // value it starts from. The talent is held by reference, so t shows the new value afterwards.
  const int value = t.value.current, account = H().apKonto;
  const int cost = TalentStepCost(H(), t, true, 0);
  EXPECT_EQ(C<TZapLabel>(&step3, QString("gp%1").arg(row))->text().toInt(), cost);
  Click(&step3, QString("plu%1").arg(row));
  EXPECT_EQ(t.value.current, value + 1);
  EXPECT_EQ(H().apKonto, account - cost);
  EXPECT_EQ(Konto().toInt(), account - cost);  // the editor shows it at once
  EXPECT_EQ(C<TZapLabel>(&step3, QString("val%1").arg(row))->text().toInt(), value + 1);
  EXPECT_TRUE(editor->Modified());
  EXPECT_TRUE(C(&step3, "ZapLabel14")->isEnabled());

  Click(&step3, "ZapLabel14");  // "<<UNDO"
  EXPECT_EQ(t.value.current, value);
  EXPECT_EQ(H().apKonto, account);
  EXPECT_EQ(Konto().toInt(), account);
  // Redo has to charge the price again as well as restore the value, so the account ends where the
  // first raise left it.
  Click(&step3, "ZapLabel15");  // "REDO>>"
  EXPECT_EQ(t.value.current, value + 1);
  EXPECT_EQ(Konto().toInt(), account - cost);

  // "spezielle Erfahrung" asks before the raise
  Click(&step3, "ZapButton11");
  // The answer is queued first because the question comes up inside the click. With "no" the value
  // stays at the one raised step.
  dialogs->Answer(kResNo);
  Click(&step3, QString("plu%1").arg(row));
  EXPECT_EQ(t.value.current, value + 1);
  EXPECT_EQ(dialogs->Prompts().back().text, "\"" + t.name + "\" als spezielle Erfahrung steigern?");

  // closing and showing again keeps the history of the same hero
  Click(editor, "talbtn");
  // The same button closes the window when it is open and shows it when it is closed.
  EXPECT_FALSE(step3.isVisible());
  Click(editor, "talbtn");
  EXPECT_TRUE(C(&step3, "ZapLabel14")->isEnabled());
}

TEST_F(Satellites, RaiseASpellWithAP) {
  Tschritt4& step4 = *windows.step4;
  Click(editor, "zaubtn");
  ASSERT_TRUE(step4.isVisible());
  EXPECT_FALSE(C(&step4, "ZapLabel10")->isVisible());
  ASSERT_GT(H().zauber.count(), 0);
  auto* z = H().zauber.AtAs<TZauber>(0);
  // The window's first row is taken to show the hero's first spell, so the plus control with this
  // number acts on z.
  const int row = 0;
  const int cost = SpellStepCost(H(), *z, true, 0);
  // A hero without enough AP could not make the step, and the checks below would then fail for a
  // reason that has nothing to do with the window.
  ASSERT_LE(cost, H().apKonto);
  const int value = z->value.current, account = H().apKonto;
  Click(&step4, QString("plu%1").arg(row));
  EXPECT_EQ(z->value.current, value + 1);
  EXPECT_EQ(Konto().toInt(), account - cost);
  Click(&step4, "ZapLabel14");
  EXPECT_EQ(z->value.current, value);
  EXPECT_EQ(Konto().toInt(), account);
}

TEST_F(Satellites, BuyASpecialAbilityInTsonderf) {
  Tsonderf& sonderf = *windows.sonderf;
  Click(editor, "sfbtn");
  ASSERT_TRUE(sonderf.isVisible());
  EXPECT_EQ(sonderf.height(), 495);
  EXPECT_TRUE(C<TZapButton>(&sonderf, "katA")->Down());
  auto* offers = C<QListWidget>(&sonderf, "vliste");
  auto* owned = C<QListWidget>(&sonderf, "bliste");
  ASSERT_TRUE(offers->isVisible());
  EXPECT_FALSE(C(&sonderf, "loeschen")->isEnabled());
  // the first offer the hero can afford and whose prerequisites it meets
  int row = -1;
  // Skips lines ending in "%", which are red, lines priced "x AP", whose price follows only from
  // further details, and lines with a bracket. What remains can be bought by a double click
  // without any dialog.
  for (int i = 0; i < offers->count() && row < 0; ++i)
    if (!offers->item(i)->text().endsWith('%') && !offers->item(i)->text().contains(": x AP") &&
        !offers->item(i)->text().contains('['))  // no details to ask
      row = i;
  ASSERT_GE(row, 0);
  const QString line = offers->item(row)->text();
  // For "Akklimatisierung: 150 AP" the last ": " is at 16, so the text from 18 on is "150 AP" and
  // its first word gives 150. Searching from the end keeps a colon inside the name out of the
  // price.
  const int price = line.mid(line.lastIndexOf(": ") + 2).split(' ').first().toInt();
  const QString name = line.left(line.lastIndexOf(": "));
  const int account = H().apKonto, before = owned->count();
  DoubleClick(offers, row);
  EXPECT_EQ(H().apKonto, account - price);
  EXPECT_EQ(Konto().toInt(), account - price);
  EXPECT_EQ(owned->count(), before + 1);
  // Compares only the start of the line, since the owned list can add a mark such as "%" after the
  // name.
  EXPECT_FALSE(owned->findItems(name, Qt::MatchStartsWith).isEmpty());
  EXPECT_TRUE(editor->Modified());
  // another category
  Click(&sonderf, "katK");
  EXPECT_TRUE(C<TZapButton>(&sonderf, "katK")->Down());
  EXPECT_FALSE(C<TZapButton>(&sonderf, "katA")->Down());
}

TEST_F(Satellites, BuyAManeuverAndLowerABadTrait) {
  H().apKonto += 1000;
  H().apGesamt += 1000;
  // The AP were added directly on the hero, so the windows have to be told before their offers and
  // the account field are read.
  editor->RefreshAll();
  Tmanwahl& manwahl = *windows.manwahl;
  Click(editor, "manbtn");
  ASSERT_TRUE(manwahl.isVisible());
  auto* offers = C<QListWidget>(&manwahl, "vliste");
  ASSERT_GT(offers->count(), 0);
  const QString first = offers->item(0)->text();
  ASSERT_TRUE(first.endsWith(" AP)"));
  // A line such as "Biss (3 AP)" is cut after " (", leaving "3 AP)", whose first word is the
  // price.
  const int price = first.mid(first.indexOf(" (") + 2).split(' ').first().toInt();
  const int account = H().apKonto;
  DoubleClick(offers, 0);
  EXPECT_EQ(Konto().toInt(), account - price);
  EXPECT_EQ(C<QListWidget>(&manwahl, "gliste")->count(), 1);
  C<QListWidget>(&manwahl, "gliste")->setCurrentRow(0);
  EXPECT_FALSE(C(&manwahl, "loeschen")->isEnabled());  // after creation only in free input mode

  Tvnteil& vnteil = *windows.vnteil;
  Click(editor, "vnbtn");
  ASSERT_TRUE(vnteil.isVisible());
  EXPECT_TRUE(C<TZapButton>(&vnteil, "vorteile")->Down());
  // Outside free input mode no advantages are on offer; the window then serves only to show what
  // is owned and to lower bad traits.
  EXPECT_EQ(C<QListWidget>(&vnteil, "vliste")->count(), 0);
  EXPECT_EQ(C<TZapLabel>(&vnteil, "legende")->text(), "++: empfohlen,  --: ungeeignet");
  auto* owned = C<QListWidget>(&vnteil, "vnliste");
  int row = -1;
  TVN* trait = nullptr;
  // Whether "senken" is enabled depends on the selected row, so each row is selected in turn. The
  // loop ends with the match still selected, and the price label and the click below rely on that
  // selection.
  for (int i = 0; i < owned->count() && row < 0; ++i) {
    owned->setCurrentRow(i);
    if (C(&vnteil, "senken")->isEnabled()) row = i;
  }
  ASSERT_GE(row, 0) << "the sample hero has a bad trait";
  // The loop keeps the last bad trait it meets, so it matches the selected row as long as the
  // sample hero has a single one.
  for (TVN& v : H().vn.As<TVN>())
    if (v.badTrait) trait = &v;
  ASSERT_NE(trait, nullptr);
  const int level = trait->level;
  const int cost = BadTraitPrice(level);
  EXPECT_EQ(C<TZapLabel>(&vnteil, "preis")->text().toStdString(), "(" + std::to_string(cost) + " AP)");
  const int before = H().apKonto;
  Click(&vnteil, "senken");
  EXPECT_EQ(Konto().toInt(), before - cost);
  // The trait is looked up anew and needs a level of at least 2 before the click: lowering it from
  // level 1 removes it from the hero, and FindVN would return null.
  EXPECT_EQ(H().FindVN(trait->id)->level, level - 1);
  EXPECT_FALSE(C(&vnteil, "senken")->isEnabled());  // the selection is gone with the refresh
}

// A refusal of a purchase window's model reaches the player in the program's message box; a
// decline shows nothing.
TEST_F(Satellites, ARefusedSpecialAbilityIsToldInTheMessageBox) {
  test::TProgramDialogs shown(*windows.dialogs);  // the real message box, answered through its seam
  H().apKonto = 0;
  editor->RefreshAll();
  Tsonderf& sonderf = *windows.sonderf;
  Click(editor, "sfbtn");
  auto* offers = C<QListWidget>(&sonderf, "vliste");
  // an offer the hero cannot afford now, whose details ask nothing
  const std::vector<TPurchaseLine> lines = sonderf.Model().Offers(H());
  int row = -1;
  // Here a red line is wanted, but again one that asks for no details, so that the refusal is the
  // first and only box to open.
  for (int i = 0; i < static_cast<int>(lines.size()) && row < 0; ++i)
    if (lines[i].Red() && lines[i].text.find('[') == std::string::npos &&
        lines[i].text.find(": x AP") == std::string::npos)
      row = i;
  ASSERT_GE(row, 0);
  // The row was found in the model's list but is clicked in the widget, so both lists must have
  // the same length and order.
  ASSERT_EQ(offers->count(), static_cast<int>(lines.size()));
  const int before = H().sf.count();
  std::vector<std::string> told;
  ReadNextMessage(told);
  DoubleClick(offers, row);
  EXPECT_EQ(told, std::vector<std::string>{"\"" + lines[row].item->name + "\" kann der Held nicht erwerben."});
  EXPECT_EQ(H().sf.count(), before);
  // A refused purchase must not mark the hero as changed.
  EXPECT_FALSE(editor->Modified());
}

TEST_F(Satellites, AnAdvantageTheHeroHasIsToldInTheMessageBox) {
  test::TProgramDialogs shown(*windows.dialogs);
  Click(editor, "freibtn");  // advantages are offered in free input mode
  Tvnteil& vnteil = *windows.vnteil;
  Click(editor, "vnbtn");
  ASSERT_TRUE(vnteil.isVisible());
  auto* offers = C<QListWidget>(&vnteil, "vliste");
  ASSERT_NE(H().FindVN("V_VOZ"), nullptr) << "the sample hero is a full caster";
  // An exact match works only for a line without the leading "++ " or "-- " mark, which
  // recommended and unsuitable entries carry.
  const QList<QListWidgetItem*> found = offers->findItems("Vollzauberer", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  const int before = H().vn.count();
  std::vector<std::string> told;
  ReadNextMessage(told);
  DoubleClick(offers, offers->row(found.first()));
  EXPECT_EQ(told, std::vector<std::string>{"\"Vollzauberer\" hat der Held schon."});
  EXPECT_EQ(H().vn.count(), before);

  // "löschen" answered with "Nein" is declined: no message follows the question.
  auto* owned = C<QListWidget>(&vnteil, "vnliste");
  // Deleting acts on the selected row, so one has to be selected before the button is clicked.
  owned->setCurrentRow(0);
  ReadNextMessage(told, "btnNein");  // the question
  Click(&vnteil, "loeschen");
  // The first entry is the refusal from above, the second is the question just answered.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("wirklich gelöscht werden?"), std::string::npos) << told[1];
  EXPECT_FALSE(Tmymessage::HasPendingActions());
  EXPECT_EQ(H().vn.count(), before);
}

TEST_F(Satellites, AManeuverNoLongerOnOfferIsToldInTheMessageBox) {
  test::TProgramDialogs shown(*windows.dialogs);
  // The added AP make sure that the list is filled when the window opens.
  H().apKonto += 1000;
  H().apGesamt += 1000;
  editor->RefreshAll();
  Tmanwahl& manwahl = *windows.manwahl;
  Click(editor, "manbtn");
  auto* offers = C<QListWidget>(&manwahl, "vliste");
  ASSERT_GT(offers->count(), 0);
  // The account is emptied behind the window's back: the shown offer is no longer one.
  H().apKonto = 0;
  std::vector<std::string> told;
  ReadNextMessage(told);
  // The window still lists the maneuver because no refresh followed the change of the account. The
  // click therefore hands the model a row that its current offers no longer contain.
  DoubleClick(offers, 0);
  EXPECT_EQ(told, std::vector<std::string>{"Kein Manöver gewählt."});
  EXPECT_EQ(H().manoever.count(), 0);
  EXPECT_EQ(H().apKonto, 0);
}

}  // namespace
}  // namespace ormel
