#pragma once
// The run of the program from start-up to the end, in the shell's order.
#include <functional>
#include <memory>
#include <string>

#include "base/status.h"

class QCoreApplication;
class QWidget;

namespace ormel {

class TGuiDialogs;
class Tdruck;
class Teditor;
class Tfarbschemata;
class Thauptmenue;
class Tmetaeditor;
class Tbonimat;
class Tsonderregeln;
class Tvnkosten;
class Tvoreditor;
class Trwahl;
class Tschritt1;
class Tschritt2a;
class Tschritt2;
class Tschritt3;
class Tschritt4;
class Tzwahl;
class Tsonderf;
class Tmanwahl;
class Tvnteil;
class Tprobe;
class TCreationSession;

/// Every window of the application, created once at start and kept for the whole run.
struct TApplicationWindows {
  std::unique_ptr<TGuiDialogs> dialogs;  ///< message dialog, entry chooser, error box
  std::unique_ptr<Thauptmenue> menu;     ///< the main window
  /// The hero creation that steps 1 to 4 show, from "Heldenerschaffung" to the editor.
  std::unique_ptr<TCreationSession> session;
  std::unique_ptr<Tfarbschemata> schemeEditor;
  std::unique_ptr<Tmetaeditor> templateEditor;  ///< "QRX 4-Vorlagengenerator" and its dialogs:
  std::unique_ptr<Tbonimat> bonusEditor;
  std::unique_ptr<Tsonderregeln> specialRulesEditor;
  std::unique_ptr<Tvnkosten> costChangeEditor;
  std::unique_ptr<Tvoreditor> prerequisiteEditor;
  std::unique_ptr<Trwahl> reprChoice;
  std::unique_ptr<Tschritt1> step1;    ///< "Wahl der Rasse, Kultur und Profession"
  std::unique_ptr<Tschritt2a> step2a;  ///< "Automatische Boni verteilen"
  std::unique_ptr<Tschritt2> step2;    ///< "Grundwerte, Vor-/Nachteile und Sonderfertigkeiten"
  std::unique_ptr<Teditor> editor;     ///< the hero editor "Editor"
  std::unique_ptr<Tdruck> print;       ///< "Drucken", shown by the editor
  /// Steps 3 and 4 with the spell choice, and the purchase windows; in the wizard beside step 3,
  /// afterwards satellites of the editor.
  std::unique_ptr<Tschritt3> step3;   ///< "Talente, Gaben und Ritualkenntnisse"
  std::unique_ptr<Tschritt4> step4;   ///< "Zauber"
  std::unique_ptr<Tzwahl> zwahl;      ///< "Zauberwahl"
  std::unique_ptr<Tsonderf> sonderf;  ///< "Sonderfertigkeiten"
  std::unique_ptr<Tmanwahl> manwahl;  ///< "Waffenlose Manöver"
  std::unique_ptr<Tvnteil> vnteil;    ///< "Vor-/Nachteile"
  std::unique_ptr<Tprobe> probe;      ///< "Probe", beside the editor
  TApplicationWindows();
  ~TApplicationWindows();
};

/// Start-up up to showing the main menu: StartDir from `workingDir`, the configuration, the
/// colour scheme, the catalog and the windows. Returns false, after reporting the reason, when
/// the catalog cannot be loaded.
bool StartUp(int argc, const char* const* argv, const std::string& workingDir, TApplicationWindows& windows);
/// The first part of StartUp: everything up to the main menu, which is the only window yet.
bool StartMainMenu(int argc, const char* const* argv, const std::string& workingDir, TApplicationWindows& windows);
/// The second part: every other window, connected with the menu and with each other; when the
/// main menu is on screen already, they are given the scheme in use as its first showing gave it
/// to the windows there were then.
void BuildOtherWindows(TApplicationWindows& windows);

/// The end of the run: releases the catalog and writes the configuration back to StartDir.
/// A failed write is told to the user through the message dialog, so that no setting is lost unseen,
/// and returned.
TStatus ShutDown(TApplicationWindows& windows);

/// Gives Qt's own dialogs (file and colour dialogs, standard buttons) their German texts, when the
/// translations are installed. Returns false, leaving the English texts, when they are not.
bool InstallGermanQtTexts(QCoreApplication& app);

/// Gives the application the window icon of the icon theme ("ormel") once `first` has been
/// painted for the first time (or hidden before that): looking the icon up in the theme takes as
/// long as a tenth of the start, and the window need not wait for it.
void SetWindowIconAfterFirstPainting(QWidget& first);
/// Runs `work` once `first` has been painted for the first time and the painting has reached the
/// screen (or once it is hidden before that).
void AfterFirstPainting(QWidget& first, std::function<void()> work);

/// The main menu's offer of the recovery copies that programs no longer running left behind
/// (OfferRecoveryCopies): "Ja" opens a hero in the editor; the main menu hides then.
void OfferRecovery(TApplicationWindows& windows);

/// The whole run for main() in the start directory chosen for it (ChooseStartDir): start-up, main
/// menu, the offer of recovery copies, event loop, end. Recovery copies go to the user's state
/// folder (DefaultRecoveryFolder). `shown`, when given, runs once the main menu is on screen and
/// the offer has been made (a scripted user of the whole program). Returns the exit status: 1,
/// after an error box with the reason, when there is no start directory or its catalog cannot be
/// loaded.
int RunApplication(int argc, char** argv, const TResult<std::string>& startDir,
                   const std::function<void(TApplicationWindows&)>& shown = {});

}  // namespace ormel
