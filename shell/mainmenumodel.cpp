/*
 * Decides what the main menu shows and what each entry comes to, without opening windows itself.
 * Choose returns an action for the caller to carry out and asks its one question through the
 * dialogs passed in. The paths are derived anew from the start directory at each call.
 */
#include "shell/mainmenumodel.h"

#include <cstdio>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"

namespace ormel {

// Only a reference to `startDir` is kept, so that string must outlive the model. `home` loses its
// final slashes, but a lone "/" stays.
TMainMenuModel::TMainMenuModel(const std::string& startDir, std::string home)
    : startDir_(startDir), home_(std::move(home)) {
  while (home_.size() > 1 && home_.back() == '/') home_.pop_back();
}

std::string TMainMenuModel::VersionText() {
  // Whole hundredths: the version is a whole number of them, printed without the locale's mark.
  const int v = TRunWide::ProgramVersion;
  // For 401 the division gives 4 and the remainder 1, padded to two digits: "V 4.01".
  char text[32];
  std::snprintf(text, sizeof text, "V %d.%02d", v / 100, v % 100);
  return text;
}

std::string TMainMenuModel::Folder() const {
  std::string dir = startDir_;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string TMainMenuModel::StartDirShown() const {
  const std::string dir = Folder();
  // The added "/" keeps a mere name prefix from matching: with home "/home/a", "/home/a/x" becomes
  // "~/x" while "/home/ab" stays whole.
  if (home_.size() > 1 && (dir == home_ || dir.rfind(home_ + "/", 0) == 0)) return "~" + dir.substr(home_.size());
  return dir;
}

std::string TMainMenuModel::StartDirHint() const {
  return "Ormel arbeitet im Startverzeichnis " + Folder() + ".\nEin Klick öffnet den Meta-Editor.";
}

std::string TMainMenuModel::HeroFolder() const { return ResolveExisting(JoinPath(startDir_, "helden")); }

void TMainMenuModel::SetAvailable(TMenuEntry entry, bool available) {
  // One bit per entry, at its position in the enum: Farbschema has the value 4, so its bit is 16.
  const unsigned bit = 1u << static_cast<int>(entry);
  available_ = available ? available_ | bit : available_ & ~bit;
}

bool TMainMenuModel::Available(TMenuEntry entry) const { return (available_ & (1u << static_cast<int>(entry))) != 0; }

TMenuAction TMainMenuModel::Choose(TMenuEntry entry, IDialogs& dialogs) const {
  if (!Available(entry)) return TMenuAction::None;
  switch (entry) {
    case TMenuEntry::MetaEditor:
      return TMenuAction::ShowTemplateEditor;
    case TMenuEntry::Heldenerschaffung:
      if (FileExists(ResolveExisting(JoinPath(startDir_, "daten\\rkpindex.dat")))) return TMenuAction::ShowStep1;
      if (dialogs.Ask(kMsgIndexMissing, kJaNein, 0) != kResYes) return TMenuAction::None;
      return TMenuAction::BuildIndexThenShowStep1;
    case TMenuEntry::HeldenEditor:
      return TMenuAction::OpenHero;
    case TMenuEntry::IndexNeu:
      return TMenuAction::RebuildIndex;
    case TMenuEntry::Farbschema:
      return TMenuAction::EditSchemes;
    case TMenuEntry::Beenden:
      return TMenuAction::Quit;
  }
  return TMenuAction::None;
}

}  // namespace ormel
