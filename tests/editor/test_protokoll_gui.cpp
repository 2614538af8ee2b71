// The windows "Protokoll" and "Vergleichen" of the hero editor: a hero raised, bought and undone
// in the editor and its windows, saved and loaded again shows exactly what remained, with sums
// that agree with the hero; comparing it with its old file lists the differences.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "base/safefile.h"
#include "catalog/talent.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editorwindowfixture.h"
#include "editor/manwahl.h"
#include "editor/protokoll.h"
#include "rules/costs.h"
#include "rules/herofile.h"
#include "rules/journal.h"
#include "wizard/schritt3.h"

namespace ormel {
namespace {

class ProtokollWindow : public test::TOpenedEditorFixture {
 protected:
  QStringList Column(QTreeWidget* list, int column) {
    QStringList c;
    for (int i = 0; i < list->topLevelItemCount(); ++i) c << list->topLevelItem(i)->text(column);
    return c;
  }
};

TEST_F(ProtokollWindow, RaisedBoughtUndoneSavedLoadedListsWhatRemained) {
  // AP won in play, one KK point.
  auto* award = C<QLineEdit>(editor, "ZapEdit1");
  award->setFocus();
  award->setText("500");
  QTest::keyClick(award, Qt::Key_Return);
  Click(editor, "gwplu7");

  // A talent raised twice, the second raise taken back.
  Tschritt3& step3 = *windows.step3;
  Click(editor, "talbtn");
  int row = -1;
  for (int g = 1; g <= 9 && row < 0; ++g) {
    Click(&step3, QString("ZapButton%1").arg(g));
    for (int i = 0; i < kTalentRows && row < 0; ++i)
      if (C(&step3, QString("plu%1").arg(i))->isVisible() && step3.Model().TalentAt(i)->active) row = i;
  }
  ASSERT_GE(row, 0);
  TTalent& t = *step3.Model().TalentAt(row);
  const std::string talent = t.name;
  const int value = t.value.current;
  Click(&step3, QString("plu%1").arg(row));
  Click(&step3, QString("plu%1").arg(row));
  Click(&step3, "ZapLabel14");  // "<<UNDO"
  EXPECT_EQ(t.value.current, value + 1);

  // A maneuver bought.
  Tmanwahl& manwahl = *windows.manwahl;
  Click(editor, "manbtn");
  auto* offers = C<QListWidget>(&manwahl, "vliste");
  ASSERT_GT(offers->count(), 0);
  const QPoint at = offers->visualItemRect(offers->item(0)).center();
  QTest::mouseClick(offers->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(offers->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(H().manoever.count(), 1);

  // Saved under a new name, closed, opened again.
  const std::string saved = Held("Mit Protokoll.he4");
  pickers::SetNextFileName(QString::fromStdString(saved));
  Click(editor, "spbtn");
  ASSERT_FALSE(editor->Modified());
  std::string bytes, plain;
  ASSERT_TRUE(ReadRegularFile(saved, TFileKind::Hero, bytes));
  ASSERT_TRUE(SaveHero(H(), Held("ohne.he4")));
  ASSERT_TRUE(ReadRegularFile(Held("ohne.he4"), TFileKind::Hero, plain));
  EXPECT_EQ(bytes, plain);  // the hero file as without the journal
  editor->close();
  OpenFromMenu("Mit Protokoll.he4");
  ASSERT_TRUE(editor->isVisible());

  Click(editor, "protbtn");
  Tprotokoll& protokoll = *editor->Protokoll();
  ASSERT_TRUE(protokoll.isVisible());
  auto* list = C<QTreeWidget>(&protokoll, "eintraege");
  EXPECT_EQ(Column(list, 1), (QStringList{"Kauf", "Steigerung", "Steigerung", "AP erhalten", "Beginn"}));
  const QStringList texts = Column(list, 2);
  ASSERT_EQ(texts.size(), 5);
  EXPECT_TRUE(texts[0].startsWith("Manöver ")) << texts[0].toStdString();
  EXPECT_TRUE(texts[1].startsWith(
      QString::fromStdString(talent + " " + std::to_string(value) + " → " + std::to_string(value + 1))))
      << texts[1].toStdString();
  EXPECT_TRUE(texts[2].startsWith("KK ")) << texts[2].toStdString();
  EXPECT_EQ(texts[3], "500 AP erhalten");
  const TJournalSums sums = SumJournal(editor->Model()->Journal().Entries());
  EXPECT_EQ(C<TZapLabel>(&protokoll, "summen")->text(), QString("Erhalten: 500 AP, eingesetzt: %1 AP").arg(sums.spent));
  EXPECT_TRUE(C<TZapLabel>(&protokoll, "abgleich")->text().endsWith("Das Protokoll stimmt damit überein."))
      << C<TZapLabel>(&protokoll, "abgleich")->text().toStdString();

  // Filtered by kind.
  auto* filter = C<QComboBox>(&protokoll, "artfilter");
  filter->setCurrentText("Steigerung");
  EXPECT_EQ(Column(list, 1), (QStringList{"Steigerung", "Steigerung"}));
  filter->setCurrentIndex(0);
  EXPECT_EQ(list->topLevelItemCount(), 5);

  // "Vergleichen …" with the file it came from.
  pickers::SetNextFileName(QString::fromStdString(Held("Rhenaya_von_Punin.he4")));
  Click(editor, "vglbtn");
  Tvergleich& vergleich = *editor->Vergleich();
  ASSERT_TRUE(vergleich.isVisible());
  auto* diffs = C<QTreeWidget>(&vergleich, "unterschiede");
  const QStringList whats = Column(diffs, 1);
  EXPECT_TRUE(whats.contains("KK"));
  EXPECT_TRUE(whats.contains(QString::fromStdString(talent)));
  EXPECT_TRUE(whats.contains("AP gesamt"));
  EXPECT_TRUE(C<TZapLabel>(&vergleich, "vglsumme")->text().contains("Unterschiede zu"));
  EXPECT_TRUE(dialogs->Prompts().empty());
}

// A purchase in a window beside the editor reaches every visible window through the change notice:
// the editor shows the account and marks the hero modified, the journal shows the purchase at once.
TEST_F(ProtokollWindow, APurchaseBesideTheEditorShowsInTheEditorAndTheJournalAtOnce) {
  H().apKonto += 1000;
  H().apGesamt += 1000;
  editor->RefreshAll();
  editor->Model()->SetModified(false);
  Click(editor, "protbtn");
  Tprotokoll& protokoll = *editor->Protokoll();
  ASSERT_TRUE(protokoll.isVisible());
  auto* list = C<QTreeWidget>(&protokoll, "eintraege");
  const int entries = list->topLevelItemCount();

  Tmanwahl& manwahl = *windows.manwahl;
  Click(editor, "manbtn");
  auto* offers = C<QListWidget>(&manwahl, "vliste");
  ASSERT_GT(offers->count(), 0);
  const int account = H().apKonto;
  const QPoint at = offers->visualItemRect(offers->item(0)).center();
  QTest::mouseClick(offers->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(offers->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(H().manoever.count(), 1);
  EXPECT_TRUE(editor->Modified());
  EXPECT_LT(H().apKonto, account);
  EXPECT_EQ(C<QLineEdit>(editor, "kontoed")->text().toInt(), H().apKonto);
  ASSERT_EQ(list->topLevelItemCount(), entries + 1);
  EXPECT_EQ(Column(list, 1).first(), "Kauf");
  EXPECT_TRUE(Column(list, 2).first().startsWith("Manöver ")) << Column(list, 2).first().toStdString();
  EXPECT_EQ(C<QListWidget>(&manwahl, "gliste")->count(), 1);  // the window itself follows too
}

}  // namespace
}  // namespace ormel
