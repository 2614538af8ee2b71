// Pictures of steps 3 and 4, the spell choice and the purchase windows for the documentation:
// the wizard's arrangement of step 3 with its companions on a hero in creation, and each window
// beside the hero editor, under every colour scheme named on the command line.
//   ormel-talent-pictures STARTDIR OUTDIR HERO SCHEME...
// STARTDIR is a copy of the sample start directory; HERO a hero file of its "helden" folder, taken
// into creation for the wizard's pictures. The pictures are OUTDIR/<window>_<scheme>.png, and
// OUTDIR/<arrangement>_<scheme>_screen.png for the whole 1366 x 768 screen.
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <cstdio>
#include <string>

#include "controls/zapbutton.h"
#include "editor/editor.h"
#include "editor/editormodel.h"
#include "editor/manwahl.h"
#include "editor/sonderf.h"
#include "editor/vnteil.h"
#include "rules/hero.h"
#include "shell/basetypes.h"
#include "shell/guidialogs.h"
#include "shell/mainmenu.h"
#include "shell/mymessagedlg.h"
#include "shell/outfits.h"
#include "shell/startup.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"
#include "wizard/zwahl.h"

using namespace ormel;

namespace {

bool Save(const QPixmap& picture, const QString& path) {
  if (!picture.save(path)) {
    std::fprintf(stderr, "%s konnte nicht geschrieben werden\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool Grab(QWidget& window, const QString& path) {
  Settle();
  return Save(window.grab(), path);
}

bool GrabScreen(const QString& path) {
  Settle();
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && Save(screen->grabWindow(0), path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "Aufruf: ormel-talent-pictures STARTVERZEICHNIS AUSGABE HELD.he4 SCHEMA...\n");
    return 2;
  }
  QApplication app(argc, argv);
  TGuiDialogs::SetErrorSink([](const std::string& e) { std::fprintf(stderr, "%s\n", e.c_str()); });
  TApplicationWindows windows;
  const char* args[] = {"ormel"};
  if (!StartUp(1, args, argv[1], windows)) return 1;
  windows.menu->show();
  Settle();
  windows.menu->hide();
  const QString out = argv[2];
  const std::string heroFile = RunWide().StartDir + "helden/" + argv[3];
  int status = 0;
  for (int i = 4; i < argc; ++i) {
    std::string error;
    const std::string scheme = argv[i];
    if (!LoadScheme(RunWide().StartDir + "daten/" + scheme, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      status = 1;
      continue;
    }
    const QString stem = QString::fromStdString(scheme.substr(0, scheme.rfind('.')));
    auto name = [&](const char* window) { return QString("%1/%2_%3.png").arg(out, window, stem); };

    // The wizard: the hero of the file, taken back into creation.
    TResult<TLoadedHero> loaded = ReadHeroFile(heroFile);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
      return 1;
    }
    Wizard().held = std::move(loaded->hero);
    Wizard().held->generierung = true;
    windows.step3->StartCreation();
    windows.step3->findChild<TZapButton*>("ZapButton5")->Click();  // "Wissen"
    if (!GrabScreen(QString("%1/wizard_%2_screen.png").arg(out, stem))) status = 1;
    if (!Grab(*windows.step3, name("schritt3"))) status = 1;
    if (!Grab(*windows.step4, name("schritt4"))) status = 1;
    if (!Grab(*windows.sonderf, name("sonderf_uebersicht"))) status = 1;
    if (!Grab(*windows.manwahl, name("manwahl"))) status = 1;
    // The spell choice with a spell and its representation selected.
    Tzwahl::SetNextAction([&](Tzwahl& d) {
      auto* list = d.findChild<QListWidget*>("liste");
      list->setCurrentRow(1);
      d.findChild<QListWidget*>("rliste")->setCurrentRow(0);
      if (!GrabScreen(QString("%1/zwahl_%2_screen.png").arg(out, stem))) status = 1;
      if (!Grab(d, name("zwahl"))) status = 1;
    });
    windows.step4->findChild<TZapButton*>("ZapButton4")->Click();
    // "Fertigstellen >>": the points left lapse, and the editor takes the hero.
    Tmymessage::SetNextAnswer(kResYes);
    windows.step3->findChild<TZapButton*>("ZapButton10")->Click();
    Settle();
    Teditor& editor = *windows.editor;
    if (!editor.isVisible()) {
      std::fprintf(stderr, "Der Editor wurde nicht gezeigt.\n");
      return 1;
    }
    // AP mode: each satellite beside the editor.
    const char* const satellites[][2] = {{"talbtn", "schritt3_ap"},
                                         {"zaubtn", "schritt4_ap"},
                                         {"sfbtn", "sonderf"},
                                         {"manbtn", "manwahl_ap"},
                                         {"vnbtn", "vnteil"}};
    QWidget* windowsOf[] = {windows.step3.get(), windows.step4.get(), windows.sonderf.get(), windows.manwahl.get(),
                            windows.vnteil.get()};
    for (int k = 0; k < 5; ++k) {
      editor.findChild<TZapButton*>(satellites[k][0])->Click();
      if (k == 4) windows.vnteil->findChild<QListWidget*>("vnliste")->setCurrentRow(0);
      if (!GrabScreen(QString("%1/editor_%2_%3_screen.png").arg(out, satellites[k][1], stem))) status = 1;
      if (!Grab(*windowsOf[k], name(satellites[k][1]))) status = 1;
      editor.findChild<TZapButton*>(satellites[k][0])->Click();
    }
    editor.Model()->SetModified(false);
    editor.close();
    windows.menu->hide();  // the editor's closing shows the main menu again
    Settle();
  }
  ShutDown(windows);
  return status;
}
