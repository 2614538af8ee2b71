// Whole-process probes for scripts/perf.sh, on whatever platform QT_QPA_PLATFORM names (Xvfb there):
//   ormel-probe start DIR      the program's start in DIR up to the first painting of the main menu
//   ormel-probe empty          the same for an empty Qt Widgets window (the reference)
//   ormel-probe plus DIR N     N clicks on the editor's "+" of KK, each until the window is repainted;
//                              prints the median time of one click in microseconds
//   ormel-probe button N       the same for a plain QPushButton (the reference)
// "start" and "empty" end the process as soon as the first painting has reached the screen, without
// tearing anything down, so that both measure the same span.
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "base/dialogs.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "shell/hauptmenue.h"

namespace {

// Ends the process once the widget's first painting is done (a zero timer runs after it).
class TExitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    return false;
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Times `clicks` runs of `click` up to the end of the repainting it causes (what changed is
// painted and sent to the screen), after a few unmeasured ones.
template <class Click>
double ClickMedian(int clicks, Click click) {
  std::vector<double> times;
  for (int i = -20; i < clicks; ++i) {
    QElapsedTimer timer;
    timer.start();
    click();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    if (i >= 0) times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "start" && argc > 2) {
    // As the program's RunApplication, in the start directory DIR.
    QApplication app(argc, argv);
    app.setApplicationName("Ormel");
    app.setDesktopFileName("ormel");
    ormel::InstallGermanQtTexts(app);
    auto* windows = new ormel::TApplicationWindows;  // kept: the process ends without tearing down
    if (!ormel::StartMainMenu(1, argv, argv[2], *windows)) return 1;
    // The other windows follow the first painting, as in the program.
    ormel::AfterFirstPainting(*windows->menu, [windows] { ormel::BuildOtherWindows(*windows); });
    TExitAfterPaint exitAfterPaint;
    // The icon comes after the painting, as in the program (the probe ends before it).
    ormel::SetWindowIconAfterFirstPainting(*windows->menu);
    windows->menu->installEventFilter(&exitAfterPaint);
    windows->menu->show();
    return app.exec();
  }
  if (mode == "empty") {
    QApplication app(argc, argv);
    QWidget window;
    TExitAfterPaint exitAfterPaint;
    window.installEventFilter(&exitAfterPaint);
    window.show();
    return app.exec();
  }
  if (mode == "plus" && argc > 3) {
    QApplication app(argc, argv);
    ormel::RunWide().StartDir = std::string(argv[2]) + "/";
    ormel::TSilentDialogs quiet;
    if (ormel::TStatus loaded = ormel::LoadCatalog(ormel::Catalog(), quiet); !loaded) {
      std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
      return 1;
    }
    auto* editor = new ormel::Teditor(ormel::Catalog(), ormel::Tables());
    if (!editor->OpenFile(std::string(argv[2]) + "/helden/Rhenaya_von_Punin.he4")) return 1;
    editor->show();
    QApplication::processEvents();
    auto* plus = editor->findChild<ormel::TZapLabel*>("gwplu7");
    if (!plus) return 1;
    int click = 0;
    const double us = ClickMedian(std::atoi(argv[3]), [&] {
      ormel::theld& hero = *editor->Hero();
      // Enough AP and room below the maximum for every click; the value shown changes every time
      // (KK to 11, then to 12, ...), so that every click is repainted.
      hero.apKonto = 1000000;
      hero.werte[ormel::kKK].base = 10 + click++ % 2;
      emit plus->clicked();
    });
    std::printf("%.2f\n", us);
    std::fflush(nullptr);
    std::_Exit(0);
  }
  if (mode == "button" && argc > 2) {
    QApplication app(argc, argv);
    QWidget window;
    auto* button = new QPushButton("+", &window);
    int count = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { button->setText(QString::number(++count)); });
    window.show();
    QApplication::processEvents();
    const double us = ClickMedian(std::atoi(argv[2]), [&] { button->click(); });
    std::printf("%.2f\n", us);
    std::fflush(nullptr);
    std::_Exit(0);
  }
  std::fprintf(stderr, "Aufruf: ormel-probe start DIR | empty | plus DIR N | button N\n");
  return 2;
}
