// The bonus editor's window: its checks keep it open with their message, and the two lists and
// the boxes are wired to the model.
#include <QCheckBox>
#include <QRadioButton>

#include "editorfixture.h"

namespace ormel {
namespace {

using namespace ormel::test;

class BonimatTest : public TEditorFixture {};

TEST_F(BonimatTest, ChecksKeepTheEditorOpenAndListsEditTheEntries) {
  OpenEditor();
  std::string message;
  Tbonimat::SetNextAction([this, &message](Tbonimat& d) {
    auto* wahl = Find<QListWidget>(&d, "wahl");
    auto* liste = Find<QListWidget>(&d, "liste");
    // Points without a number: the message, and the editor stays open.
    Click(&d, "punkteVerteilen");
    EXPECT_TRUE(Find<QLineEdit>(&d, "Edit1")->isVisible());
    EXPECT_FALSE(Find<QPlainTextEdit>(&d, "Memo1")->isVisible());
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "MU");
    ExpectMessage(&message);
    Click(&d, "ok");
    EXPECT_EQ(message, "Die Punkte fehlen");
    EXPECT_TRUE(d.isVisible());
    Type(Find<QLineEdit>(&d, "Edit1"), "3");
    Click(&d, "ZapButton3");
    EXPECT_EQ(Lines(wahl), QStringList{"3 Punkte verteilen auf: Mut"});
    EXPECT_TRUE(Lines(liste).isEmpty());
    // An element is removed by a double click.
    Click(&d, "werteVerteilen");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "KL");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "IN");
    DoubleClickLine(liste, "Klugheit");
    EXPECT_EQ(Lines(liste), QStringList{"Intuition"});
    ExpectMessage(&message);
    Click(&d, "ZapButton3");
    EXPECT_EQ(message, "Ein Wert muss mindestens eingetragen sein");
    Type(Find<QPlainTextEdit>(&d, "Memo1"), "1");
    Click(&d, "ZapButton3");
    // A click on a finished entry loads it; finishing replaces it.
    ClickLine(wahl, "3 Punkte verteilen auf: Mut");
    EXPECT_TRUE(Find<QRadioButton>(&d, "punkteVerteilen")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text(), "3");
    EXPECT_EQ(Lines(liste), QStringList{"Mut"});
    Type(Find<QLineEdit>(&d, "Edit1"), "4");
    Click(&d, "ZapButton3");
    EXPECT_EQ(Lines(wahl), (QStringList{"4 Punkte verteilen auf: Mut", "Intuition +1"}));
    // "Neu" leaves the entries; Delete removes the selected one.
    Click(&d, "ZapButton4");
    EXPECT_TRUE(Lines(liste).isEmpty());
    wahl->setCurrentRow(0);
    QTest::keyClick(wahl, Qt::Key_Delete);
    EXPECT_EQ(Lines(wahl), QStringList{"Intuition +1"});
    EXPECT_EQ(Lines(liste), QStringList{"Intuition"});  // the entry now there is loaded
    DoubleClickLine(wahl, "Intuition +1");
    EXPECT_TRUE(Lines(wahl).isEmpty());
    // A right click on the "Leittalent" box toggles it; "Verdrängung" is a plain box.
    Choose(Find<QComboBox>(&d, "kat"), "Natur");
    auto* leittalent = Find<QCheckBox>(&d, "leittalent");
    ASSERT_TRUE(leittalent->isVisible());
    QTest::mouseClick(leittalent, Qt::RightButton, {}, QPoint(40, 8));
    EXPECT_TRUE(leittalent->isChecked());
    Click(Find<QCheckBox>(&d, "verdraengung"));
    Type(Find<QPlainTextEdit>(&d, "Memo1"), "2");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Orientierung");
    Click(&d, "ok");
  });
  Click(editor, "modiBearbeiten");
  EXPECT_EQ(editor->Model().Template().modifikatoren, TStrings{"!2>T_ORIE§8"});

  // "Abbruch" leaves the list as it was.
  Tbonimat::SetNextAction([](Tbonimat& d) {
    DoubleClickLine(Find<QListWidget>(&d, "wahl"), Find<QListWidget>(&d, "wahl")->item(0)->text());
    Click(&d, "abbruch");
  });
  Click(editor, "modiBearbeiten");
  EXPECT_EQ(editor->Model().Template().modifikatoren, TStrings{"!2>T_ORIE§8"});
  Tmymessage::SetNextAnswer(kResNo);
  editor->close();
}

}  // namespace
}  // namespace ormel
