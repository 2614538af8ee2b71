#include "shell/startup.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <iostream>

#include "catalog/catalogload.h"
#include "catalog/paths.h"
#include "catalog/tables.h"
#include "editor/editor.h"
#include "printing/druck.h"
#include "shell/basetypes.h"
#include "shell/dialogs.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/inifile.h"
#include "shell/mainmenu.h"
#include "shell/outfits.h"
#include "templates/bonimat.h"
#include "templates/metaeditor.h"
#include "templates/rwahl.h"
#include "templates/sonderregeln.h"
#include "templates/vnkosten.h"
#include "templates/voreditor.h"
#include "wizard/rkpindex.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2a.h"
#include "wizard/wizardstate.h"

namespace ormel {

TApplicationWindows::TApplicationWindows() = default;

TApplicationWindows::~TApplicationWindows() {
  templateEditor.reset();
  bonusEditor.reset();
  reprChoice.reset();
  specialRulesEditor.reset();
  costChangeEditor.reset();
  prerequisiteEditor.reset();
  print.reset();
  editor.reset();
  step2a.reset();
  step1.reset();
  schemeEditor.reset();
  menu.reset();
  if (dialogs && &Dialogs() == dialogs.get()) SetDialogs(nullptr);
  dialogs.reset();
}

bool StartUp(int argc, const char* const* argv, const std::string& workingDir, TApplicationWindows& w) {
  // 1. The start directory is the working directory, not the program's folder.
  RunWide().StartDir = MakeStartDir(workingDir);
  // 2. The five settings of ormel4.ini (defaults for whatever is missing).
  LoadConfiguration();

  // The windows answer the core's questions from here on, so that every report of the start
  // (scheme, catalog) appears in file order.
  w.dialogs = std::make_unique<TGuiDialogs>();
  SetDialogs(w.dialogs.get());

  // 3. The active colour scheme, when its file exists. A scheme that cannot be read completely is
  // reported; the program starts all the same with what was read.
  const std::string schemePath = DataPath("daten\\" + RunWide().SchemeName);
  if (FileExists(schemePath)) {
    std::string error;
    if (!LoadScheme(schemePath, error)) w.dialogs->Error(error);
  }

  // 4. The shared list helper of the entry chooser lives with the dialogs (SharedList()).

  // 5. The catalog; nothing works without it.
  std::string fatal;
  if (!LoadCatalog(argc, argv, fatal)) {
    w.dialogs->Error(fatal.empty() ? std::string("Der Katalog konnte nicht geladen werden.") : fatal);
    return false;
  }

  // 6. Every window, the main menu first; creating it seeds the random generator (7).
  w.menu = std::make_unique<Thauptmenue>();
  // The template editor's dialogs exist before it; it is shown by "Meta-Editor".
  w.reprChoice = std::make_unique<Trwahl>(Tables());
  w.bonusEditor = std::make_unique<Tbonimat>(Catalog(), Tables(), w.reprChoice.get());
  w.specialRulesEditor = std::make_unique<Tsonderregeln>(Catalog());
  w.costChangeEditor = std::make_unique<Tvnkosten>(Catalog());
  w.prerequisiteEditor = std::make_unique<Tvoreditor>(Catalog());
  w.templateEditor = std::make_unique<Tmetaeditor>(Catalog(), Tables(), RunWide().StartDir,
                                                   TMetaDialogs{w.bonusEditor.get(), w.prerequisiteEditor.get(),
                                                                w.specialRulesEditor.get(), w.costChangeEditor.get()});
  Tmetaeditor* templateEditor = w.templateEditor.get();
  w.menu->ShowTemplateEditor = [templateEditor] { templateEditor->show(); };
  w.templateEditor->OnClosed = [m = w.menu.get()] { m->ShowAgain(); };
  w.step1 = std::make_unique<Tschritt1>(Wizard(), RunWide());
  w.dialogs->Chooser();  // "Auswahl"
  w.step2a = std::make_unique<Tschritt2a>(Catalog(), Wizard(), RunWide());
  w.dialogs->Message();  // message dialog
  w.schemeEditor = std::make_unique<Tfarbschemata>();
  w.menu->SetSchemeEditor(w.schemeEditor.get());
  // The hero editor (it loads its name generator) and the sheet dialog it opens.
  w.editor = std::make_unique<Teditor>();
  w.print = std::make_unique<Tdruck>();
  w.editor->SetPrintDialog(w.print.get());
  Teditor* editor = w.editor.get();
  Thauptmenue* menu = w.menu.get();
  w.menu->OpenHero = [editor](const std::string& path) { return editor->OpenFile(path); };
  QObject::connect(editor, &Teditor::closed, menu, &Thauptmenue::ShowAgain);
  // "Index neu erzeugen" asks first; "Heldenerschaffung" has asked already.
  w.menu->RebuildIndex = [] { RunIndexBuilder(true); };
  w.menu->BuildIndex = [] { RunIndexBuilder(false); };
  // Hero creation: the main menu, step 1, step 2a and back.
  Tschritt1* step1 = w.step1.get();
  Tschritt2a* step2a = w.step2a.get();
  menu->ShowStep1 = [step1] { return step1->Start(); };
  step1->ShowMainMenu = [menu] { menu->ShowAgain(); };
  step1->ShowStep2a = [step2a] { step2a->Start(); };
  step2a->ShowMainMenu = [menu] { menu->ShowAgain(); };
  step2a->ShowStep2 = [menu] { HandOverWithoutStep2(*menu); };
  return true;
}

void HandOverWithoutStep2(Thauptmenue& menu) {
  Dialogs().Ask(
      "Die automatischen Boni sind verteilt. Die weiteren Schritte der Heldenerschaffung (Grundwerte, Vor- und "
      "Nachteile, Talente) gibt es in dieser Version noch nicht; der Held wird daher nicht weitergeführt.",
      kBtnOK, 0);
  Wizard().Clear();
  menu.ShowAgain();
}

bool ShutDown(TApplicationWindows&, std::string* error) {
  ReleaseCatalog();
  std::string reason;
  if (SaveConfiguration(&reason)) return true;
  Dialogs().Ask("Die Einstellungen konnten nicht gespeichert werden. " + reason, kBtnOK, 0);
  if (error) *error = reason;
  return false;
}

namespace {

// A termination signal (logging out, Ctrl+C in the terminal) ends the run like "Beenden", so that
// the configuration is still written. The handler only writes a byte; the event loop does the rest.
int gSignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(gSignalPipe[0], &byte, 1);
}

void QuitOnTerminationSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
    char byte;
    [[maybe_unused]] ssize_t n = ::read(gSignalPipe[1], &byte, 1);
    notifier->setEnabled(false);
    QApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

}  // namespace

bool InstallGermanQtTexts(QCoreApplication& app) {
  auto* texts = new QTranslator(&app);
  if (!texts->load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return false;
  }
  return app.installTranslator(texts);
}

int RunApplication(int argc, char** argv, const TResult<std::string>& startDir) {
  QApplication app(argc, argv);
  app.setApplicationName("Ormel");
  // The installed desktop entry and icon (ormel.desktop, hicolor "ormel").
  app.setDesktopFileName("ormel");
  app.setWindowIcon(QIcon::fromTheme("ormel"));
  InstallGermanQtTexts(app);
  if (!startDir) {
    // Said on the terminal too: a start from the desktop menu shows only the box.
    std::cerr << "ormel: " << startDir.Reason() << "\n";
    TGuiDialogs dialogs;
    dialogs.Error(startDir.Reason());
    return 1;
  }
  TApplicationWindows windows;
  if (!StartUp(argc, argv, startDir.Value(), windows)) return 1;
  QObject::connect(windows.menu.get(), &Thauptmenue::closed, &app, &QApplication::quit);
  QuitOnTerminationSignals(app);
  // 8. Show the main menu (on its first showing it applies the scheme to every window) and run.
  windows.menu->show();
  int status = app.exec();
  ShutDown(windows);
  return status;
}

}  // namespace ormel
