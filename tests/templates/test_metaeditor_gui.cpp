// The template editor "QRX 4-Vorlagengenerator" in the real program: a profession made from
// scratch through every panel and dialog and found in the rebuilt index, every sample template
// saved unchanged, and the questions and messages of its head row.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <filesystem>

#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "controls/qtcolour.h"
#include "controls/zapedit.h"
#include "editorfixture.h"
#include "rules/held.h"
#include "wizard/rkpindex.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2a.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Each test starts the whole program anew on its own copy of the sample data. The template
// editor's dialogs are modal, so a test queues what happens in a dialog first and then makes the
// click that opens it. The queued action runs inside that click. TearDown fails the test when a
// queued action or answer was left over, so every queued step must match a dialog that really
// opens.
class MetaEditorTest : public TEditorFixture {
 protected:
  // A missing name is reported by Find and yields null, which the callers dereference directly.
  // The names must therefore match the object names in the editor.
  QWidget* Panel(const char* name) { return Find<QWidget>(editor, name); }
  /// Clicks the node with this text below the top-level node `category` of step 1's tree
  /// (a variant: below the node `below`).
  void ClickTree(QWidget* step1, const QString& category, const QString& text, const QString& below = {}) {
    // Without `below` the text is compared with the children of the category node, otherwise only
    // with the grandchildren under `below`. The search does not stop at a hit, so with equal texts
    // the last one is clicked.
    auto* tree = Find<QTreeWidget>(step1, "tree");
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* c = tree->topLevelItem(i);
      if (c->text(0) != category) continue;
      for (int j = 0; j < c->childCount(); ++j) {
        QTreeWidgetItem* n = c->child(j);
        if (below.isEmpty() && n->text(0) == text) item = n;
        if (!below.isEmpty() && n->text(0) == below)
          for (int k = 0; k < n->childCount(); ++k)
            if (n->child(k)->text(0) == text) item = n->child(k);
      }
    }
    // A failed ASSERT leaves only this helper. The calling test goes on without the selection, so
    // later failures there can be mere consequences.
    ASSERT_NE(item, nullptr) << text.toStdString();
    // An item under a collapsed parent has no rectangle in the view, so the click below would miss
    // it. All ancestors are opened first, then the item is scrolled into view, and only then is
    // its rectangle asked for.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  }
};

// Covers the editor's window and its two ways in. A fresh template is a race, which shows in the
// button for the appearance being there and the one for the profession details being hidden.
TEST_F(MetaEditorTest, MetaEditorOpensTheEditorAndClosingBringsBackTheMenu) {
  EXPECT_FALSE(editor->isVisible());
  OpenEditor();
  EXPECT_FALSE(windows.menu->isVisible());
  EXPECT_EQ(editor->windowTitle(), "QRX 4-Vorlagengenerator");
  // The editor has to fit a screen of 1366 x 768, which leaves 728 pixels for its height.
  EXPECT_LE(editor->width(), 1366);
  EXPECT_LE(editor->height(), 768 - 40);  // room for the title bar and a task bar
  EXPECT_EQ(editor->Model().Template().name, "unbenannt");
  EXPECT_TRUE(Panel("_modi")->isVisible());
  EXPECT_TRUE(Find<TZapButton>(editor, "btnModi")->Down());
  EXPECT_TRUE(Find<TZapButton>(editor, "btnAussehen")->isVisible());
  EXPECT_FALSE(Find<TZapButton>(editor, "btnSonst")->isVisible());
  editor->close();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(windows.menu->isVisible());

  // The information line opens it as well.
  QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "info"), Qt::LeftButton, {}, QPoint(150, 6));
  EXPECT_TRUE(editor->isVisible());
  EXPECT_FALSE(windows.menu->isVisible());
  // Nothing was changed, so closing asks no question and no answer is queued for one.
  editor->close();
}

// One template is followed through the whole program: composed in the editor, compared with a
// template built by hand, found in the index file, and finally chosen in the wizard. The later
// parts rely on the exact values entered in the earlier ones, so a changed input has to be
// followed down to the hero at the end.
TEST_F(MetaEditorTest, ANewProfessionThroughEveryPanelAndDialogIsFoundInTheRebuiltIndex) {
  OpenEditor();
  // Head row.
  Choose(Find<QComboBox>(editor, "tliste"), "Profession");
  // The kind is chosen first because it decides which categories the second box offers and which
  // panel buttons are visible.
  EXPECT_TRUE(Find<TZapButton>(editor, "btnSonst")->isVisible());
  EXPECT_FALSE(Find<TZapButton>(editor, "btnAussehen")->isVisible());
  Choose(Find<QComboBox>(editor, "gtliste"), "Gesellschaft");
  Type(Find<QLineEdit>(editor, "Edit1"), "Stadtgardist");
  Type(Find<QLineEdit>(editor, "Edit5"), "Torwache");
  Type(Find<QLineEdit>(editor, "Edit2"), "7");

  // "Modifikatoren": a value per attribute, points with a maximum, values to distribute.
  Tbonimat::SetNextAction([](Tbonimat& d) {
    // These lines run later than they stand here: during the click on "modiBearbeiten" below,
    // while the dialog is open.
    EXPECT_EQ(d.windowTitle(), "Modifikationen");
    Click(&d, "proEigenschaft");
    // The double click on KK asks for its value at once, so the answer has to be queued before it.
    // The pair ends up in the file as KK§22§2.
    Tmymessage::SetNextAnswer(kResOK, "2");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "KK");
    // Finishes the entry being composed and moves it to the list "wahl", which leaves the element
    // list free for the next entry.
    Click(&d, "ZapButton3");
    Click(&d, "punkteVerteilen");
    Choose(Find<QComboBox>(&d, "kat"), "Kampf");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Schwerter");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Raufen");
    Type(Find<QLineEdit>(&d, "Edit1"), "4");
    // The maximum per element follows the points in the stored form: 4 points with at most 2 each
    // become #4^2.
    Choose(Find<QComboBox>(&d, "maxlist"), "2");
    Click(&d, "ZapButton3");
    Click(&d, "werteVerteilen");
    Choose(Find<QComboBox>(&d, "kat"), "Natur");
    // The line for the whole group is an element like the others. It is stored as [T_3] and shown
    // with the name of the category.
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "[ ein Talent dieser Gruppe ]");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Orientierung");
    EXPECT_EQ(Lines(Find<QListWidget>(&d, "liste")), (QStringList{"[ ein Talent: Natur ]", "oder Orientierung"}));
    // One value per line: the two lines are stored as 1|2 and shown as "+1 / +2".
    Type(Find<QPlainTextEdit>(&d, "Memo1"), "1\n2");
    // The sign > separates values from elements in the stored notation, so it cannot stay in the
    // remark. A blank takes its place, and with the blanks around it "Stadt > Land" becomes "Stadt
    // Land" with three blanks.
    Type(Find<QLineEdit>(&d, "ZapEdit1"), "Stadt > Land");
    // Only the entries finished with "ZapButton3" are counted here; the third one is still being
    // composed.
    EXPECT_EQ(Lines(Find<QListWidget>(&d, "wahl")).size(), 2);
    Click(&d, "ok");  // the entry being composed is finished first
  });
  Click(editor, "modiBearbeiten");
  // The panel's list puts an empty line after each entry, so three entries make six lines.
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "modiliste")),
            (QStringList{"Körperkraft +2", "", "4 Punkte (je max. 2) verteilen auf: Schwerter oder Raufen", "",
                         "+1 / +2 verteilen auf: [ ein Talent: Natur ] oder Orientierung (Stadt   Land)", ""}));

  // "Vor-/Nachteile": an aptitude with its talent, a level, "und"; recommended and unsuitable ones.
  Click(editor, "btnVN");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    EXPECT_EQ(d.windowTitle(), "Vor-/Nachteile");
    EXPECT_TRUE(Find<QLabel>(&d, "lblMaximum")->isVisible());
    EXPECT_EQ(Find<QLabel>(&d, "lblMaximum")->text(), "Anzahl");
    // An aptitude needs a talent as its detail, which the entry chooser asks for during the double
    // click. "Glück" then joins the same entry as an alternative: V_BTA§1T_KLET§1|V_GLU.
    Tdetails::SetNextAnswer(kResOK, "Klettern");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Begabung für Talent");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Glück");
    Click(&d, "ZapButton3");
    Tmymessage::SetNextAnswer(kResOK, "3");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Astrale Macht");
    // "und" binds the next element to the one before it, so the file gets & between them instead
    // of the | of an alternative.
    Click(Find<QWidget>(&d, "und"));
    Choose(Find<QComboBox>(&d, "kat"), "Nachteile");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Stubenhocker");
    EXPECT_EQ(Lines(Find<QListWidget>(&d, "liste")), (QStringList{"Astrale Macht +3", "  und Stubenhocker"}));
    Click(&d, "ok");
  });
  Click(editor, "autovnBearbeiten");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    // The recommended ones are a single choice list and not a series of entries, so the list of
    // finished entries is hidden. The template keeps them in one string, here V_GLU.
    EXPECT_FALSE(Find<QListWidget>(&d, "wahl")->isVisible());
    Choose(Find<QComboBox>(&d, "kat"), "Vorteile");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Glück");
    Click(&d, "ok");
  });
  Click(editor, "empfohlen");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    Choose(Find<QComboBox>(&d, "kat"), "Nachteile");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Stubenhocker");
    Click(&d, "ok");
  });
  Click(editor, "ungeeignet");
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "autovnliste")),
            (QStringList{"Begabung für Talent: Klettern oder Glück", "", "Astrale Macht +3 und Stubenhocker", ""}));
  // These two lists show one line per element, without the empty lines that the list of automatic
  // ones puts between its entries.
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "empfohlenliste")), QStringList{"Glück"});
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "ungeeignetliste")), QStringList{"Stubenhocker"});

  // "Sonderfertigkeiten": a free detail, a chosen technique and a maneuver.
  Click(editor, "btnSF");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    EXPECT_EQ(d.windowTitle(), "Sonderfertigkeiten/Manöver");
    EXPECT_FALSE(Find<QComboBox>(&d, "kat")->isVisible());
    // A free detail is typed into the message dialog, while the technique further down is picked
    // in the entry chooser. Each double click needs its answer queued for the right dialog.
    Tmymessage::SetNextAnswer(kResOK, "Mittelreich");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Kulturkunde [Kultur]");
    Click(&d, "ok");
  });
  Click(editor, "autosfBearbeiten");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    Tdetails::SetNextAnswer(kResOK, "Ringen");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Waffenloser Kampfstil: Gladiatorenschule");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Atemnot");
    Click(&d, "ok");
  });
  Click(editor, "sfverbilligtBearbeiten");
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "autosfliste")), (QStringList{"Kulturkunde : Mittelreich", ""}));

  // "Vorauss./Sonstiges": prerequisites, SO maximum, second language, start capital, a mark,
  // a special rule and a cost change.
  Click(editor, "btnVors");
  Tvoreditor::SetNextAction([](Tvoreditor& d) {
    // The button that takes over a condition appears only when its operands are complete. It is
    // hidden at the start and visible after KL and 12 have been chosen.
    EXPECT_FALSE(Find<QWidget>(&d, "ZapButton1")->isVisible());
    DoubleClickLine(Find<QListWidget>(&d, "gliste"), "KL");
    DoubleClickLine(Find<QListWidget>(&d, "wliste"), "12");
    EXPECT_EQ(Find<QLabel>(&d, "op1")->text(), " KL ");
    EXPECT_TRUE(Find<QWidget>(&d, "ZapButton1")->isVisible());
    Click(&d, "ZapButton1");
    Click(&d, "und");
    // This operator needs a single operand, so the second one disappears and "Glück" alone
    // completes the condition. It is stored as eV_GLU, after the & of "und".
    Choose(Find<QComboBox>(&d, "oliste"), "gewählt");
    EXPECT_FALSE(Find<QWidget>(&d, "op2")->isVisible());
    DoubleClickLine(Find<QListWidget>(&d, "vnliste"), "Glück");
    Click(&d, "ZapButton1");
    Click(&d, "ok");
  });
  Click(editor, "voraussetzungen");
  // The label shows the condition in readable form, while the template keeps the notation
  // >KL;12&eV_GLU.
  EXPECT_EQ(Find<QLabel>(editor, "vorausstext")->text(), "Klugheit>12; Glück");
  Choose(Find<QComboBox>(editor, "ComboBox1"), "12");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    EXPECT_EQ(d.windowTitle(), "Muttersprache");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Tulamidya");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Thorwalsch");
    Click(&d, "ok");
  });
  Click(editor, "zweitsprache");
  EXPECT_EQ(Find<QLabel>(editor, "zweitsprachetext")->text(), "Tulamidya oder Thorwalsch");
  // The start capital belongs to a profession; for a race the same field is hidden.
  EXPECT_TRUE(Find<QLineEdit>(editor, "startkapital")->isVisible());
  Type(Find<QLineEdit>(editor, "startkapital"), "SO*5");
  Line(Find<QListWidget>(editor, "mliste"), "Krieger")->setCheckState(Qt::Checked);
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) {
    ClickLine(Find<QListWidget>(&d, "verf"), "Körperkraft");
    Choose(Find<QComboBox>(&d, "ComboBox1"), "18");
    Choose(Find<QComboBox>(&d, "ComboBox2"), "+");
    Click(&d, "ok");
  });
  Click(editor, "sonderregelnNeu");
  // The list names the column change before the maximum, whereas the stored rule has them the
  // other way round: KK<18^+.
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "sonderregelnliste")), QStringList{"Körperkraft:  SKT +  Max 18"});
  Tvnkosten::SetNextAction([](Tvnkosten& d) {
    ClickLine(Find<QListWidget>(&d, "liste"), "Glück");
    Type(Find<QLineEdit>(&d, "kosten"), "4");
    Click(&d, "ok");
  });
  Click(editor, "vnkostenNeu");
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "vnkostenliste")), QStringList{"Glück: 4"});

  // "Zauber": representations chosen by button, by a digit key, and the own one.
  Click(editor, "btnZauber");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    // The value is typed before the spell is chosen. The double click on the spell then opens the
    // representation choice on top of this dialog, so its action is queued from in here.
    Type(Find<QPlainTextEdit>(&d, "Memo1"), "2");
    Trwahl::SetNextAction([](Trwahl& r) {
      EXPECT_EQ(r.windowTitle(), "Repräsentation wählen");
      Click(Find<TZapButton>(&r, "repr1"));
    });
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Flammenstoß");
    Click(&d, "ZapButton3");
    // The digit also supplies the value: the memo reads 3 afterwards although nothing was typed
    // into it, and the entry is stored as 3>Z_BAND without a representation.
    Trwahl::SetNextAction([](Trwahl& r) { QTest::keyClick(&r, Qt::Key_3); });
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Bann der Furcht");
    EXPECT_EQ(Find<QPlainTextEdit>(&d, "Memo1")->toPlainText(), "3");
    Click(&d, "ok");
  });
  Click(editor, "hauszauberBearbeiten");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    Click(&d, "punkteVerteilen");
    // The first button adds no representation to the spell. With 5 points to distribute the entry
    // is stored as #5>Z_FROS, where the one chosen with "repr1" carries P_GIL between two §7.
    Trwahl::SetNextAction([](Trwahl& r) { Click(Find<TZapButton>(&r, "repr0")); });
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Frostbiss");
    Type(Find<QLineEdit>(&d, "Edit1"), "5");
    Click(&d, "ok");
  });
  Click(editor, "sonstigezauberBearbeiten");
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "hauszauberliste")),
            (QStringList{"Flammenstoß (Gildenmagisch) +2", "", "Bann der Furcht +3", ""}));

  // "Professionsdetails".
  Click(editor, "btnSonst");
  Click(Find<QCheckBox>(editor, "zeitintensiv"));
  Click(Find<QCheckBox>(editor, "erstprofession"));
  Tbonimat::SetNextAction([](Tbonimat& d) {
    Choose(Find<QComboBox>(&d, "kat"), "Nachteile");
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Stubenhocker");
    Click(&d, "ok");
  });
  Click(editor, "wegfallend");
  EXPECT_EQ(Find<QLabel>(editor, "wegfallendtext")->text(), "Stubenhocker");
  Choose(Find<QComboBox>(editor, "trliste"), "Gildenmagie");
  Type(Find<QPlainTextEdit>(editor, "besitz"), "ein Kurzschwert\neine Laterne");
  // Makes sure that the change is noted before saving, so that the cleared flag further down is
  // the work of the save.
  EXPECT_TRUE(editor->Model().Modified());

  // "Speichern" in the folder of the category, with the proposed name.
  const std::string path = dir.File("professionen/Gesellschaft/Stadtgardist (Torwache).pr4");
  // Save queues the path before it clicks, so the file dialog answers with it whatever was
  // proposed.
  Save(path);
  // The request is recorded apart from the answer. It shows the folder and name the editor
  // proposed, with the extension kept separately as the suffix.
  const TPickerRequest& asked = pickers::LastRequest();
  EXPECT_EQ(asked.kind, TPickerRequest::SaveFile);
  EXPECT_EQ(asked.dir.toStdString(), dir.File("professionen/Gesellschaft"));
  EXPECT_EQ(asked.fileName, "Stadtgardist (Torwache)");
  EXPECT_EQ(asked.filter, "Professionen (*.pr4)");
  EXPECT_EQ(asked.suffix, "pr4");
  EXPECT_FALSE(editor->Model().Modified());

  // The expected template is put together by hand from the inputs above, in the stored notation,
  // so the test does not depend on the editor's own model.
  TTyp expected;
  expected.typus = kProfession;
  expected.name = "Stadtgardist";
  expected.variante = "Torwache";
  // The position of "Gesellschaft" in the category box, counted from 0: Kampf, Reise & Wildnis,
  // Handwerk, Gesellschaft.
  expected.kategorie = 3;
  expected.gp = 7;
  expected.zeitintensiv = expected.erstprofession = true;
  // A marker such as §2 or §4 stands before and after the part it encloses. KK§22§2 is therefore
  // KK with the value 2 and not 22, and V_ASM§23§2 below is level 3.
  expected.modifikatoren = {"KK§22§2", "#4^2>T_SCHW|T_RAUF", "1|2>[T_3]|T_ORIE§4Stadt   Land§4"};
  expected.autovn = {"V_BTA§1T_KLET§1|V_GLU", "V_ASM§23§2&N_STU"};
  expected.empfohlen = "V_GLU";
  expected.ungeeignet = "N_STU";
  expected.autosf = {"SF_KULT§1Mittelreich§1"};
  expected.sfverbilligt = {"SF_WLGL§1T_RING§1|MV_ATEM"};
  expected.voraussetzungen = std::make_unique<TVoraussetzung>(">KL;12&eV_GLU");
  expected.somax = 12;
  expected.zweitsprache = "L_TULA|L_THOR";
  expected.startkapital = "SO*5";
  expected.marken = "KRI,";
  expected.sonderregeln = {"KK<18^+"};
  expected.vnkosten = {"V_GLU:4"};
  expected.hauszauber = {"2>Z_FLAM§7P_GIL§7", "3>Z_BAND"};
  expected.sonstigezauber = {"#5>Z_FROS"};
  expected.wegfallend = "N_STU";
  expected.tradition = "TR_GIL";
  expected.besitz = {"ein Kurzschwert", "eine Laterne"};
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(path, lines));
  // Compares the file itself, line by line and in order, with what the hand-made template would
  // write.
  EXPECT_EQ(lines, expected.TemplateLines());

  // Closing asks nothing after saving; the menu rebuilds the index, which lists the profession.
  editor->close();
  ASSERT_TRUE(windows.menu->isVisible());
  std::string question, done;
  // One click on the index line brings both dialogs, and the queued actions are used in the order
  // they were given: first the question with "Ja", then the report.
  ExpectMessage(&question, kResYes);
  ExpectMessage(&done);
  QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "indexNeu"), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(question, "Soll der Index neu erzeugt werden?");
  EXPECT_EQ(done, "Der Index wurde erzeugt");
  TRKPLists index;
  // The index is read back from the disk, so this checks what was written and not what the menu
  // holds in memory.
  ASSERT_TRUE(ReadIndex(dir.File("daten/rkpindex.dat"), index));
  const TRKPInfo* found = nullptr;
  for (const TRKPInfo& p : index.professionen)
    if (p.name == "Stadtgardist") found = &p;
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->variante, "Torwache");
  EXPECT_EQ(found->gruppe, "Gesellschaft");
  // The index writes paths with backslashes, relative to the start directory. TemplatePath makes
  // of them the path that is opened below.
  EXPECT_EQ(found->datei, "professionen\\Gesellschaft\\Stadtgardist (Torwache).pr4");
  EXPECT_EQ(found->gp, 7);
  EXPECT_TRUE(found->erstprofession);
  EXPECT_TRUE(found->zeitintensiv);
  // What the wizard reads from the entry's file is what the editor wrote.
  TTyp read;
  ASSERT_TRUE(read.LoadTemplate(TemplatePath(dir.path() + "/", found->datei)));
  EXPECT_EQ(read.typus, kProfession);
  EXPECT_EQ(read.TemplateLines(), expected.TemplateLines());

  // Step 1 offers it in its tree, and going on with it builds the hero in step 2a.
  QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "heldenerschaffung"), Qt::LeftButton, {}, QPoint(4, 4));
  // Each of the three buttons switches the tree to another kind before ClickTree searches it: the
  // races first, then the cultures, then the professions.
  Tschritt1* step1 = windows.step1.get();
  ASSERT_TRUE(step1->isVisible());
  Click(step1, "ZapButton4");
  ClickTree(step1, "Mensch", "Mittelländer (0 GP)");
  Click(step1, "ZapButton3");
  ClickTree(step1, "Mensch", "Horasreich (2 GP)");
  Click(step1, "ZapButton2");
  // A variant lies one level deeper, below the node with the profession's name. The 7 in its text
  // is the number typed into "Edit2", so the two must be changed together.
  ClickTree(step1, "Gesellschaft", "Torwache (7 GP) - z - e", "Stadtgardist");
  EXPECT_EQ(Find<TZapLabel>(step1, "label10")->text(), "Stadtgardist (Torwache): 7 GP");
  std::vector<std::string> prompts;
  // Queues an answer for the entry chooser and notes its prompt. The line is captured by value
  // because the action runs after this lambda has returned; `prompts` lives until the end of the
  // test.
  auto choose = [&prompts](const QString& line) {
    Tdetails::SetNextAction([&prompts, line](Tdetails& d) {
      prompts.push_back(d.findChild<TZapLabel*>("prompt")->text().toStdString());
      d.findChild<QListWidget*>("liste")->setCurrentItem(Line(d.findChild<QListWidget*>("liste"), line));
      Click(d.findChild<TZapButton*>("btnOK"));
    });
  };
  // Both answers are queued before the single click on "ZapButton9", which asks for the two
  // languages one after the other.
  choose("Garethi [L]");
  choose("Thorwalsch");  // the profession's second language
  Click(step1, "ZapButton9");
  EXPECT_EQ(prompts, (std::vector<std::string>{"Wahl der Muttersprache", "Wahl der Zweitsprache"}));
  Tschritt2a* step2a = windows.step2a.get();
  ASSERT_TRUE(step2a->isVisible());
  // The bonuses that need no choice are given; those with a choice are offered as written.
  ASSERT_TRUE(Wizard().held);
  // Refers to the hero owned by the wizard. Closing the wizard at the end empties it, so the
  // reference must not be used after that.
  const theld& hero = *Wizard().held;
  // The +2 on KK from the first dialog is booked in the profession's own share of the attribute.
  EXPECT_EQ(hero.werte[kKK].profession, 2);
  ASSERT_TRUE(hero.FindVN("V_ASM"));
  EXPECT_EQ(hero.FindVN("V_ASM")->level, 3);
  EXPECT_TRUE(hero.FindVN("N_STU"));
  ASSERT_TRUE(hero.FindSF("SF_KULT"));
  EXPECT_EQ(hero.FindSF("SF_KULT")->detail1, "Mittelreich");
  EXPECT_TRUE(hero.FindTalent("L_THOR")->secondLanguage);
  QStringList offered;
  // The open choices are gathered from the rich text paragraph by paragraph, without the empty
  // ones. A single blank stands here in the remark where the editor's list shows three.
  auto* open = Find<QTextEdit>(step2a, "RichEdit1");
  for (QTextBlock b = open->document()->begin(); b.isValid(); b = b.next())
    if (!b.text().isEmpty()) offered << b.text();
  for (const char* written : {"4 Punkte (je max. 2) verteilen auf: Schwerter oder Raufen",
                              "+1 / +2 verteilen auf: [ ein Talent: Natur ] oder Orientierung (Stadt Land)",
                              "Begabung für Talent: Klettern oder Glück"})
    EXPECT_TRUE(offered.contains(written)) << written << "\n" << offered.join("\n").toStdString();
  // Leaving the wizard brings back the main menu, after "Ja" to the question.
  Tmymessage::SetNextAnswer(kResYes);
  step2a->close();
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_TRUE(errors.empty());
}

/// The focused control of the active dialog `d` (the keyboard's target), after making it active.
QWidget* KeyTarget(QDialog& d) {
  // The focus widget belongs to the active window, so without this step it could be missing or lie
  // in another window. If nothing in the dialog has the focus, the keys go to the dialog itself.
  QApplication::setActiveWindow(&d);
  QWidget* f = QApplication::focusWidget();
  return f ? f : &d;
}

TEST_F(MetaEditorTest, CostsInGPTakeOnlyAWholeNumberAndSayWhy) {
  OpenEditor();
  auto* gp = Find<TZapEdit>(editor, "Edit2");
  // Each of the four letters is refused as it is typed, so the field stays empty and the last
  // refusal names the "i". A leading minus is accepted.
  Type(gp, "zwei");
  EXPECT_EQ(gp->text(), "");
  EXPECT_EQ(gp->LastRefusal(), "\"i\" ist keine Ziffer: hier passt nur eine ganze Zahl von -9999999 bis 9999999.");
  Type(gp, "-7");
  EXPECT_EQ(gp->text(), "-7");
}

// The dialogs are driven by the keyboard alone where it matters: KeyTarget finds the control that
// has the focus, and the key goes there. Each dialog is first left with Escape and its list or
// label compared, then most are opened again and finished with Enter.
TEST_F(MetaEditorTest, EveryTemplateDialogOpensWithAFocusEnterTakesItAndEscapeLeavesAllAsItWas) {
  OpenEditor();
  Click(editor, "btnVors");
  auto* rules = Find<QListWidget>(editor, "sonderregelnliste");
  auto* costs = Find<QListWidget>(editor, "vnkostenliste");
  // Escape in each of them changes nothing.
  QString opened;
  // The name of the control that has the focus on opening is carried out of the dialog by
  // reference and checked after the click has returned.
  Tsonderregeln::SetNextAction([&opened](Tsonderregeln& d) {
    opened = KeyTarget(d)->objectName();
    QTest::keyClick(KeyTarget(d), Qt::Key_Escape);
  });
  Click(editor, "sonderregelnNeu");
  EXPECT_EQ(opened, "kat");
  EXPECT_EQ(rules->count(), 0);
  Tvnkosten::SetNextAction([&opened](Tvnkosten& d) {
    opened = KeyTarget(d)->objectName();
    QTest::keyClick(KeyTarget(d), Qt::Key_Escape);
  });
  Click(editor, "vnkostenNeu");
  EXPECT_EQ(opened, "liste");
  EXPECT_EQ(costs->count(), 0);
  Tvoreditor::SetNextAction([&opened](Tvoreditor& d) {
    opened = KeyTarget(d)->objectName();
    QTest::keyClick(KeyTarget(d), Qt::Key_Escape);
  });
  Click(editor, "voraussetzungen");
  EXPECT_EQ(opened, "gliste");
  EXPECT_EQ(Find<QLabel>(editor, "vorausstext")->text(), "");
  // Remembers the text as it is now, since the check below is about it being unchanged.
  const QString languages = Find<QLabel>(editor, "zweitsprachetext")->text();
  Tbonimat::SetNextAction([&opened](Tbonimat& d) {
    opened = KeyTarget(d)->objectName();
    // An element is chosen first, so that Escape has something to discard.
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Tulamidya");
    QTest::keyClick(KeyTarget(d), Qt::Key_Escape);
  });
  Click(editor, "zweitsprache");
  EXPECT_EQ(opened, "alle");
  EXPECT_EQ(Find<QLabel>(editor, "zweitsprachetext")->text(), languages);

  // Enter, wherever it is pressed in the form, is "OK".
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) {
    ClickLine(Find<QListWidget>(&d, "verf"), "Körperkraft");
    Choose(Find<QComboBox>(&d, "ComboBox1"), "18");
    Choose(Find<QComboBox>(&d, "ComboBox2"), "+");
    QTest::keyClick(KeyTarget(d), Qt::Key_Return);
    // Checked inside the action, so it is the Enter key that closed the dialog and not the end of
    // the action.
    EXPECT_FALSE(d.isVisible());
  });
  Click(editor, "sonderregelnNeu");
  EXPECT_EQ(Lines(rules), QStringList{"Körperkraft:  SKT +  Max 18"});
  Tvnkosten::SetNextAction([](Tvnkosten& d) {
    // Which line the arrow reaches is left open, so the check below looks only at the cost at the
    // end of the text.
    QTest::keyClick(KeyTarget(d), Qt::Key_Down);  // the arrows choose a line
    auto* kosten = Find<QLineEdit>(&d, "kosten");
    // Type sends its keys to the given field whatever has the focus. The focus is set here so that
    // KeyTarget delivers Enter to this field.
    kosten->setFocus();
    Type(kosten, "4");
    QTest::keyClick(KeyTarget(d), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  Click(editor, "vnkostenNeu");
  ASSERT_EQ(costs->count(), 1);
  EXPECT_TRUE(costs->item(0)->text().endsWith(": 4")) << costs->item(0)->text().toStdString();

  // The representation choice opens on its first button: Enter takes it, Escape takes none.
  Click(editor, "btnZauber");
  Tbonimat::SetNextAction([&opened](Tbonimat& d) {
    Type(Find<QPlainTextEdit>(&d, "Memo1"), "2");
    Trwahl::SetNextAction([&opened](Trwahl& r) {
      // Wide enough for its whole title beside the window buttons.
      EXPECT_GE(r.width(), QFontMetrics(ArialFont(15, true)).horizontalAdvance(r.windowTitle()) + 96);
      opened = KeyTarget(r)->objectName();
      QTest::keyClick(KeyTarget(r), Qt::Key_Escape);
    });
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Flammenstoß");
    // The double click returns after the representation choice has closed, so the name is already
    // filled in.
    EXPECT_EQ(opened, "repr0");
    Trwahl::SetNextAction([](Trwahl& r) { QTest::keyClick(KeyTarget(r), Qt::Key_Return); });
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Frostbiss");
    Click(&d, "ZapButton3");
    Click(&d, "ok");
  });
  Click(editor, "hauszauberBearbeiten");
  // "Flammenstoß" is absent because Escape in the representation choice dropped it, while the
  // value 2 typed before it was kept for "Frostbiss".
  EXPECT_EQ(Lines(Find<QListWidget>(editor, "hauszauberliste")), (QStringList{"Frostbiss +2", ""}));
}

// Loads and saves each sample file through the editor's own buttons. Any difference between
// reading and writing a template shows up as a difference in bytes, line ends and encoding
// included.
TEST_F(MetaEditorTest, EverySampleTemplateLoadsAndSavesUnchanged) {
  OpenEditor();
  int files = 0;
  for (const char* folder : {"rassen", "kulturen", "professionen"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.File(folder))) {
      if (!entry.is_regular_file()) continue;
      const std::string original = entry.path().string();
      ASSERT_TRUE(TTyp().LoadTemplate(original)) << original;  // else a message would wait for an answer
      // Load expects a path relative to the start directory, so the directory and the slash after
      // it are cut off.
      Load(original.substr(dir.path().size() + 1));
      // A template that fails the checks would be refused with a message on saving, so this stops
      // the test before that.
      ASSERT_TRUE(editor->Model().Validate()) << original;
      ASSERT_EQ(editor->Model().Template().name.empty(), false) << original;
      EXPECT_FALSE(editor->Model().Modified()) << original;
      // The copy lies directly in the start directory, outside the three folders being walked, so
      // the loop does not come across its own output. Files of the same kind overwrite each
      // other's copy.
      const std::string copy = dir.File("kopie" + entry.path().extension().string());
      Save(copy);
      EXPECT_EQ(Bytes(copy), Bytes(original)) << original;
      ++files;
    }
  }
  // Guards against a loop that found nothing to compare. The number has to follow the sample data
  // when templates are added or removed there.
  EXPECT_EQ(files, 26);
  editor->close();
  EXPECT_TRUE(errors.empty());
}

TEST_F(MetaEditorTest, KindPanelsFollowTheKind) {
  OpenEditor();
  Load("rassen/Elf/Auelf.ra4");
  EXPECT_EQ(Find<QComboBox>(editor, "tliste")->currentText(), "Rasse");
  EXPECT_EQ(Find<QComboBox>(editor, "gtliste")->currentText(), "Elf");
  Click(editor, "btnAussehen");
  EXPECT_TRUE(Panel("_aussehen")->isVisible());
  EXPECT_FALSE(Find<QLineEdit>(editor, "startkapital")->isVisible());
  // The open panel belongs to races only, so changing the kind has to replace it with the
  // profession's own panel and press that button.
  Choose(Find<QComboBox>(editor, "tliste"), "Profession");
  EXPECT_TRUE(Panel("_sonst")->isVisible());
  EXPECT_FALSE(Panel("_aussehen")->isVisible());
  EXPECT_TRUE(Find<TZapButton>(editor, "btnSonst")->Down());
  QStringList categories;
  for (int i = 0; i < Find<QComboBox>(editor, "gtliste")->count(); ++i)
    categories << Find<QComboBox>(editor, "gtliste")->itemText(i);
  EXPECT_EQ(categories, (QStringList{"Kampf", "Reise & Wildnis", "Handwerk", "Gesellschaft", "Magie", "Elfisch"}));
  // The race's category "Elf" does not exist for professions. The selection then stands on the
  // third entry of the new list.
  EXPECT_EQ(Find<QComboBox>(editor, "gtliste")->currentText(), "Handwerk");
  Choose(Find<QComboBox>(editor, "tliste"), "Kultur");
  EXPECT_TRUE(Panel("_muttersp")->isVisible());
  EXPECT_TRUE(Find<TZapButton>(editor, "btnMuttersp")->isVisible());
  // The kind was changed: closing asks, and "Nein" closes without saving.
  Tmymessage::SetNextAnswer(kResNo);
  editor->close();
  EXPECT_FALSE(editor->isVisible());
}

// The fields pass their text to the template when they lose the focus, which Leave imitates with a
// focus event. Until then, and after a refusal, the template keeps the last accepted value.
TEST_F(MetaEditorTest, AppearanceFieldsCommitOnLeaving) {
  OpenEditor();
  Load("rassen/Elf/Auelf.ra4");
  Click(editor, "btnAussehen");
  auto* haare = Find<QPlainTextEdit>(editor, "haare");
  Type(haare, "1-10 blond\n11-19 braun\n20 rot");
  Leave(haare);
  EXPECT_EQ(haare->toPlainText(), "1-10 blond\n11-19 braun\n20 rot");
  // Entry 15 lies in the run 11-19, which is "braun". The refused memo further down would also
  // cover it, so the same entry shows there that the table was kept.
  EXPECT_EQ(editor->Model().Template().haarfarben[15], "braun");
  // A refusal is told in the message box.
  std::vector<std::string> told;
  // Queues one message to be noted and closed. It must be called before the Leave that provokes
  // the message.
  auto tell = [&told] {
    Tmymessage::SetNextAction([&told](Tmymessage& m) {
      told.push_back(m.findChild<TZapLabel*>("meldung")->text().toStdString());
      m.Press(kResOK);
    });
  };
  tell();
  // Entry 10 is set by both lines, which makes the memo invalid. The eyes below fail for the other
  // reason: 11 to 20 have no colour.
  Type(haare, "1-10 blond\n10-20 braun");
  Leave(haare);
  EXPECT_EQ(told, std::vector<std::string>{"Mit den Einträgen bei den Haaren stimmt etwas nicht!"});
  EXPECT_EQ(haare->toPlainText(), "1-10 blond\n10-20 braun");  // the text stays for the correction
  EXPECT_EQ(editor->Model().Template().haarfarben[15], "braun");
  auto* augen = Find<QPlainTextEdit>(editor, "augen");
  tell();
  Type(augen, "1-10 grün");
  Leave(augen);
  EXPECT_EQ(told.back(), "Mit den Einträgen bei den Augen stimmt etwas nicht!");
  Type(augen, "1-20 grau");
  Leave(augen);
  Type(haare, "1-20 schwarz");
  Leave(haare);
  // Still the two refusals from before: the corrected memos were accepted without a message.
  EXPECT_EQ(told.size(), 2u);
  EXPECT_TRUE(errors.empty());

  // Lowercase dice become upper case; an invalid expression is not stored, and saving is held back.
  auto* groesse = Find<QLineEdit>(editor, "groesse");
  Type(groesse, "2w20+150");
  // The change to upper case happens while typing, before the field is left.
  EXPECT_EQ(groesse->text(), "2W20+150");
  Leave(groesse);
  EXPECT_EQ(editor->Model().Template().groesse, "2W20+150");
  Type(groesse, "3W6W");
  Leave(groesse);
  EXPECT_EQ(editor->Model().Template().groesse, "2W20+150");
  Click(editor, "ZapButton3");  // no save dialog: the field must be corrected first
  // The last request is still the one from loading the race, which proves that no save dialog was
  // asked for.
  EXPECT_EQ(pickers::LastRequest().kind, TPickerRequest::OpenFile);
  // This text is not committed with Leave. The saved file has 2W20+160 all the same, so saving
  // takes over what stands in the field.
  Type(groesse, "2W20+160");

  auto* gewicht = Find<QLineEdit>(editor, "gewicht");
  Type(gewicht, "viel");
  EXPECT_EQ(editor->Model().Template().gewichtsabzug, 110);
  Leave(gewicht);
  // Unlike the height, a weight that is no number is replaced in the field by the stored one.
  EXPECT_EQ(gewicht->text(), "110");
  Click(Find<QCheckBox>(editor, "gestreift"));
  EXPECT_TRUE(editor->Model().Template().gestreift);

  const std::string path = dir.File("rassen/neu.ra4");
  Save(path);
  TTyp saved;
  ASSERT_TRUE(saved.LoadTemplate(path));
  EXPECT_EQ(saved.groesse, "2W20+160");
  EXPECT_EQ(saved.haarfarben[20], "schwarz");
  EXPECT_EQ(saved.augenfarben[1], "grau");
  EXPECT_EQ(saved.gewichtsabzug, 110);
  editor->close();
}

// Several checks can fail at once, but a single message appears, and it belongs to the last
// failing check.
TEST_F(MetaEditorTest, SavingIsRefusedWithTheLastFailingCheck) {
  OpenEditor();
  // A race without name, height and weight: only the weight is named.
  Type(Find<QLineEdit>(editor, "Edit1"), "");
  std::string message;
  ExpectMessage(&message);
  Click(editor, "ZapButton3");
  EXPECT_EQ(message, "Das Gewicht fehlt!");
  // A culture with a name but no mother tongue.
  Choose(Find<QComboBox>(editor, "tliste"), "Kultur");
  Type(Find<QLineEdit>(editor, "Edit1"), "Nostria");
  ExpectMessage(&message);
  Click(editor, "ZapButton3");
  EXPECT_EQ(message, "Die Muttersprache fehlt!");
  Click(editor, "btnMuttersp");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    // The box is set before the double click so that the language is taken over with it. The mark
    // appears as (L) in the label and as §8 in the file.
    d.findChild<QCheckBox*>("leittalent")->setChecked(true);
    DoubleClickLine(Find<QListWidget>(&d, "alle"), "Garethi");
    Click(&d, "ok");
  });
  Click(editor, "muttersprache");
  EXPECT_EQ(Find<QLabel>(editor, "muttersprachetext")->text(), "Garethi (L)");
  const std::string path = dir.File("kulturen/Nostria.ku4");
  Save(path);
  // The proposed folder follows the category although the queued answer saves one level higher.
  EXPECT_EQ(pickers::LastRequest().dir.toStdString(), dir.File("kulturen/Mensch"));  // the category's folder
  TTyp saved;
  ASSERT_TRUE(saved.LoadTemplate(path));
  EXPECT_EQ(saved.muttersprache, "L_GARE§8");
  editor->close();
}

// Goes through the three answers to the question about unsaved changes, asked on closing, on
// loading and on "Neu".
TEST_F(MetaEditorTest, ChangesAskBeforeTheyAreLost) {
  OpenEditor();
  Load("professionen/Kampf/Krieger.pr4");
  Type(Find<QLineEdit>(editor, "Edit2"), "9");
  // "Abbruch" keeps everything; "Nein" on "Neu" drops the change.
  std::string question;
  ExpectMessage(&question, kResCancel);
  editor->close();
  EXPECT_EQ(question, "Die Vorlage wurde verändert! Jetzt Speichern?");
  EXPECT_TRUE(editor->isVisible());
  ExpectMessage(&question, kResCancel);
  // Load queues a file name before it clicks. The cancelled question comes first, so the name is
  // left over and has to be cleared below, or the next file dialog would take it.
  Load("professionen/Kampf/Ritter.pr4");
  EXPECT_EQ(editor->Model().Template().gp, 9);
  EXPECT_TRUE(pickers::HasPendingAnswers());  // the open dialog was not shown
  pickers::ClearAnswers();
  Tmymessage::SetNextAnswer(kResNo);
  Click(editor, "ZapButton1");
  EXPECT_EQ(editor->Model().Template().name, "unbenannt");
  EXPECT_FALSE(editor->Model().Modified());

  // "Ja" saves first; closing then goes on.
  Type(Find<QLineEdit>(editor, "Edit1"), "Wache");
  Choose(Find<QComboBox>(editor, "tliste"), "Profession");
  // Closing runs through the question and then the save dialog, so the answers for both must be
  // queued before close().
  Tmymessage::SetNextAnswer(kResYes);
  const std::string path = dir.File("professionen/Wache.pr4");
  pickers::SetNextFileName(QString::fromStdString(path));
  editor->close();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  TTyp saved;
  ASSERT_TRUE(saved.LoadTemplate(path));
  EXPECT_EQ(saved.name, "Wache");
}

TEST_F(MetaEditorTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  OpenEditor();
  Load("professionen/Kampf/Krieger.pr4");
  const std::string path = dir.File("professionen/Kampf/Krieger.pr4");
  const std::string before = Bytes(path);
  Type(Find<QLineEdit>(editor, "Edit2"), "99");
  // The switch stays on until it is turned off again. No ASSERT stands between the two calls,
  // since leaving the test early there would make later saves fail as well.
  InjectSaveFailureForTests(true);
  std::string message;
  ExpectMessage(&message);
  Save(path);
  InjectSaveFailureForTests(false);
  // rfind with position 0 finds the text only at the very start, so the result 0 means that the
  // message begins with it. The reason that follows is left open.
  EXPECT_EQ(message.rfind("Die Vorlage konnte nicht gespeichert werden.", 0), 0u) << message;
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(editor->Model().Modified());
  // A file that cannot be read leaves the template as it was, with the reason.
  dir.WriteLines("professionen/kaputt.pr4", {"102", "Halb"});
  // The change from the failed save is still there, so loading asks about it first. With "Abbruch"
  // the file name stays unused and is cleared below.
  ExpectMessage(&message, kResCancel);  // the question about the change: keep it, load nothing
  Load("professionen/kaputt.pr4");
  pickers::ClearAnswers();
  // Now two dialogs follow each other: "Nein" to the question lets the loading begin, and the
  // second action takes the message about its failure.
  Tmymessage::SetNextAnswer(kResNo);
  ExpectMessage(&message);
  Load("professionen/kaputt.pr4");
  EXPECT_EQ(message.rfind("Die Vorlage konnte nicht geladen werden.", 0), 0u) << message;
  EXPECT_NE(message.find("kaputt.pr4"), std::string::npos) << message;
  // The failed load came after "Nein", yet the old template is still there and still counts as
  // changed, which is why closing needs one more answer.
  EXPECT_EQ(editor->Model().Template().name, "Krieger");
  Tmymessage::SetNextAnswer(kResNo);
  editor->close();
}

// A template kept elsewhere and linked into the start directory, with its own permissions: saved
// through the editor, the link stays and the file at its end is replaced with its permissions.
// A FIFO chosen as template is refused at once with the reason.
TEST_F(MetaEditorTest, SavingKeepsLinksAndPermissionsAndAFifoIsNoTemplate) {
  const std::string kept = dir.File("ablage/Krieger.pr4");
  std::filesystem::create_directories(dir.File("ablage"));
  // The file moves to the other folder and a link takes its old name, so the editor is given the
  // same path as before.
  std::filesystem::rename(dir.File("professionen/Kampf/Krieger.pr4"), kept);
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  std::filesystem::create_symlink(kept, dir.File("professionen/Kampf/Krieger.pr4"));
  OpenEditor();
  Load("professionen/Kampf/Krieger.pr4");
  const std::string before = Bytes(kept);
  Type(Find<QLineEdit>(editor, "Edit2"), "17");
  Save(dir.File("professionen/Kampf/Krieger.pr4"));
  EXPECT_FALSE(editor->Model().Modified());
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("professionen/Kampf/Krieger.pr4")));
  EXPECT_TRUE(Bytes(kept) != before);
  struct stat st {};
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  // The mask removes the bits for the file type and leaves the permissions, which must still be
  // the 0640 set above.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Opening a pipe for reading normally waits until someone writes to it. The editor has to notice
  // the kind of file beforehand, or the test would hang here.
  ASSERT_EQ(::mkfifo(dir.File("professionen/Pipe.pr4").c_str(), 0644), 0);
  std::string message;
  ExpectMessage(&message);
  Load("professionen/Pipe.pr4");
  EXPECT_EQ(message.rfind("Die Vorlage konnte nicht geladen werden.", 0), 0u) << message;
  EXPECT_NE(message.find("ist keine normale Datei, sondern eine benannte Pipe"), std::string::npos) << message;
  EXPECT_EQ(editor->Model().Template().name, "Krieger");
  editor->close();
}

// The two lists are worked through adding, editing and deleting, with the texts shown in them and
// the stored notation compared along the way.
TEST_F(MetaEditorTest, SpecialRulesAndCostChangesAreEditedInTheirLists) {
  OpenEditor();
  Click(editor, "btnVors");
  auto* rules = Find<QListWidget>(editor, "sonderregelnliste");
  // The key Insert adds, a double click edits, Delete removes.
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) {
    Choose(Find<QComboBox>(&d, "kat"), "Natur");
    ClickLine(Find<QListWidget>(&d, "verf"), "Orientierung");
    Choose(Find<QComboBox>(&d, "ComboBox3"), "0.5");
    Click(&d, "ok");
  });
  QTest::keyClick(rules, Qt::Key_Insert);
  EXPECT_EQ(Lines(rules), QStringList{"Orientierung:  Kosten*0.5"});
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) {
    // Editing opens the dialog with the stored rule filled in, including the category its talent
    // belongs to. Only "B" is added, and the factor stays: T_ORIE^B$0.5.
    EXPECT_EQ(Find<QComboBox>(&d, "kat")->currentText(), "Natur");
    EXPECT_EQ(Find<QListWidget>(&d, "verf")->currentItem()->text(), "Orientierung");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox3")->currentText(), "0.5");
    Choose(Find<QComboBox>(&d, "ComboBox2"), "B");
    Click(&d, "ok");
  });
  DoubleClickLine(rules, "Orientierung:  Kosten*0.5");
  EXPECT_EQ(editor->Model().Template().sonderregeln, TStrings{"T_ORIE^B$0.5"});
  // An incomplete choice closes as "Abbruch".
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) { Click(&d, "ok"); });
  Click(editor, "sonderregelnNeu");
  EXPECT_EQ(rules->count(), 1);
  rules->setCurrentRow(0);
  QTest::keyClick(rules, Qt::Key_Delete);
  EXPECT_EQ(rules->count(), 0);

  auto* costs = Find<QListWidget>(editor, "vnkostenliste");
  std::string message;
  Tvnkosten::SetNextAction([&message, this](Tvnkosten& d) {
    Type(Find<QLineEdit>(&d, "kosten"), "3");
    ExpectMessage(&message);
    Click(&d, "ok");  // nothing selected: the dialog stays open
    EXPECT_EQ(message, "Ein Eintrag muss gewählt werden!");
    EXPECT_TRUE(d.isVisible());
    ClickLine(Find<QListWidget>(&d, "liste"), "Stubenhocker");
    // A cost of 0 is refused, while the negative one below is accepted. After each refusal the
    // dialog stays open with its selection, so the line need not be chosen again.
    Type(Find<QLineEdit>(&d, "kosten"), "0");
    ExpectMessage(&message);
    Click(&d, "ok");
    EXPECT_EQ(message, "Die Kosten sind ungültig!");
    Type(Find<QLineEdit>(&d, "kosten"), "-3");
    Click(&d, "ok");
  });
  Click(editor, "vnkostenNeu");
  EXPECT_EQ(Lines(costs), QStringList{"Stubenhocker: -3"});
  Tvnkosten::SetNextAction([](Tvnkosten& d) {
    EXPECT_EQ(Find<QListWidget>(&d, "liste")->currentItem()->text(), "Stubenhocker");
    EXPECT_EQ(Find<QLineEdit>(&d, "kosten")->text(), "-3");
    Click(&d, "abbruch");
  });
  DoubleClickLine(costs, "Stubenhocker: -3");
  EXPECT_EQ(editor->Model().Template().vnkosten, TStrings{"N_STU:-3"});
  // The rule is gone again but the changed cost remains, so closing asks and needs this answer.
  Tmymessage::SetNextAnswer(kResNo);
  editor->close();
}

TEST_F(MetaEditorTest, ThePrerequisiteEditorRefusesAWrongNotation) {
  OpenEditor();
  Click(editor, "btnVors");
  std::string message;
  Tvoreditor::SetNextAction([&message, this](Tvoreditor& d) {
    DoubleClickLine(Find<QListWidget>(&d, "gliste"), "MU");
    DoubleClickLine(Find<QListWidget>(&d, "wliste"), "10");
    Click(&d, "ZapButton1");
    Click(&d, "oder");
    ExpectMessage(&message);
    Click(&d, "ok");  // ends in "oder"
    EXPECT_EQ(message, "Die Notation ist nicht korrekt!");
    EXPECT_TRUE(d.isVisible());
    // A click on a token in the drawing area puts the cursor on it; the scroll bar moves the
    // cursor too. "löschen" is there on a token and removes it.
    EXPECT_FALSE(Find<QWidget>(&d, "ZapButton5")->isVisible());
    QTest::mouseClick(Find<QWidget>(&d, "box"), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(Find<QScrollBar>(&d, "ScrollBar1")->value(), 1);
    EXPECT_TRUE(Find<QWidget>(&d, "ZapButton5")->isVisible());
    // Deleting at this position takes away the trailing "oder". What remains is the complete
    // condition >MU;10, so the next "OK" is accepted.
    Find<QScrollBar>(&d, "ScrollBar1")->setValue(3);
    EXPECT_TRUE(Find<QWidget>(&d, "ZapButton5")->isVisible());
    Click(&d, "ZapButton5");
    Click(&d, "ok");
  });
  Click(editor, "voraussetzungen");
  EXPECT_EQ(editor->Model().PrerequisiteNotation(), ">MU;10");
  // "Abbruch" hands back nothing.
  Tvoreditor::SetNextAction([](Tvoreditor& d) { Click(&d, "abbruch"); });
  Click(editor, "voraussetzungen");
  EXPECT_EQ(editor->Model().PrerequisiteNotation(), ">MU;10");
  Tmymessage::SetNextAnswer(kResNo);
  editor->close();
}

}  // namespace
}  // namespace ormel
