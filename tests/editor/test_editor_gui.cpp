// The window "Editor" on a copy of the sample start directory, opened from the main menu and
// driven through its named controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "app/startup.h"
#include "base/random.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/editorwindowfixture.h"
#include "printing/druck.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Drives the real editor window the way a player does and compares three things: what the controls
// show, what the hero holds and what the dialogs asked. The helpers find controls by object name,
// type or click, and read the text back, while H() gives direct access to the hero being edited.
// Answers to questions and file dialogs have to be queued before the action that asks for them,
// and the fixture fails a test that leaves one unused. H() needs an open hero, so values wanted
// after closing are copied first.
class EditorWindow : public test::TEditorWindowFixture {
 protected:
  // A missing control is reported as a failure, but the null pointer is still returned, because an
  // ASSERT cannot leave a function that returns a value.
  template <class W = QWidget>
  W* C(const char* name) {
    W* w = editor->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Replaces the whole content of the field and hands it in with Return, which is when the editor
  // takes it over.
  void Type(const char* field, const QString& text) {
    auto* e = C<QLineEdit>(field);
    e->selectAll();
    e->insert(text);  // as typed, umlauts included
    QTest::keyClick(e, Qt::Key_Return);
  }
  void Click(const char* name) {
    QWidget* w = C(name);
    // A mouse event sent to a hidden control would prove nothing about what a player can reach.
    // The ASSERT leaves this helper, not the calling test.
    ASSERT_TRUE(w->isVisible()) << name;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
  }
  // Looks for an input field first and falls back to a label, so tests can read both alike. The
  // first search avoids C(), which would report every label as a missing field.
  QString Text(const char* name) {
    if (auto* e = editor->findChild<QLineEdit*>(name)) return e->text();
    return C<TZapLabel>(name)->text();
  }
};

TEST_F(EditorWindow, DevelopASampleHeroSaveCloseAndReopen) {
  OpenFromMenu("Rhenaya_von_Punin.he4");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_FALSE(windows.menu->isVisible());
  EXPECT_EQ(editor->windowTitle(), "Editor");
  EXPECT_EQ(pickers::LastRequest().filter, "QRX Ormel 4-Helden (*.he4)");
  EXPECT_FALSE(editor->Modified());
  EXPECT_FALSE(RunWide().FreeInputMode);
  EXPECT_TRUE(C("_grundw")->isVisible());
  EXPECT_FALSE(C("_persdat")->isVisible());
  EXPECT_TRUE(C<TZapButton>("grundw")->Down());
  EXPECT_EQ(Text("nameed"), "Rhenaya von Punin");
  // The number in the field name is the index into werte: bedit0 is kMU, bedit3 is kCH and bedit7
  // is kKK.
  for (int i = 0; i < 8; ++i) {
    const std::string n = "bedit" + std::to_string(i);
    EXPECT_EQ(Text(n.c_str()).toInt(), H().werte[i].current) << n;
  }
  EXPECT_TRUE(C("asped")->isVisible());  // a spellcaster

  // AP won in play.
  const int total = H().apGesamt, account = H().apKonto;
  Type("ZapEdit1", "500");
  // The field takes a gain, not a total: the amount is added to both total and account, and the
  // field returns to 0.
  EXPECT_EQ(Text("ZapEdit1"), "0");
  EXPECT_EQ(Text("aped").toInt(), total + 500);
  EXPECT_EQ(Text("kontoed").toInt(), account + 500);
  EXPECT_TRUE(editor->Modified());

  // One point of KK and one LEP with AP, as the hints say.
  auto* plusKK = C<TZapLabel>("gwplu7");
  ASSERT_TRUE(plusKK->isVisible());
  // Asked before the click, because the checks need the price of the step that is bought, not of
  // the next one.
  const double cost = editor->Model()->AttributeCost(kKK);
  EXPECT_EQ(plusKK->toolTip().toStdString(), CostHint(cost));
  const int kk = H().werte[kKK].current;
  Click("gwplu7");
  EXPECT_EQ(Text("bedit7").toInt(), kk + 1);
  // The cost can have a fraction, but the account is charged in whole points, rounded up.
  EXPECT_EQ(Text("kontoed").toInt(), account + 500 - RoundUp(cost));
  const int lep = H().werte[kLEP].current;
  // Asked after the KK step, so a price that depends on the hero's state is the one this click
  // pays.
  const int lepCost = RoundUp(editor->Model()->EnergyCost(TEnergy::LEP));
  Click("leplus");
  EXPECT_EQ(Text("leped").toInt(), lep + 1);
  EXPECT_EQ(Text("kontoed").toInt(), account + 500 - RoundUp(cost) - lepCost);
  // The field shows the points spent, total minus account.
  EXPECT_EQ(Text("apeing").toInt(), H().apGesamt - H().apKonto);

  // Personal data: a new name from the hero's region.
  Click("persdat");
  EXPECT_TRUE(C("_persdat")->isVisible());
  EXPECT_FALSE(C("_grundw")->isVisible());
  EXPECT_TRUE(C<TZapButton>("persdat")->Down());
  EXPECT_FALSE(C<TZapButton>("grundw")->Down());
  // The seed fixes the name drawn, so the two inequalities below do not depend on luck.
  SeedRandom(4);
  Click("namezuf");
  const QString name = Text("nameed");
  EXPECT_NE(name, "Rhenaya von Punin");
  EXPECT_NE(name, "Alrik");  // the sample tables know the region
  EXPECT_EQ(H().name, name.toStdString());

  // Save under a new file, close, and open again: everything is back. The dialog offers the file
  // the hero was read from, not a second file after its new name.
  const int konto = H().apKonto, lepNow = H().werte[kLEP].current, kkNow = H().werte[kKK].current;
  const std::string saved = Held("Neu.he4");
  pickers::SetNextFileName(QString::fromStdString(saved));
  Click("spbtn");
  EXPECT_EQ(pickers::LastRequest().kind, TPickerRequest::SaveFile);
  EXPECT_EQ(pickers::LastRequest().fileName.toStdString(), "Rhenaya_von_Punin.he4");
  // Held("") ends in a slash; parent_path() removes it, so both sides name the folder in the same
  // form.
  EXPECT_EQ(std::filesystem::path(pickers::LastRequest().dir.toStdString()),
            std::filesystem::path(Held("")).parent_path());
  EXPECT_FALSE(editor->Modified());
  ASSERT_TRUE(std::filesystem::exists(saved));
  editor->close();  // nothing unsaved: no question
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->Hero(), nullptr);
  EXPECT_TRUE(windows.menu->isVisible());

  OpenFromMenu("Neu.he4");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(Text("nameed"), name);
  EXPECT_EQ(Text("bedit7").toInt(), kkNow);
  EXPECT_EQ(Text("leped").toInt(), lepNow);
  EXPECT_EQ(Text("kontoed").toInt(), konto);
  EXPECT_EQ(Text("aped").toInt(), total + 500);
  EXPECT_TRUE(dialogs->Prompts().empty());
}

TEST_F(EditorWindow, ClosingWithChangesAndCancellingTheSaveDialogKeepsTheEditor) {
  OpenFromMenu("Alrik_Eisenfaust.he4");
  // Any change will do; without one, closing would not ask.
  Type("ZapEdit1", "77");
  const int total = H().apGesamt;
  // Two answers for one close: "Ja" to the question, then an empty file name for the save dialog
  // that follows. The cancelled save has to cancel the closing as well.
  dialogs->Answer(kResYes);
  pickers::SetNextFileName("");  // the save dialog is cancelled
  editor->close();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_FALSE(windows.menu->isVisible());
  // An ASSERT, because H() in the next line would dereference a null pointer.
  ASSERT_NE(editor->Hero(), nullptr);
  EXPECT_EQ(H().apGesamt, total);
  EXPECT_TRUE(editor->Modified());
  ASSERT_EQ(dialogs->Prompts().size(), 1u);
  EXPECT_EQ(dialogs->Prompts()[0].text, "Werte wurden verändert! Jetzt Speichern?");
  EXPECT_EQ(dialogs->Prompts()[0].buttons, kJaNeinAbbruch);

  dialogs->Answer(kResCancel);
  editor->close();
  EXPECT_TRUE(editor->isVisible());
  // "Nein" gives up the changes, and only then does the editor close and the menu return.
  dialogs->Answer(kResNo);
  editor->close();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
}

TEST_F(EditorWindow, LadenOverUnsavedChangesAsks) {
  OpenFromMenu("Alrik_Eisenfaust.he4");
  Type("ZapEdit1", "10");
  dialogs->Answer(kResCancel);
  // Queued although it must not be used: if it is still pending after the click, no file dialog
  // was opened.
  pickers::SetNextFileName(QString::fromStdString(Held("Yasinde_Lichtfinger.he4")));
  Click("ladbtn");  // "Abbruch": no file dialog, nothing replaced
  EXPECT_TRUE(pickers::HasPendingAnswers());
  // Removed so that the second attempt starts with an empty queue.
  pickers::ClearAnswers();
  EXPECT_EQ(Text("nameed"), "Alrik Eisenfaust");
  EXPECT_TRUE(editor->Modified());
  dialogs->Answer(kResNo);
  pickers::SetNextFileName(QString::fromStdString(Held("Yasinde_Lichtfinger.he4")));
  Click("ladbtn");
  EXPECT_EQ(pickers::LastRequest().filter, "Ormel 4-Helden (*.he4)");
  EXPECT_EQ(Text("nameed"), "Yasinde Lichtfinger");
  EXPECT_FALSE(editor->Modified());
  // One question for each click on "Laden"; the loading itself asked nothing more.
  EXPECT_EQ(dialogs->Prompts().size(), 2u);
}

TEST_F(EditorWindow, ATruncatedHeroFileLeavesTheShownHeroWithTheMessage) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Held("Yasinde_Lichtfinger.he4"), lines));
  // Half of the lines of a good hero file: the start reads normally and the end is missing.
  lines.resize(lines.size() / 2);
  dir.WriteLines("helden/Halb.he4", lines);

  // From the main menu: the message, and the menu stays.
  pickers::SetNextFileName(QString::fromStdString(Held("Halb.he4")));
  dialogs->Answer(kResOK);
  QTest::mouseClick(windows.menu->findChild<TZapLabel*>("heldenEditor"), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  ASSERT_EQ(dialogs->Prompts().size(), 1u);
  EXPECT_NE(dialogs->Prompts()[0].text.find("Halb.he4"), std::string::npos) << dialogs->Prompts()[0].text;
  EXPECT_NE(dialogs->Prompts()[0].text.find("Zeile"), std::string::npos);

  // From "Laden": the shown hero stays.
  OpenFromMenu("Rhenaya_von_Punin.he4");
  const QString mu = Text("bedit0");
  // The address is kept to show that the very same hero object stays, not an equal copy read
  // again.
  theld* shown = editor->Hero();
  pickers::SetNextFileName(QString::fromStdString(Held("Halb.he4")));
  dialogs->Answer(kResOK);
  // The broken file must not displace the shown hero, so the failure has to be known before
  // anything is replaced.
  Click("ladbtn");
  EXPECT_EQ(editor->Hero(), shown);
  EXPECT_EQ(Text("nameed"), "Rhenaya von Punin");
  EXPECT_EQ(Text("bedit0"), mu);
  ASSERT_EQ(dialogs->Prompts().size(), 2u);
  EXPECT_NE(dialogs->Prompts()[1].text.find("Halb.he4"), std::string::npos);
  EXPECT_NE(dialogs->Prompts()[1].text.find("Der angezeigte Held bleibt unverändert."), std::string::npos);
}

TEST_F(EditorWindow, EveryFieldReachesTheHero) {
  OpenFromMenu("Alrik_Eisenfaust.he4");
  editor->activateWindow();
  // Qt gives keyboard focus to widgets of the active window, and the notes box further down
  // depends on having it. The wait allows up to 60 seconds for a slow desktop.
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor, 60000));
  Type("bedit3", "15");
  EXPECT_EQ(H().werte[kCH].current, 15);
  Type("soed", "9");
  EXPECT_EQ(H().werte[kSO].current, 9);
  Type("leped", QString::number(H().werte[kLEP].current + 2));
  // The bonus goes into its own field of the hero, and the value shown in leped has to follow
  // whatever the hero then holds.
  Type("xlep", "3");
  EXPECT_EQ(H().werte[kLEP].bonus, 3);
  EXPECT_EQ(Text("leped").toInt(), H().werte[kLEP].current);
  Type("xaup", "x");  // not a number: the field shows the hero again
  EXPECT_EQ(Text("xaup"), "0");
  Type("aped", "1000");
  Type("kontoed", "400");
  EXPECT_EQ(H().apGesamt, 1000);
  EXPECT_EQ(H().apKonto, 400);
  EXPECT_EQ(Text("stlab"), QString::number(H().stufe));
  // 1000 - 400: typing total or account updates the points spent along with them.
  EXPECT_EQ(Text("apeing"), "600");
  Type("bedit0", "zwölf");
  EXPECT_EQ(Text("bedit0").toInt(), H().werte[kMU].current);

  Click("persdat");
  Type("rasseed", "Thorwaler");
  Type("kulted", "Hjaldinger");
  Type("profed", "Seefahrer");
  Type("gebort", "Prem");
  Type("titeled", "Kapitän");
  EXPECT_EQ(H().rasseName, "Thorwaler");
  EXPECT_EQ(H().kulturName, "Hjaldinger");
  EXPECT_EQ(H().professionName, "Seefahrer");
  EXPECT_EQ(H().geburtsort, "Prem");
  EXPECT_EQ(H().titel, "Kapitän");
  // The lists count from 0 and the hero from 1: index 29 is day 30, index 12 is month 13,
  // "Namenloser".
  C<QComboBox>("tagcb")->setCurrentIndex(29);
  C<QComboBox>("monatcb")->setCurrentIndex(12);
  EXPECT_EQ(C<QComboBox>("monatcb")->currentText(), "Namenloser");
  EXPECT_EQ(H().gebTag, 30);
  EXPECT_EQ(H().gebMonat, 13);
  Type("jahred", "1012");
  EXPECT_EQ(H().gebJahr, 1012);
  const bool male = H().maennlich;
  Click("sexlab");
  EXPECT_EQ(H().maennlich, !male);
  EXPECT_EQ(Text("sexlab"), male ? "weiblich" : "männlich");
  const bool era = H().vorHal;
  Click("halab");
  EXPECT_EQ(Text("halab"), era ? "Hal" : "vor Hal");
  // Fixes the weight at 180 - 110 = 70. The check in the next line matters because N_FET would
  // bring a random factor into it.
  H().gewichtsabzug = 110;
  ASSERT_FALSE(H().Has("N_FET"));
  Type("groesseed", "180");
  EXPECT_EQ(Text("gewichted"), "70");
  // A typed height fills in the weight, but the weight can still be set by itself afterwards.
  Type("gewichted", "82");
  EXPECT_EQ(H().gewichtKg, 82);

  // The menus: a hair colour, matching eyes, a region.
  auto* haar = C<QMenu>("haarmenu");
  QAction* kupfer = nullptr;
  // The hair menu has two levels: each action of the menu is a group whose own menu holds the
  // colours.
  for (QAction* group : haar->actions())
    for (QAction* a : group->menu()->actions())
      if (a->text() == "kupferrot") kupfer = a;
  ASSERT_NE(kupfer, nullptr);
  kupfer->trigger();
  EXPECT_EQ(Text("haared"), "kupferrot");
  auto* augen = C<QMenu>("augenmenu");
  ASSERT_EQ(augen->actions().front()->text(), "<Passend>");
  // The matching colour is rolled, so each outcome of the rule for red hair is accepted; the field
  // then has to show the one the hero got.
  augen->actions().front()->trigger();
  const std::string eyes = H().augenfarbe;
  EXPECT_TRUE(eyes == "grün" || eyes == "graugrün" || eyes == "grau" || eyes == "graublau" || eyes == "blau");
  EXPECT_EQ(Text("augened").toStdString(), eyes);
  auto* regions = C<QMenu>("regionmenu");
  EXPECT_EQ(regions->actions().size(), static_cast<int>(editor->Names().Regions().size()));
  QAction* zwerge = nullptr;
  // Found by the region key in the action's data, which does not depend on the caption.
  for (QAction* a : regions->actions())
    if (a->data().toString() == "NM_ZWER") zwerge = a;
  ASSERT_NE(zwerge, nullptr);
  zwerge->trigger();
  EXPECT_EQ(H().namensRegion, "NM_ZWER");
  // The region's names carry the father's name in a form that follows the hero's sex, which the
  // click on sexlab has changed above.
  EXPECT_TRUE(Text("nameed").contains(H().maennlich ? ", Sohn des " : ", Tochter der "))
      << Text("nameed").toStdString();
  C<QCheckBox>("CheckBox1")->click();
  EXPECT_TRUE(editor->Model()->NobleName());

  auto* box = C<QPlainTextEdit>("bemerkung");
  // The box keeps the focus, so nothing has handed in its text when the save button is clicked.
  box->setFocus();
  box->setPlainText("Kurzschwert\nSeil");
  pickers::SetNextFileName(QString::fromStdString(Held("Felder.he4")));
  Click("spbtn");  // saving hands in the field being edited
  EXPECT_EQ(H().notizen, (TStrings{"Kurzschwert", "Seil"}));
  // Read into a second hero, so the check covers the file and not what the editor still has in
  // memory.
  theld back{Catalog()};
  ASSERT_TRUE(LoadHero(back, Held("Felder.he4")));
  EXPECT_EQ(back.notizen, (TStrings{"Kurzschwert", "Seil"}));
  EXPECT_EQ(back.haarfarbe, "kupferrot");
  EXPECT_EQ(back.gebMonat, 13);
  EXPECT_TRUE(dialogs->Prompts().empty());
}

TEST_F(EditorWindow, FreeInputModeMaximaAndTheAstralButtons) {
  OpenFromMenu("Rhenaya_von_Punin.he4");
  auto* frei = C<TZapButton>("freibtn");
  EXPECT_FALSE(frei->Down());
  // The kind tells whether the maximum can be clicked: tzltext as plain text, tzlred in free input
  // mode.
  EXPECT_EQ(C<TZapLabel>("bmax0")->Kind(), tzltext);
  Click("bmax0");  // plain text outside free input mode
  EXPECT_TRUE(dialogs->Prompts().empty());
  Click("freibtn");
  EXPECT_TRUE(RunWide().FreeInputMode);
  EXPECT_TRUE(frei->Down());
  EXPECT_EQ(C<TZapLabel>("bmax0")->Kind(), tzlred);
  // The answer carries the button and the text typed into the question.
  dialogs->Answer(kResOK, "16");
  Click("bmax0");
  EXPECT_EQ(Text("bmax0"), "(16)");
  EXPECT_EQ(H().werte[kMU].maximum, 16);

  EXPECT_TRUE(C("paspplus")->isVisible());
  // With no point bought there is nothing to take back, so the minus stays hidden until the first
  // click on plus.
  EXPECT_FALSE(C("paspminus")->isVisible());
  Click("paspplus");  // no question in free input mode
  EXPECT_EQ(Text("lpasp"), "1");
  EXPECT_TRUE(C("paspminus")->isVisible());
  Click("paspminus");
  EXPECT_EQ(Text("lpasp"), "0");
  Click("freibtn");
  EXPECT_FALSE(RunWide().FreeInputMode);
  EXPECT_EQ(C<TZapLabel>("bmax0")->Kind(), tzltext);
  EXPECT_FALSE(C("gromed")->isVisible());  // the sample hero lacks the great meditation

  // A hero who is no spellcaster shows no astral row.
  pickers::SetNextFileName(QString::fromStdString(Held("Alrik_Eisenfaust.he4")));
  dialogs->Answer(kResNo);  // the changed maximum is not saved
  Click("ladbtn");
  // C() reports a name that does not exist, so a misspelt control cannot pass as a hidden one.
  for (const char* n : {"asped", "aspplus", "aspmax", "aspzuk", "asplab", "xasp", "lpasp", "paspplus", "paspminus"})
    EXPECT_FALSE(C(n)->isVisible()) << n;
  EXPECT_TRUE(C("leped")->isVisible());
}

// What the editor's model refuses reaches the player in the program's message box; the controls
// then show the hero as it is.
TEST_F(EditorWindow, ARefusedActionIsToldInTheMessageBox) {
  // Takes the place of the scripted dialogs until the end of this test, so the refusal really
  // passes through Tmymessage.
  test::TProgramDialogs shown(*windows.dialogs);  // the real message box, answered through its seam
  OpenFromMenu("Rhenaya_von_Punin.he4");
  std::vector<std::string> told;
  // Arms one reading of the next message box: note its text, then press OK. It has to be set
  // before the click, which does not return while the box is open.
  auto readNext = [&told] {
    Tmymessage::SetNextAction([&told](Tmymessage& m) {
      told.push_back(m.findChild<TZapLabel*>("meldung")->text().toStdString());
      QTest::mouseClick(m.findChild<TZapButton*>("btnOK"), Qt::LeftButton, {}, QPoint(5, 5));
    });
  };
  // A new maximum that is no number (free input mode).
  Click("freibtn");
  const int maximum = H().werte[kMU].maximum;
  // The answer serves the question for the new maximum, and the action armed next serves the
  // message about the refused input.
  Tmymessage::SetNextAnswer(kResOK, "hoch");
  readNext();
  Click("bmax0");
  EXPECT_EQ(told, std::vector<std::string>{"\"hoch\" ist keine ganze Zahl."});
  EXPECT_EQ(H().werte[kMU].maximum, maximum);
  EXPECT_EQ(Text("bmax0"), "(" + QString::number(maximum) + ")");

  // "Abbruch" declines: nothing is told.
  Tmymessage::SetNextAnswer(kResCancel);
  Click("bmax0");
  EXPECT_EQ(told.size(), 1u);
  Click("freibtn");
  EXPECT_FALSE(editor->Modified());
  EXPECT_FALSE(Tmymessage::HasPendingActions());
}

TEST_F(EditorWindow, SatellitesBesideTheEditorToggledByTheirButtons) {
  std::vector<std::string> refreshed;
  std::vector<std::unique_ptr<QWidget>> windowsBeside;
  const char* names[] = {"Talente", "Zauber", "Sonderfert.", "Manöver", "Vor-/Nachteile"};
  int prepared = 0;
  for (int k = 0; k < kSatelliteCount; ++k) {
    auto w = std::make_unique<QWidget>();
    w->resize(300, 400);
    TEditorSatellite s;
    s.window = w.get();
    // The list is captured by reference and the name by value, since each function runs long after
    // its loop round is over.
    s.refresh = [&refreshed, name = names[k]] { refreshed.push_back(name); };
    // One kind gets a preparation step, which shows that it runs once, when that window is opened.
    if (k == static_cast<int>(TSatelliteKind::Sonderfert)) s.beforeShow = [&prepared] { ++prepared; };
    editor->SetSatellite(static_cast<TSatelliteKind>(k), s);
    windowsBeside.push_back(std::move(w));
  }
  OpenFromMenu("Rhenaya_von_Punin.he4");
  for (const auto& w : windowsBeside) EXPECT_FALSE(w->isVisible());

  Click("talbtn");
  QWidget& talente = *windowsBeside[0];
  ASSERT_TRUE(talente.isVisible());
  EXPECT_TRUE(C<TZapButton>("talbtn")->Down());
  // Satellites open at the right edge of the editor's frame, level with its top, and they share
  // that place: the third window is checked against the first below.
  EXPECT_EQ(talente.pos(), editor->SatellitePosition());
  EXPECT_EQ(editor->SatellitePosition(),
            QPoint(editor->frameGeometry().x() + editor->frameGeometry().width(), editor->frameGeometry().y()));
  Click("sfbtn");
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(windowsBeside[2]->pos(), talente.pos());
  Click("vnbtn");
  // Drops what opening the windows may have added, so the list holds the effect of a single
  // change.
  refreshed.clear();
  Type("ZapEdit1", "100");  // every change refreshes the visible satellites in their order
  // Three of the five are open, at indexes 0, 2 and 4; the hidden ones are left out.
  EXPECT_EQ(refreshed, (std::vector<std::string>{"Talente", "Sonderfert.", "Vor-/Nachteile"}));

  // A satellite's change reaches the editor through the change notice: the hero is modified and
  // shown again.
  editor->Model()->SetModified(false);
  H().apKonto += 5;
  static_cast<IEditorLink*>(editor)->Changes()->Changed();
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(Text("kontoed").toInt(), H().apKonto);

  Click("talbtn");
  EXPECT_FALSE(talente.isVisible());
  EXPECT_FALSE(C<TZapButton>("talbtn")->Down());
  dialogs->Answer(kResNo);
  editor->close();  // closing the editor closes what stands beside it
  for (const auto& w : windowsBeside) EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(static_cast<IEditorLink*>(editor)->Hero(), nullptr);
  // The editor belongs to the fixture and outlives these local windows, while its entries hold
  // plain pointers to them. They are emptied before the windows are destroyed.
  for (int k = 0; k < kSatelliteCount; ++k) editor->SetSatellite(static_cast<TSatelliteKind>(k), {});
}

TEST_F(EditorWindow, DruckenOpensTheSheetDialogOnTheHero) {
  // A minimal template in this test's copy of the start directory, so the dialog has a known name
  // to offer.
  dir.WriteBytes("vorlagen/Kurz.rtf", "{\\rtf1 !name!}\r\n");
  OpenFromMenu("Rhenaya_von_Punin.he4");
  theld* shownHero = nullptr;
  bool wasModal = false;
  // The dialog is modal and the click below returns after it has closed, so everything done inside
  // it has to be set up beforehand.
  Tdruck::SetNextAction([&](Tdruck& d) {
    EXPECT_EQ(&d, windows.print.get());
    shownHero = d.Hero();
    // Noted while the dialog is open; afterwards it is hidden and the state can no longer be
    // asked.
    wasModal = d.isModal() && d.isVisible();
    auto* combo = d.findChild<QComboBox*>("vorlage");
    if (combo) combo->setCurrentIndex(combo->findText("Kurz.rtf"));
    d.findChild<TZapButton*>("ZapButton3")->Click();
  });
  Click("drbtn");
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(shownHero, editor->Hero());
  EXPECT_FALSE(windows.print->isVisible());
  // Choosing a template changes the hero.
  EXPECT_EQ(H().bogenVorlage, "Kurz.rtf");
  EXPECT_TRUE(editor->Modified());
}

TEST_F(EditorWindow, AHeroFromTheWizardIsNamedAfterItsMotherTongue) {
  auto hero = std::make_unique<theld>(Catalog());
  // Builds the state in which the wizard hands over a hero: generierung is set, and a mother
  // tongue is marked but no region or name is given.
  hero->ResetAttributes();
  hero->generierung = true;
  hero->maennlich = true;
  TTalent* thor = hero->FindTalent("L_THOR");
  ASSERT_NE(thor, nullptr);
  thor->motherTongue = true;
  hero->ComputeDerived();
  // Ownership passes to the editor, so the hero is reached through H() from here on.
  editor->Open(std::move(hero));
  ASSERT_TRUE(editor->isVisible());
  EXPECT_FALSE(H().generierung);
  EXPECT_EQ(H().namensRegion, "NM_THOR");
  // The name ending depends on the sex as well as on the region, which is why maennlich is set
  // above.
  EXPECT_TRUE(Text("nameed").endsWith("son")) << Text("nameed").toStdString();
  // The region and name filled in on opening do not count as changes by the player.
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(Text("ZapEdit1"), "0");
}

TEST_F(EditorWindow, CaptionsFitAndControlsDoNotOverlap) {
  OpenFromMenu("Rhenaya_von_Punin.he4");
  for (const char* panel : {"_grundw", "_persdat"}) {
    QWidget* p = C(panel);
    // One of the two pages is hidden after opening, and its children would otherwise be skipped.
    p->show();
    std::vector<QWidget*> shown;
    // Direct children share the page's coordinates, so their geometries can be compared with each
    // other and with the page.
    for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isVisibleTo(p)) shown.push_back(w);
    for (QWidget* w : shown) {
      EXPECT_TRUE(p->rect().contains(w->geometry())) << w->objectName().toStdString();
      if (auto* l = qobject_cast<TZapLabel*>(w)) {
        const QFontMetrics fm(l->font());
        // The text needs 2 pixels to spare in a label; buttons, checked further down, need 8 for
        // their border.
        EXPECT_LE(fm.horizontalAdvance(l->text()) + 2, l->width()) << l->objectName().toStdString();
        EXPECT_LE(fm.height(), l->height()) << l->objectName().toStdString();
      }
      for (QWidget* other : shown) {
        if (other == w) continue;
        EXPECT_FALSE(w->geometry().intersects(other->geometry()))
            << w->objectName().toStdString() << " / " << other->objectName().toStdString();
      }
    }
  }
  for (TZapButton* b : editor->findChildren<TZapButton*>()) {
    const QFontMetrics fm(b->font());
    EXPECT_LE(fm.horizontalAdvance(b->Caption()) + 8, b->width()) << b->objectName().toStdString();
  }
  // The column of buttons beside the pages: no button covers another.
  const QList<TZapButton*> column = editor->findChildren<TZapButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (TZapButton* b : column)
    for (TZapButton* other : column)
      if (b != other && b->isVisibleTo(editor) && other->isVisibleTo(editor))
        EXPECT_FALSE(b->geometry().intersects(other->geometry()))
            << b->objectName().toStdString() << " / " << other->objectName().toStdString();
  // Beside the editor a satellite of 700 pixels still fits a screen of 1366 x 768.
  EXPECT_LE(editor->width() + 700, 1366);
  // At most 728 pixels, which keeps 40 of the screen's height free.
  EXPECT_LE(editor->height(), 768 - 40);
}

}  // namespace
}  // namespace ormel
