// Pictures of the hero editor for the documentation: both panels of the editor on a sample hero,
// under every colour scheme named on the command line.
//   ormel-editor-pictures STARTDIR OUTDIR HERO SCHEME...
// STARTDIR is a copy of the sample start directory; the pictures are OUTDIR/editor_<panel>_<scheme>.png.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "controls/zapbutton.h"
#include "editor/editor.h"
#include "shell/basetypes.h"
#include "shell/guidialogs.h"
#include "shell/mainmenu.h"
#include "shell/outfits.h"
#include "shell/startup.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "Aufruf: ormel-editor-pictures STARTVERZEICHNIS AUSGABE HELD.he4 SCHEMA...\n");
    return 2;
  }
  QApplication app(argc, argv);
  TGuiDialogs::SetErrorSink([](const std::string& e) { std::fprintf(stderr, "%s\n", e.c_str()); });
  TApplicationWindows windows;
  const char* args[] = {"ormel"};
  if (!StartUp(1, args, argv[1], windows)) return 1;
  windows.menu->show();
  QApplication::processEvents();
  windows.menu->hide();
  Teditor& editor = *windows.editor;
  if (!editor.OpenFile(RunWide().StartDir + "helden/" + argv[3])) return 1;
  int status = 0;
  for (int i = 4; i < argc; ++i) {
    const std::string scheme = argv[i];
    if (TStatus loaded = LoadScheme(RunWide().StartDir + "daten/" + scheme); !loaded) {
      std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
      status = 1;
      continue;
    }
    const QString stem = QString::fromStdString(scheme.substr(0, scheme.rfind('.')));
    editor.findChild<TZapButton*>("grundw")->Click();
    if (!Grab(editor, QString("%1/editor_grundwerte_%2.png").arg(argv[2], stem))) status = 1;
    editor.findChild<TZapButton*>("persdat")->Click();
    if (!Grab(editor, QString("%1/editor_persdaten_%2.png").arg(argv[2], stem))) status = 1;
  }
  editor.Model()->SetModified(false);
  editor.close();
  // The configuration of the scratch start directory is of no further use; ShutDown tells a failure.
  ShutDown(windows).Ignore();
  return status;
}
