#include "app/startup.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <iostream>

#include "base/dialogs.h"
#include "base/inifile.h"
#include "base/paths.h"
#include "base/recoverystore.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "controls/hover.h"
#include "editor/editor.h"
#include "editor/manwahl.h"
#include "editor/probe.h"
#include "editor/sonderf.h"
#include "editor/vnteil.h"
#include "printing/druck.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/outfits.h"
#include "templates/bonimat.h"
#include "templates/metaeditor.h"
#include "templates/rwahl.h"
#include "templates/sonderregeln.h"
#include "templates/vnkosten.h"
#include "templates/voreditor.h"
#include "wizard/creationsession.h"
#include "wizard/rkpindex.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2.h"
#include "wizard/schritt2a.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"
#include "wizard/zwahl.h"

namespace ormel {
namespace {
const char* const kConfigurationUnreadable = "Die Einstellungen konnten nicht gelesen werden. ";
}  // namespace

TApplicationWindows::TApplicationWindows() = default;

TApplicationWindows::~TApplicationWindows() {
  vnteil.reset();
  manwahl.reset();
  sonderf.reset();
  zwahl.reset();
  step4.reset();
  step3.reset();
  templateEditor.reset();
  bonusEditor.reset();
  reprChoice.reset();
  specialRulesEditor.reset();
  costChangeEditor.reset();
  prerequisiteEditor.reset();
  print.reset();
  editor.reset();
  step2.reset();
  step2a.reset();
  step1.reset();
  schemeEditor.reset();
  menu.reset();
  session.reset();
  if (dialogs && &InstalledDialogs() == dialogs.get()) SetDialogs(nullptr);
  dialogs.reset();
}

// Creates steps 3 and 4, the spell choice and the purchase windows and connects them with each
// other and with the editor.
void ConnectTalentWindows(TApplicationWindows& w);
// The creation session shows each step it enters in that step's window.
void ShowCreationSteps(TApplicationWindows& w);

bool StartMainMenu(int argc, const char* const* argv, const std::string& workingDir, TApplicationWindows& w) {
  // 1. The start directory is the working directory, not the program's folder.
  RunWide().StartDir = MakeStartDir(workingDir);
  // 2. The five settings of ormel4.ini (defaults for whatever is missing).
  TStatus configuration = LoadConfiguration();

  // The windows answer the core's questions from here on, so that every report of the start
  // (configuration, scheme, catalog) appears in file order.
  w.dialogs = std::make_unique<TGuiDialogs>();
  SetDialogs(w.dialogs.get());
  // A configuration that is there but cannot be read: the run goes on with the defaults.
  if (!configuration) w.dialogs->Ask(configuration.Prefixed(kConfigurationUnreadable).Reason(), kBtnOK, 0);

  // 3. The active colour scheme, when its file exists. A scheme that cannot be read completely is
  // reported; the program starts all the same with what was read.
  const std::string schemePath = DataPath("daten\\" + RunWide().SchemeName);
  if (FileExists(schemePath)) {
    if (TStatus loaded = LoadScheme(schemePath); !loaded) w.dialogs->Error(loaded.Reason());
  }

  // 4. The shared list helper of the entry chooser lives with the dialogs (SharedList()).

  // 5. The catalog; nothing works without it. Here the run's test mode is decided, and the wizard
  // starts with no template chosen and the starting GP budget.
  RunWide().TestMode = IsTestModeArgument(argc, argv);
  StartWizardForRun(Wizard(), RunWide());
  if (TStatus loaded = LoadCatalog(Catalog(), Dialogs()); !loaded) {
    w.dialogs->Error(loaded.Reason());
    return false;
  }

  // 6. The main menu first; creating it seeds the random generator (7).
  w.menu = std::make_unique<Thauptmenue>();
  return true;
}

bool StartUp(int argc, const char* const* argv, const std::string& workingDir, TApplicationWindows& w) {
  if (!StartMainMenu(argc, argv, workingDir, w)) return false;
  BuildOtherWindows(w);
  return true;
}

void BuildOtherWindows(TApplicationWindows& w) {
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
  // Hero creation: one session that the windows of its steps show.
  w.session = std::make_unique<TCreationSession>(Catalog(), Tables(), Wizard(), RunWide(), Dialogs());
  w.step1 = std::make_unique<Tschritt1>(*w.session);
  w.dialogs->Chooser();  // "Auswahl"
  w.step2a = std::make_unique<Tschritt2a>(*w.session);
  w.step2 = std::make_unique<Tschritt2>(*w.session);
  w.dialogs->Message();  // message dialog
  w.schemeEditor = std::make_unique<Tfarbschemata>();
  w.menu->SetSchemeEditor(w.schemeEditor.get());
  // The hero editor (it loads its name generator) and the sheet dialog it opens.
  w.editor = std::make_unique<Teditor>(Catalog(), Tables());
  w.print = std::make_unique<Tdruck>();
  w.editor->SetPrintDialog(w.print.get());
  Teditor* editor = w.editor.get();
  Thauptmenue* menu = w.menu.get();
  w.menu->OpenHero = [editor](const std::string& path) { return editor->OpenFile(path); };
  QObject::connect(editor, &Teditor::closed, menu, &Thauptmenue::ShowAgain);
  // "Index neu erzeugen" asks first; "Heldenerschaffung" has asked already.
  w.menu->RebuildIndex = [] { RunIndexBuilder(Dialogs(), true); };
  w.menu->BuildIndex = [] { RunIndexBuilder(Dialogs(), false); };
  // "Heldenerschaffung" begins a creation in step 1; the steps follow through the session.
  Tschritt1* step1 = w.step1.get();
  menu->ShowStep1 = [step1] { return step1->Start(); };
  ConnectTalentWindows(w);
  ShowCreationSteps(w);
  // The menu's first showing gave the scheme to the windows there were then; the ones made after
  // it get it now.
  if (w.menu->isVisible()) ApplySchemeToAll();
}

void ShowCreationSteps(TApplicationWindows& w) {
  Thauptmenue* menu = w.menu.get();
  Tschritt1* step1 = w.step1.get();
  Tschritt2a* step2a = w.step2a.get();
  Tschritt2* step2 = w.step2.get();
  Tschritt3* step3 = w.step3.get();
  // A step that hands on is hidden rather than closed: for a moment no window is visible, and
  // closing the last visible window would end the program.
  w.session->OnStep = [menu, step1, step2a, step2, step3](TCreationStep step) {
    switch (step) {
      case TCreationStep::Step1:  // step 1's window begins the creation and shows itself
        break;
      case TCreationStep::Step2a:
        step1->hide();
        step2a->Start();
        break;
      case TCreationStep::Step2:  // step 2a has closed
        step2->Start();
        break;
      case TCreationStep::Talents:
        step2->Leave();
        step3->ShowCreation();
        break;
      case TCreationStep::Finished:  // step 3 hands the hero to the editor
        break;
      case TCreationStep::None:  // abandoned: nothing of it stays
        menu->ShowAgain();
        break;
    }
  };
}

void ConnectTalentWindows(TApplicationWindows& w) {
  w.step3 = std::make_unique<Tschritt3>(Catalog(), Wizard(), *w.session);
  w.step4 = std::make_unique<Tschritt4>(w.step3->Model().Spending());
  // The talent steps of the creation run on these windows' models, which serve the editor too.
  w.session->UseTalentModels(w.step3->Model(), w.step4->Model());
  w.zwahl = std::make_unique<Tzwahl>(Catalog(), Tables());
  w.sonderf = std::make_unique<Tsonderf>(Catalog());
  w.manwahl = std::make_unique<Tmanwahl>(Catalog());
  w.vnteil = std::make_unique<Tvnteil>(Catalog());
  w.probe = std::make_unique<Tprobe>();
  w.editor->SetProbeWindow(w.probe.get());
  Teditor* editor = w.editor.get();
  Tschritt3* step3 = w.step3.get();
  Tschritt4* step4 = w.step4.get();
  Tsonderf* sonderf = w.sonderf.get();
  Tmanwahl* manwahl = w.manwahl.get();
  Tvnteil* vnteil = w.vnteil.get();
  // In the wizard: step 3 with its companions.
  step3->SetCompanions(step4, sonderf, manwahl);
  step3->SetEditor(editor);
  step4->SetCompanions(step3, manwahl, w.zwahl.get());
  step4->SetEditor(editor);
  sonderf->SetEditor(editor);
  sonderf->SetStep3(step3);
  manwahl->SetEditor(editor);
  manwahl->SetStep3(step3);
  vnteil->SetEditor(editor);
  // After creation: satellites of the editor, on the editor's hero.
  editor->SetSatellite(TSatelliteKind::Talente, {step3, [step3] { step3->Refresh(); }, [step3] { step3->ShowAP(); }});
  editor->SetSatellite(TSatelliteKind::Zauber, {step4, [step4] { step4->Refresh(); }, [step4] { step4->ShowAP(); }});
  editor->SetSatellite(TSatelliteKind::Sonderfert, {sonderf,
                                                    [sonderf, editor] {
                                                      sonderf->SetHero(editor->Hero());
                                                      sonderf->Refresh();
                                                    },
                                                    [sonderf, editor] {
                                                      sonderf->SetHero(editor->Hero());
                                                      sonderf->SetPurchaseMode(true);
                                                    }});
  editor->SetSatellite(TSatelliteKind::Manoever, {manwahl,
                                                  [manwahl, editor] {
                                                    manwahl->SetHero(editor->Hero());
                                                    manwahl->Refresh();
                                                  },
                                                  [manwahl, editor] { manwahl->SetHero(editor->Hero()); }});
  editor->SetSatellite(TSatelliteKind::VorNachteile, {vnteil,
                                                      [vnteil, editor] {
                                                        vnteil->SetHero(editor->Hero());
                                                        vnteil->Refresh();
                                                      },
                                                      [vnteil, editor] {
                                                        vnteil->SetHero(editor->Hero());
                                                        vnteil->Shown();
                                                      }});
}

TStatus ShutDown(TApplicationWindows&) {
  ReleaseCatalog(Catalog());
  TStatus saved = SaveConfiguration();
  if (!saved) Dialogs().Ask("Die Einstellungen konnten nicht gespeichert werden. " + saved.Reason(), kBtnOK, 0);
  return saved;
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

namespace {

// Runs its work once the window it watches has been painted for the first time (or hidden
// before that), then goes.
class TAfterFirstPainting : public QObject {
 public:
  TAfterFirstPainting(QObject* parent, std::function<void()> work) : QObject(parent), work_(std::move(work)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && (event->type() == QEvent::Paint || event->type() == QEvent::Hide)) {
      done_ = true;
      watched->removeEventFilter(this);
      // After the painting has reached the screen.
      QTimer::singleShot(0, this, [this] {
        work_();
        deleteLater();
      });
    }
    return false;
  }

 private:
  std::function<void()> work_;
  bool done_ = false;
};

}  // namespace

void AfterFirstPainting(QWidget& first, std::function<void()> work) {
  first.installEventFilter(new TAfterFirstPainting(&first, std::move(work)));
}

void SetWindowIconAfterFirstPainting(QWidget& first) {
  AfterFirstPainting(first, [] { QApplication::setWindowIcon(QIcon::fromTheme("ormel")); });
}

bool InstallGermanQtTexts(QCoreApplication& app) {
  auto* texts = new QTranslator(&app);
  if (!texts->load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return false;
  }
  return app.installTranslator(texts);
}

void OfferRecovery(TApplicationWindows& w) {
  TRecoveryStore* store = Recovery();
  if (!store || !w.menu) return;
  Teditor* editor = w.editor.get();
  Tmetaeditor* templateEditor = w.templateEditor.get();
  Thauptmenue* menu = w.menu.get();
  OfferRecoveryCopies(*store, Dialogs(), RunWide().StartDir, [=](const TRecoveryCopy& copy) -> TStatus {
    switch (copy.kind) {
      case TRecoveryKind::Hero:
      case TRecoveryKind::Creation: {
        // A creation comes back as its hero in the editor, unfinished (the question says so).
        TStatus opened = editor->OpenRecovered(copy);
        if (opened) menu->hide();
        return opened;
      }
      case TRecoveryKind::Template: {
        TStatus opened = templateEditor->OpenRecovered(copy);
        if (opened) menu->hide();
        return opened;
      }
    }
    return TStatus::Fail("Diese Art von Wiederherstellungskopie kann Ormel nicht öffnen.");
  });
}

int RunApplication(int argc, char** argv, const TResult<std::string>& startDir,
                   const std::function<void(TApplicationWindows&)>& shown) {
  QApplication app(argc, argv);
  app.setApplicationName("Ormel");
  // The installed desktop entry and icon (ormel.desktop, hicolor "ormel").
  app.setDesktopFileName("ormel");
  InstallGermanQtTexts(app);
  if (!startDir) {
    // Said on the terminal too: a start from the desktop menu shows only the box.
    std::cerr << "ormel: " << startDir.Reason() << "\n";
    TGuiDialogs dialogs;
    dialogs.Error(startDir.Reason());
    return 1;
  }
  // This program's recovery copies; the store outlives every window that keeps one.
  TRecoveryStore recovery(DefaultRecoveryFolder(), ThisInstance());
  SetRecovery(&recovery);
  struct TRecoveryOff {
    ~TRecoveryOff() { SetRecovery(nullptr); }
  } recoveryOff;
  TApplicationWindows windows;
  if (!StartMainMenu(argc, argv, startDir.Value(), windows)) return 1;
  QObject::connect(windows.menu.get(), &Thauptmenue::closed, &app, &QApplication::quit);
  QuitOnTerminationSignals(app);
  // 8. Show the main menu and run. The other windows are built as soon as the menu is on screen,
  // before anything the user does is taken; then comes the offer of what a crashed or killed
  // program left.
  SetWindowIconAfterFirstPainting(*windows.menu);
  AfterFirstPainting(*windows.menu, [&windows, &shown] {
    BuildOtherWindows(windows);
    OfferRecovery(windows);
    if (shown) shown(windows);
  });
  windows.menu->show();
  int status = app.exec();
  // A configuration that could not be written has been told to the user; the run ends all the same.
  ShutDown(windows).Ignore();
  return status;
}

}  // namespace ormel
