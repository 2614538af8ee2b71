// Pictures of the template editor for docs/: every panel of the editor and every dialog it opens,
// taken from the real program started on a copy of the sample data.
//   templateeditor_pictures <sample folder> <picture folder> <scheme file, e.g. hell.csf>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/mainmenu.h"
#include "shell/pickers.h"
#include "shell/startup.h"
#include "support/testsupport.h"
#include "templates/bonimat.h"
#include "templates/metaeditor.h"
#include "templates/rwahl.h"
#include "templates/sonderregeln.h"
#include "templates/vnkosten.h"
#include "templates/voreditor.h"

using namespace ormel;

namespace {

QString gOut;
QString gScheme;
int gFailures = 0;

void Save(QWidget& w, const QString& name) {
  QApplication::processEvents();
  const QString path = gOut + "/" + name + "_" + gScheme + ".png";
  if (!w.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
    ++gFailures;
  }
}

template <class T>
T* Find(QWidget* parent, const char* name) {
  T* w = parent->findChild<T*>(name);
  if (!w) {
    std::fprintf(stderr, "no control %s\n", name);
    std::exit(2);
  }
  return w;
}

void Click(QWidget* parent, const char* name) { Find<TZapButton>(parent, name)->Click(); }

void DoubleClickLine(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchExactly);
  if (items.isEmpty()) {
    std::fprintf(stderr, "no line %s in %s\n", text.toUtf8().constData(), list->objectName().toUtf8().constData());
    std::exit(2);
  }
  list->setCurrentItem(items.first());
  list->scrollToItem(items.first());
  const QRect r = list->visualItemRect(items.first());
  // A double click is a press, a release and the double click itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <sample folder> <picture folder> <scheme file>\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const std::string start = argv[1];
  gOut = argv[2];
  gScheme = QString(argv[3]).section('.', 0, 0);
  std::ofstream(start + "/ormel4.ini") << "[Schema]\r\nName=" << argv[3] << "\r\n";

  TApplicationWindows windows;
  const char* args[] = {"ormel"};
  if (!StartUp(1, args, start, windows)) return 1;
  windows.menu->show();
  if (!QTest::qWaitForWindowExposed(windows.menu.get())) return 1;
  QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "metaEditor"), Qt::LeftButton, {}, QPoint(4, 4));
  Tmetaeditor* editor = windows.templateEditor.get();
  if (!QTest::qWaitForWindowExposed(editor)) return 1;

  // A profession with every list filled: every panel but the two of the other kinds.
  pickers::SetNextFileName(QString::fromStdString(start + "/professionen/Magie/Magier.pr4"));
  Click(editor, "ZapButton2");
  const std::pair<const char*, const char*> professionPanels[] = {
      {"btnModi", "modifikatoren"}, {"btnVN", "vornachteile"}, {"btnSF", "sonderfertigkeiten"},
      {"btnVors", "sonstiges"},     {"btnZauber", "zauber"},   {"btnSonst", "professionsdetails"}};
  for (auto [button, name] : professionPanels) {
    Click(editor, button);
    Save(*editor, QString("metaeditor_") + name);
  }
  // The dialogs of the profession: the bonus editor in its modes, the representation choice, the
  // prerequisites, a special rule and a cost change.
  const std::pair<const char*, const char*> bonusModes[] = {{"modiBearbeiten", "bonimat_modifikationen"},
                                                            {"autovnBearbeiten", "bonimat_vornachteile"},
                                                            {"empfohlen", "bonimat_empfohlen"},
                                                            {"autosfBearbeiten", "bonimat_sonderfertigkeiten"},
                                                            {"hauszauberBearbeiten", "bonimat_zauber"}};
  const char* panelOf[] = {"btnModi", "btnVN", "btnVN", "btnSF", "btnZauber"};
  int i = 0;
  for (auto [button, name] : bonusModes) {
    Click(editor, panelOf[i++]);
    const QString picture = name;
    Tbonimat::SetNextAction([picture](Tbonimat& d) {
      // The first finished entry is loaded for editing, so that the element list is filled too.
      auto* wahl = d.findChild<QListWidget*>("wahl");
      if (wahl->count() > 0 && wahl->isVisible()) {
        const QRect r = wahl->visualItemRect(wahl->item(0));
        QTest::mouseClick(wahl->viewport(), Qt::LeftButton, {}, r.center());
      }
      Save(d, picture);
    });
    Click(editor, button);
  }
  Click(editor, "btnZauber");
  Tbonimat::SetNextAction([](Tbonimat& d) {
    Trwahl::SetNextAction([](Trwahl& r) { Save(r, "rwahl"); });
    DoubleClickLine(d.findChild<QListWidget*>("alle"), "Flammenstoß");
  });
  Click(editor, "hauszauberBearbeiten");

  Click(editor, "btnVors");
  Tvoreditor::SetNextAction([](Tvoreditor& d) {
    d.findChild<QComboBox*>("oliste")->setCurrentIndex(2);  // "von..bis"
    DoubleClickLine(d.findChild<QListWidget*>("tliste"), "Klettern");
    DoubleClickLine(d.findChild<QListWidget*>("wliste"), "5");
    Save(d, "voreditor");
  });
  Click(editor, "voraussetzungen");
  Tsonderregeln::SetNextAction([](Tsonderregeln& d) {
    d.findChild<QComboBox*>("kat")->setCurrentIndex(2);
    d.findChild<QListWidget*>("verf")->setCurrentRow(0);
    d.findChild<QComboBox*>("ComboBox2")->setCurrentIndex(9);
    Save(d, "sonderregeln");
  });
  Click(editor, "sonderregelnNeu");
  Tvnkosten::SetNextAction([](Tvnkosten& d) {
    d.findChild<QListWidget*>("liste")->setCurrentRow(3);
    Save(d, "vnkosten");
  });
  Click(editor, "vnkostenNeu");

  // A culture: its mother tongues, and the bonus editor in the mode "Muttersprache".
  pickers::SetNextFileName(QString::fromStdString(start + "/kulturen/Menschen/Mittelreich_Stadt.ku4"));
  Click(editor, "ZapButton2");
  Click(editor, "btnMuttersp");
  Save(*editor, "metaeditor_muttersprachen");
  Tbonimat::SetNextAction([](Tbonimat& d) { Save(d, "bonimat_muttersprache"); });
  Click(editor, "zweitsprache");

  // A race: its appearance.
  pickers::SetNextFileName(QString::fromStdString(start + "/rassen/Elfen/Auelf.ra4"));
  Click(editor, "ZapButton2");
  Click(editor, "btnAussehen");
  Save(*editor, "metaeditor_aussehen");

  editor->close();
  // The configuration of the scratch start directory is of no further use; ShutDown tells a failure.
  ShutDown(windows).Ignore();
  return gFailures == 0 ? 0 : 1;
}
