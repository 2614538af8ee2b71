// Pictures of the main menu, step 1 with a choice made and the message dialog for the
// documentation, taken as the windows show them; docs/hidpi_pictures.sh runs it at a scale
// factor of 2.
//   ormel-hidpi-pictures STARTDIR OUTDIR PREFIX
// STARTDIR is a copy of the sample start directory with its template index; the pictures are
// OUTDIR/PREFIX_hauptmenue.png, OUTDIR/PREFIX_schritt1.png and OUTDIR/PREFIX_meldung.png.
#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <string>

#include "controls/zapbutton.h"
#include "shell/basetypes.h"
#include "shell/dialogs.h"
#include "shell/guidialogs.h"
#include "shell/mainmenu.h"
#include "shell/mymessagedlg.h"
#include "shell/startup.h"
#include "wizard/schritt1.h"

using namespace ormel;

namespace {

bool Grab(QWidget& window, const QString& path) {
  QApplication::processEvents();
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "%s konnte nicht geschrieben werden\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

// A click on the tree line with this text, as the mouse gives it.
bool ClickLine(QTreeWidget& tree, const QString& text) {
  const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) {
    std::fprintf(stderr, "%s fehlt im Baum\n", text.toLocal8Bit().constData());
    return false;
  }
  tree.setCurrentItem(found.first());
  emit tree.itemClicked(found.first(), 0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Aufruf: ormel-hidpi-pictures STARTVERZEICHNIS AUSGABE PRÄFIX\n");
    return 2;
  }
  QApplication app(argc, argv);
  TGuiDialogs::SetErrorSink([](const std::string& e) { std::fprintf(stderr, "%s\n", e.c_str()); });
  TApplicationWindows windows;
  const char* args[] = {"ormel"};
  if (!StartUp(1, args, argv[1], windows)) return 1;
  const QString out = QString("%1/%2_").arg(argv[2], argv[3]);
  int status = 0;
  windows.menu->show();
  if (!Grab(*windows.menu, out + "hauptmenue.png")) status = 1;

  Tmymessage::SetNextAction([&](Tmymessage& m) {
    if (!Grab(m, out + "meldung.png")) status = 1;
  });
  Dialogs().Ask("Werte wurden verändert! Jetzt Speichern?", kJaNeinAbbruch, 0);

  windows.menu->hide();
  Tschritt1& step1 = *windows.step1;
  if (!step1.Start()) return 1;
  auto* tree = step1.findChild<QTreeWidget*>("tree");
  const std::pair<const char*, const char*> choices[] = {
      {"ZapButton4", "Halbelf (5 GP)"}, {"ZapButton3", "Horasreich (2 GP)"}, {"ZapButton2", "Söldner (6 GP) - e"}};
  for (const auto& [button, line] : choices) {
    step1.findChild<TZapButton*>(button)->Click();
    if (!ClickLine(*tree, QString::fromUtf8(line))) status = 1;
  }
  if (!Grab(step1, out + "schritt1.png")) status = 1;
  step1.hide();
  // The configuration of the scratch start directory is of no further use; ShutDown tells a failure.
  ShutDown(windows).Ignore();
  return status;
}
