// The pictures of docs/: every window of the program, taken from the real windows while they are
// worked as a player and a data author work them (docs/screenshots.sh runs it under Xvfb).
//   ormel-pictures STARTDIR OUTDIR SCHEME
// STARTDIR is a scratch copy of the sample start directory; SCHEME a colour scheme of its "daten"
// folder (hell.csf). The run creates a half-elf mage from the main menu through every step,
// develops it in the editor, saves and prints it, then opens the template editor and its
// dialogs. Each window becomes OUTDIR/<window>_<scheme>.png, the arrangements of several windows
// OUTDIR/<arrangement>_<scheme>_screen.png (the whole screen), the template editor's pictures
// OUTDIR/templateeditor/<window>_<scheme>.png. The hero is saved as STARTDIR/helden/<name>.he4,
// its sheet STARTDIR/helden/<name>.rtf; the hero's name is the last line of the output.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "base/dialogs.h"
#include "base/random.h"
#include "base/recoverystore.h"
#include "base/runwide.h"
#include "catalog/talent.h"
#include "catalog/zauber.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/editormodel.h"
#include "editor/manwahl.h"
#include "editor/probe.h"
#include "editor/protokoll.h"
#include "editor/sonderf.h"
#include "editor/vnteil.h"
#include "printing/druck.h"
#include "rules/held.h"
#include "rules/journal.h"
#include "shell/details.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/modalseam.h"
#include "shell/mymessage.h"
#include "shell/pickers.h"
#include "templates/bonimat.h"
#include "templates/metaeditor.h"
#include "templates/rwahl.h"
#include "templates/sonderregeln.h"
#include "templates/vnkosten.h"
#include "templates/voreditor.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2.h"
#include "wizard/schritt2a.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"
#include "wizard/zwahl.h"

using namespace ormel;

namespace {

QString gOut;     // the picture folder
QString gScheme;  // the scheme's name without ".csf"
int gFailures = 0;

// Something the run needs is not there: said, and the run ends (a picture of a window in the
// wrong state would be worse than none).
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "ormel-pictures: %s\n", what.c_str());
  std::exit(1);
}

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(const QPixmap& picture, const QString& path) {
  if (picture.isNull() || !picture.save(path)) {
    std::fprintf(stderr, "ormel-pictures: %s konnte nicht geschrieben werden\n", path.toLocal8Bit().constData());
    ++gFailures;
    return;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
}

/// The window alone: OUTDIR/<name>_<scheme>.png.
void Grab(QWidget& window, const QString& name) {
  Settle();
  Save(window.grab(), QString("%1/%2_%3.png").arg(gOut, name, gScheme));
}

/// The whole screen: OUTDIR/<name>_<scheme>_screen.png.
void GrabScreen(const QString& name) {
  // A window shown just now may not be on the X server's screen yet: wait until every visible
  // window is exposed (a window that never is would be missing from the picture, so that ends
  // the run), then let the server draw.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !QTest::qWaitForWindowExposed(w, 10000))
      Fail(w->objectName().toStdString() + " erscheint nicht auf dem Bildschirm");
  }
  for (int i = 0; i < 5; ++i) QTest::qWait(20);
  Settle();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) Fail("kein Bildschirm");
  Save(screen->grabWindow(0), QString("%1/%2_%3_screen.png").arg(gOut, name, gScheme));
}

template <class T>
T* Find(QWidget* parent, const QString& name) {
  T* w = parent->findChild<T*>(name);
  if (!w) Fail("kein Element " + name.toStdString() + " in " + parent->objectName().toStdString());
  return w;
}

void Click(QWidget* window, const QString& name) {
  QWidget* w = Find<QWidget>(window, name);
  if (!w->isVisible()) Fail(name.toStdString() + " ist nicht zu sehen");
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
}

int Number(QWidget* window, const QString& name) { return Find<TZapLabel>(window, name)->text().toInt(); }

/// The first line of `list` that shows `text` (after a mark such as "++ " or "-- ").
QListWidgetItem* Line(QListWidget* list, const QString& text) {
  QString lines;
  for (int i = 0; i < list->count(); ++i) {
    const QString line = list->item(i)->text();
    if (line.startsWith(text) || line.startsWith("++ " + text) || line.startsWith("-- " + text)) return list->item(i);
    lines += "\n  " + line;
  }
  Fail("keine Zeile \"" + text.toStdString() + "\" in " + list->objectName().toStdString() + ":" + lines.toStdString());
}

void ClickLine(QWidget* window, const char* list, const QString& start) {
  auto* l = Find<QListWidget>(window, list);
  QListWidgetItem* item = Line(l, start);
  l->scrollToItem(item);
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
}

// A double click is a press, a release and the double click itself.
void DoubleClickLine(QWidget* window, const char* list, const QString& start) {
  auto* l = Find<QListWidget>(window, list);
  QListWidgetItem* item = Line(l, start);
  l->scrollToItem(item);
  const QPoint at = l->visualItemRect(item).center();
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}

/// The message dialog that comes next is pressed with `button`; its picture is taken first when
/// `picture` is given.
void AnswerMessage(const char* button, const QString& picture = {}) {
  Tmymessage::SetNextAction([button, picture](Tmymessage& m) {
    if (!picture.isEmpty()) Grab(m, picture);
    QTest::mouseClick(Find<TZapButton>(&m, button), Qt::LeftButton, {}, QPoint(5, 5));
  });
}

/// The entry chooser that comes next takes the first line showing `line` with "OK".
void AnswerChooser(const QString& line, const QString& picture = {}) {
  Tdetails::SetNextAction([line, picture](Tdetails& d) {
    auto* list = Find<QListWidget>(&d, "liste");
    QListWidgetItem* item = Line(list, line);
    list->setCurrentItem(item);
    list->scrollToItem(item);
    if (!picture.isEmpty()) Grab(d, picture);
    QTest::mouseClick(Find<TZapButton>(&d, "btnOK"), Qt::LeftButton, {}, QPoint(5, 5));
  });
}

void ClickTree(Tschritt1& step1, const QString& category, const QString& text) {
  auto* tree = Find<QTreeWidget>(&step1, "tree");
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* c = tree->topLevelItem(i);
    if (c->text(0) != category) continue;
    for (int j = 0; j < c->childCount(); ++j) {
      QTreeWidgetItem* item = c->child(j);
      if (item->text(0) != text) continue;
      c->setExpanded(true);
      tree->scrollToItem(item);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
      return;
    }
  }
  Fail(text.toStdString() + " fehlt in Schritt 1");
}

/// The row of a talent or spell window whose name (`tal` or `zau`) starts with `text`.
int RowOf(QWidget* window, const char* column, const QString& text) {
  for (int i = 0; i < kTalentRows; ++i) {
    auto* l = window->findChild<TZapLabel*>(QString("%1%2").arg(column).arg(i));
    if (l && l->isVisible() && l->text().trimmed().startsWith(text)) return i;
  }
  Fail(text.toStdString() + " ist nicht zu sehen");
}

// -------------------------------------------------------------------------------------------------
// The main menu and the colour schemes

void MainMenu(TApplicationWindows& windows) {
  Thauptmenue& menu = *windows.menu;
  Grab(menu, "mainmenu");
  Tfarbschemata::SetNextAction([](Tfarbschemata& d) { Grab(d, "farbschemata"); });
  Click(&menu, "farbschema");
  // The offer of a recovery copy at start, as a killed program leaves one.
  TRecoveryCopy copy;
  copy.title = "Alrik Eisenfaust";
  copy.file = RunWide().StartDir + "helden/Alrik_Eisenfaust.he4";
  copy.time = 1798925400;
  AnswerMessage("btnSpaeter", "wiederherstellen");
  Dialogs().Ask(RecoveryQuestion(copy, RunWide().StartDir), kBtnJa | kBtnNein | kBtnSpaeter, 0);
}

// -------------------------------------------------------------------------------------------------
// Hero creation: a half-elf mage from the cities of the Mittelreich

void Steps1And2a(TApplicationWindows& windows) {
  // A fresh start directory has no template index: the main menu offers to make it.
  AnswerMessage("btnJa", "meldung");
  AnswerMessage("btnOK");
  Click(windows.menu.get(), "heldenerschaffung");
  Tschritt1& step1 = *windows.step1;
  if (!step1.isVisible()) Fail("Schritt 1 wurde nicht gezeigt");
  Click(&step1, "ZapButton4");
  ClickTree(step1, "Elf", "Halbelf (5 GP)");
  Click(&step1, "ZapButton2");
  ClickTree(step1, "Magie", "Magier (28 GP) - z");
  Click(&step1, "ZapButton3");
  ClickTree(step1, "Mensch", "Mittelreichische Städte (0 GP)");
  Grab(step1, "schritt1");
  AnswerChooser("Tulamidya", "auswahl");
  Click(&step1, "ZapButton9");

  Tschritt2a& step2a = *windows.step2a;
  if (!step2a.isVisible()) Fail("Schritt 2a wurde nicht gezeigt");
  // The race's two attribute points: the first one given, so that the values show beside the list.
  ClickLine(&step2a, "wertel", "1");
  DoubleClickLine(&step2a, "einzel", "Charisma");
  Grab(step2a, "schritt2a");
  ClickLine(&step2a, "wertel", "1");
  DoubleClickLine(&step2a, "einzel", "Gewandheit");
  for (const char* line : {"TAW Etikette", "TAW Etikette", "TAW Überreden", "TAW Alchimie +1",
                           "TAW Kusliker Zeichen +3", "Intuition +1", "Begabung für Merkmal: Metamagie", "Feuerfinger",
                           "Feuerfinger", "Feuerfinger", "Feuerfinger", "Blick in die Ferne (Gildenmagisch)"})
    DoubleClickLine(&step2a, "einzel", QString::fromUtf8(line));
  if (step2a.isVisible()) Fail("Schritt 2a hat noch offene Boni");
}

// Step 2: the profession's minimum, an advantage and a disadvantage, a magic special ability;
// then the account brought to 0.
void Step2(TApplicationWindows& windows) {
  Tschritt2& step2 = *windows.step2;
  if (!step2.isVisible()) Fail("Schritt 2 wurde nicht gezeigt");
  Click(&step2, "ZapLabel41");  // "--- Minimum einstellen ---"
  Click(&step2, "ZapButton2");
  DoubleClickLine(&step2, "vliste", "Gutaussehend");
  Click(&step2, "ZapButton6");
  DoubleClickLine(&step2, "vliste", "Neugier");
  Click(&step2, "ZapButton3");
  Click(&step2, "ZapButton10");  // Magie
  DoubleClickLine(&step2, "sliste", "Kraftlinienmagie I");
  // A talent specialisation: the talent chosen, its field typed in the input dialog.
  Click(&step2, "ZapButton11");  // Allgemein
  AnswerChooser("Magiekunde", "auswahl_talent");
  Tmymessage::SetNextAction([](Tmymessage& m) {
    Find<QLineEdit>(&m, "eingabe")->setText("Artefaktmagie");
    Grab(m, "eingabe");
    QTest::mouseClick(Find<TZapButton>(&m, "btnOK"), Qt::LeftButton, {}, QPoint(5, 5));
  });
  DoubleClickLine(&step2, "sliste", "Talentspezialisierung");
  // The account to 0: what is missing from the disadvantage's levels, the rest into attributes.
  if (Number(&step2, "ZapLabel11") < 0) {
    Click(&step2, "ZapButton2");
    ClickLine(&step2, "vnliste", "Neugier");
    while (Number(&step2, "ZapLabel11") < 0 && Find<QWidget>(&step2, "vnplu")->isVisible()) Click(&step2, "vnplu");
  }
  Click(&step2, "ZapButton1");
  for (int a : {kMU, kKL, kIN, kCH, kGE, kKO, kFF, kKK}) {
    const QString plus = QString("gwplu%1").arg(a);
    while (Number(&step2, "ZapLabel11") > 0 && Find<QWidget>(&step2, plus)->isVisible()) Click(&step2, plus);
  }
  if (const int rest = Number(&step2, "ZapLabel11"); rest != 0)
    Fail("das GP-Konto von Schritt 2 steht auf " + std::to_string(rest) + " statt 0");
  const std::pair<const char*, const char*> panels[] = {
      {"ZapButton1", "schritt2_basis"}, {"ZapButton2", "schritt2_vornach"}, {"ZapButton3", "schritt2_sonderf"}};
  for (const auto& [button, picture] : panels) {
    Click(&step2, button);
    // The advantage panel with the raised disadvantage selected, so that its controls show.
    if (std::string(picture) == "schritt2_vornach") ClickLine(&step2, "vnliste", "Neugier");
    if (std::string(picture) == "schritt2_sonderf") ClickLine(&step2, "sfliste", "Kraftlinienmagie I");
    Grab(step2, picture);
  }
  Click(&step2, "ZapButton4");
  if (step2.isVisible()) Fail("Schritt 2 ging nicht weiter");
}

// Steps 3 and 4 with the special abilities and the maneuvers beside them, the spell choice, and
// "Fertigstellen >>".
void Steps3And4(TApplicationWindows& windows) {
  Tschritt3& step3 = *windows.step3;
  Tschritt4& step4 = *windows.step4;
  if (!step3.isVisible()) Fail("Schritt 3 wurde nicht gezeigt");
  Click(&step3, "ZapButton5");  // "Wissen"
  Click(&step3, QString("plu%1").arg(RowOf(&step3, "tal", "Magiekunde")));
  Click(&step4, QString("plu%1").arg(RowOf(&step4, "zau", "Feuerfinger")));
  GrabScreen("wizard");
  Grab(step3, "schritt3");
  Grab(step4, "schritt4");
  Grab(*windows.sonderf, "sonderf_uebersicht");
  Grab(*windows.manwahl, "manwahl");
  // A new spell with its representation.
  Tzwahl::SetNextAction([](Tzwahl& d) {
    auto* list = Find<QListWidget>(&d, "liste");
    auto found = list->findItems("Flammenstoß", Qt::MatchExactly);
    if (found.isEmpty()) Fail("Flammenstoß fehlt in der Zauberwahl");
    list->setCurrentItem(found.first());
    list->scrollToItem(found.first());
    Find<QListWidget>(&d, "rliste")->setCurrentRow(0);
    GrabScreen("zwahl");
    Grab(d, "zwahl");
    QTest::mouseClick(Find<TZapButton>(&d, "ZapButton4"), Qt::LeftButton, {}, QPoint(5, 5));
  });
  Click(&step4, "ZapButton4");
  Click(&step4, QString("plu%1").arg(RowOf(&step4, "zau", "Flammenstoß")));
  // "Fertigstellen >>": the points left lapse.
  AnswerMessage("btnJa", "meldung_fertig");
  Click(&step3, "ZapButton10");
  if (!windows.editor->isVisible()) Fail("Der Editor wurde nicht gezeigt");
}

// -------------------------------------------------------------------------------------------------
// The hero editor, its satellites, saving and printing

std::string Editor(TApplicationWindows& windows) {
  Teditor& editor = *windows.editor;
  theld& hero = *editor.Hero();
  auto* won = Find<QLineEdit>(&editor, "ZapEdit1");
  won->selectAll();
  won->insert("1000");
  QTest::keyClick(won, Qt::Key_Return);
  Click(&editor, QString("gwplu%1").arg(kKL));
  Click(&editor, "grundw");
  Grab(editor, "editor_grundwerte");
  Click(&editor, "persdat");
  Grab(editor, "editor_persdaten");
  Click(&editor, "grundw");
  // Each satellite beside the editor, one at a time.
  const char* const satellites[][2] = {{"talbtn", "schritt3_ap"},
                                       {"zaubtn", "schritt4_ap"},
                                       {"sfbtn", "sonderf"},
                                       {"manbtn", "manwahl_ap"},
                                       {"vnbtn", "vnteil"}};
  QWidget* windowsOf[] = {windows.step3.get(), windows.step4.get(), windows.sonderf.get(), windows.manwahl.get(),
                          windows.vnteil.get()};
  for (int k = 0; k < 5; ++k) {
    Click(&editor, satellites[k][0]);
    if (k == 1) Click(windows.step4.get(), QString("plu%1").arg(RowOf(windows.step4.get(), "zau", "Feuerfinger")));
    if (k == 4) Find<QListWidget>(windows.vnteil.get(), "vnliste")->setCurrentRow(0);
    GrabScreen(QString("editor_%1").arg(satellites[k][1]));
    Grab(*windowsOf[k], satellites[k][1]);
    Click(&editor, satellites[k][0]);
  }

  // "Probe" beside the talents: a talent of the hero at a difficulty of 3, rolled.
  Click(&editor, "talbtn");
  Tprobe& probe = *windows.probe;
  editor.OpenProbe(hero.FindTalent("T_SINN") && hero.FindTalent("T_SINN")->active ? "T_SINN" : "T_KLET");
  if (!probe.isVisible() || !probe.Model().Selected()) Fail("Das Fenster Probe wurde nicht gezeigt");
  for (int i = 0; i < 3; ++i) Click(&probe, "erplu");
  SeedRandom(3);
  Click(&probe, "wuerfeln");
  GrabScreen("editor_probe");
  Grab(probe, "probe");
  probe.close();
  Click(&editor, "talbtn");

  // "Speichern" under the hero's name.
  const std::string name = hero.name;
  pickers::SetNextFileName(QString::fromStdString(RunWide().StartDir + "helden/" + name + ".he4"));
  Click(&editor, "spbtn");
  // "Drucken": the sheet made, not shown. Then "Auch als PDF" with a stand-in for LibreOffice that
  // prints what LibreOffice prints and waits: the dialog while it converts, "Abbrechen", and the
  // notice with LibreOffice's output opened as its detail.
  QTemporaryDir office;
  const QByteArray path = qgetenv("PATH");
  const QString sleeper = QFileInfo::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep";
  {
    QFile standIn(office.filePath("soffice"));
    if (!office.isValid() || !standIn.open(QIODevice::WriteOnly)) Fail("kein Ordner für das LibreOffice-Double");
    standIn.write(QString("#!/bin/sh\n"
                          "echo 'Warning: failed to launch javaldx - java may not function correctly'\n"
                          "for a in \"$@\"; do last=$a; done\n"
                          "echo \"convert $last as a Writer document -> ${last%%.rtf}.pdf using filter : "
                          "writer_pdf_Export\"\n"
                          "exec %1 600\n")
                      .arg(sleeper)
                      .toUtf8());
    standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  qputenv("PATH", office.path().toLocal8Bit() + ":" + path);
  Tdruck::SetNextAction([](Tdruck& d) {
    Grab(d, "druck");
    AnswerMessage("btnNein");
    QTest::mouseClick(Find<TZapButton>(&d, "ZapButton2"), Qt::LeftButton, {}, QPoint(5, 5));
    auto* box = Find<QCheckBox>(&d, "pdf");
    if (!box->isEnabled()) Fail("\"Auch als PDF\" ist nicht wählbar");
    box->setChecked(true);
    auto* watch = new QTimer(&d);
    QObject::connect(watch, &QTimer::timeout, &d, [&d, watch] {
      if (!Find<TZapLabel>(&d, "pdfstatus")->isVisible()) return;
      watch->stop();
      Grab(d, "druck_pdf");
      QTest::mouseClick(Find<TZapButton>(&d, "ZapButton3"), Qt::LeftButton, {}, QPoint(5, 5));  // "Abbrechen"
    });
    watch->start(50);
    Tmymessage::SetNextAction([](Tmymessage& m) {
      QTest::mouseClick(Find<TZapButton>(&m, "btnDetails"), Qt::LeftButton, {}, QPoint(5, 5));
      Grab(m, "meldung_details");
      QTest::mouseClick(Find<TZapButton>(&m, "btnOK"), Qt::LeftButton, {}, QPoint(5, 5));
    });
    AnswerMessage("btnNein");
    QTest::mouseClick(Find<TZapButton>(&d, "ZapButton2"), Qt::LeftButton, {}, QPoint(5, 5));
    box->setChecked(false);
    QTest::mouseClick(Find<TZapButton>(&d, "ZapButton3"), Qt::LeftButton, {}, QPoint(5, 5));
  });
  Click(&editor, "drbtn");
  qputenv("PATH", path);
  // The journal beside the editor after one more point of KL, and the comparison with the file
  // just saved.
  Click(&editor, QString("gwplu%1").arg(kKL));
  Click(&editor, "protbtn");
  GrabScreen("editor_protokoll");
  Grab(*editor.Protokoll(), "protokoll");
  Click(&editor, "protbtn");
  pickers::SetNextFileName(QString::fromStdString(RunWide().StartDir + "helden/" + name + ".he4"));
  Click(&editor, "vglbtn");
  Grab(*editor.Vergleich(), "vergleich");
  editor.Vergleich()->close();
  editor.Model()->SetModified(false);
  editor.close();
  return name;
}

// -------------------------------------------------------------------------------------------------
// The template editor and its dialogs

void TemplateEditor(TApplicationWindows& windows) {
  const QString saved = gOut;
  gOut = saved + "/templateeditor";
  QDir().mkpath(gOut);
  const std::string start = RunWide().StartDir;
  Click(windows.menu.get(), "metaEditor");
  Tmetaeditor* editor = windows.templateEditor.get();
  if (!editor->isVisible()) Fail("Der Vorlagengenerator wurde nicht gezeigt");

  // A profession with every list filled: every panel but the two of the other kinds.
  pickers::SetNextFileName(QString::fromStdString(start + "professionen/Magie/Magier.pr4"));
  Click(editor, "ZapButton2");
  const std::pair<const char*, const char*> professionPanels[] = {
      {"btnModi", "modifikatoren"}, {"btnVN", "vornachteile"}, {"btnSF", "sonderfertigkeiten"},
      {"btnVors", "sonstiges"},     {"btnZauber", "zauber"},   {"btnSonst", "professionsdetails"}};
  for (auto [button, name] : professionPanels) {
    Click(editor, button);
    Grab(*editor, QString("metaeditor_") + name);
  }
  // The bonus editor in its modes, each with its first finished entry loaded for editing.
  const std::tuple<const char*, const char*, const char*> bonusModes[] = {
      {"btnModi", "modiBearbeiten", "bonimat_modifikationen"},
      {"btnVN", "autovnBearbeiten", "bonimat_vornachteile"},
      {"btnVN", "empfohlen", "bonimat_empfohlen"},
      {"btnSF", "autosfBearbeiten", "bonimat_sonderfertigkeiten"},
      {"btnZauber", "hauszauberBearbeiten", "bonimat_zauber"}};
  for (auto [panel, button, picture] : bonusModes) {
    Click(editor, panel);
    const QString name = picture;
    Tbonimat::SetNextAction([name](Tbonimat& d) {
      auto* wahl = Find<QListWidget>(&d, "wahl");
      if (wahl->count() > 0 && wahl->isVisible())
        QTest::mouseClick(wahl->viewport(), Qt::LeftButton, {}, wahl->visualItemRect(wahl->item(0)).center());
      Grab(d, name);
    });
    Click(editor, button);
  }
  // The representation choice, asked when a spell is taken into the house spells.
  Click(editor, "btnZauber");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    Trwahl::SetNextAction([](Trwahl& r) { Grab(r, "rwahl"); });
    DoubleClickLine(&d, "alle", "Flammenstoß");
  });
  Click(editor, "hauszauberBearbeiten");
  // The prerequisites, a special rule and a cost change.
  Click(editor, "btnVors");
  Tvoreditor::SetNextAction([](Tvoreditor& d) {
    Find<QComboBox>(&d, "oliste")->setCurrentIndex(2);  // "von..bis"
    DoubleClickLine(&d, "tliste", "Klettern");
    DoubleClickLine(&d, "wliste", "5");
    Grab(d, "voreditor");
  });
  Click(editor, "voraussetzungen");
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) {
    Find<QComboBox>(&d, "kat")->setCurrentIndex(2);
    Find<QListWidget>(&d, "verf")->setCurrentRow(0);
    Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(9);
    Grab(d, "sonderregeln");
  });
  Click(editor, "sonderregelnNeu");
  Tvnkosten::SetNextAction([](Tvnkosten& d) {
    Find<QListWidget>(&d, "liste")->setCurrentRow(3);
    Grab(d, "vnkosten");
  });
  Click(editor, "vnkostenNeu");

  // A culture: its mother tongues, and the bonus editor in the mode "Muttersprache".
  pickers::SetNextFileName(QString::fromStdString(start + "kulturen/Mensch/Mittelreich_Stadt.ku4"));
  Click(editor, "ZapButton2");
  Click(editor, "btnMuttersp");
  Grab(*editor, "metaeditor_muttersprachen");
  Tbonimat::SetNextAction([](Tbonimat& d) { Grab(d, "bonimat_muttersprache"); });
  Click(editor, "muttersprache");

  // A race: its appearance.
  pickers::SetNextFileName(QString::fromStdString(start + "rassen/Elf/Auelf.ra4"));
  Click(editor, "ZapButton2");
  Click(editor, "btnAussehen");
  Grab(*editor, "metaeditor_aussehen");
  editor->close();
  gOut = saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Aufruf: ormel-pictures STARTVERZEICHNIS BILDORDNER SCHEMA.csf\n");
    return 2;
  }
  QApplication app(argc, argv);
  // Pictures made twice are the same to the byte: no blinking text cursor, the same time on every
  // entry of the journal.
  QApplication::setCursorFlashTime(0);
  SetJournalClockForTests([] { return std::string("2027-01-02 19:30:00"); });
  const std::string start = argv[1];
  gOut = argv[2];
  gScheme = QString(argv[3]).section('.', 0, 0);
  std::ofstream(start + "/ormel4.ini") << "[Schema]\r\nName=" << argv[3] << "\r\n";
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  TGuiDialogs::SetErrorSink([](const std::string& e) { Fail(e); });
  // A dialog the run did not expect would wait for ever: it names itself and ends the run.
  modal::SetUnansweredHandler([](QDialog& d) {
    QString text = d.windowTitle();
    if (auto* m = d.findChild<TZapLabel*>("meldung")) text += ": " + m->text();
    Fail("unerwarteter Dialog " + text.toStdString());
  });

  TApplicationWindows windows;
  const char* args[] = {"ormel"};
  if (!StartUp(1, args, start, windows)) return 1;
  windows.menu->show();
  if (!QTest::qWaitForWindowExposed(windows.menu.get())) Fail("das Hauptmenü erscheint nicht");
  // The same names and appearance in every scheme's pictures.
  SeedRandom(7);
  MainMenu(windows);
  Steps1And2a(windows);
  Step2(windows);
  Steps3And4(windows);
  const std::string name = Editor(windows);
  TemplateEditor(windows);
  ShutDown(windows).Ignore();  // the scratch start directory's configuration is of no further use
  std::printf("%s\n", name.c_str());
  return gFailures == 0 ? 0 : 1;
}
