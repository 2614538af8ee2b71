#pragma once
// Recovery copies of unsaved work: while a hero, a template or a creation holds changes that are
// not in a file yet, the program keeps a copy of them in the user's state folder
// ($XDG_STATE_HOME/ormel, usually ~/.local/state/ormel). After a crash, a killed session or a
// power cut the next start offers the copies of programs that no longer run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class IDialogs;

/// What a recovery copy holds.
enum class TRecoveryKind { Hero, Template, Creation };

/// The program instance that wrote a copy: a process on a host since one boot. A pid alone is
/// not enough: after a reboot or a long run the same number names another program.
struct TRecoveryInstance {
  std::string host;        ///< the host name
  std::string boot;        ///< the kernel's boot id (empty when unknown)
  int64_t pid = 0;         ///< the process id
  uint64_t startTime = 0;  ///< the process start in clock ticks since boot
  bool operator==(const TRecoveryInstance&) const = default;
};

/// This program.
TRecoveryInstance ThisInstance();
/// Whether `instance` still runs. A copy from another host may belong to a program running
/// there; it counts as running, so that two hosts sharing a home never take each other's copies.
bool InstanceRunning(const TRecoveryInstance& instance);

/// A recovery copy as read back.
struct TRecoveryCopy {
  TRecoveryKind kind = TRecoveryKind::Hero;
  std::string title;     ///< the hero's or template's name as the question shows it
  std::string file;      ///< the file the work belongs to; empty while never saved
  std::string startDir;  ///< the start directory of the program that wrote it
  int64_t time = 0;      ///< seconds since 1970 of the last write
  std::string detail;    ///< what the kind needs besides the bytes (a template's kind, a creation's step, the
                         ///< item lines a hero's file named that the catalog lacks, one a line)
  TRecoveryInstance instance;
  std::string bytes;  ///< the work as its own file would hold it, byte for byte
  std::string path;   ///< the copy's own file in the state folder
};

/// What the state folder holds of other programs that no longer run.
struct TRecoveryLeftovers {
  std::vector<TRecoveryCopy> copies;  ///< oldest first
  /// Copies that could not be read: each renamed to end in ".unlesbar" and kept, with the reason.
  std::vector<std::string> setAside;
};

/// The state folder of the user: $XDG_STATE_HOME/ormel, else $HOME/.local/state/ormel.
std::string DefaultRecoveryFolder();

/// The copies of one program instance in one folder. Each kind has one copy (one hero editor,
/// one template editor, one wizard); writing replaces it through the safe save.
class TRecoveryStore {
 public:
  TRecoveryStore(std::string folder, TRecoveryInstance self);

  const std::string& Folder() const { return folder_; }
  const TRecoveryInstance& Self() const { return self_; }

  /// Writes the copy of `kind` (the folder is created when missing). A failure is told once per
  /// run through `dialogs` ("... kann keine Wiederherstellungskopien anlegen ...") and returned;
  /// it never keeps the user from working or saving.
  TStatus Keep(TRecoveryKind kind, const std::string& title, const std::string& file, const std::string& startDir,
               const std::string& bytes, const std::string& detail, IDialogs& dialogs);
  /// Removes this program's copy of `kind`, if any.
  void Drop(TRecoveryKind kind);
  /// The path of this program's copy of `kind` (whether it exists or not).
  std::string CopyPath(TRecoveryKind kind) const;

  /// The copies of programs that no longer run; unreadable ones are set aside and named.
  TRecoveryLeftovers Leftovers() const;
  /// Removes a copy of the leftovers.
  TStatus Remove(const TRecoveryCopy& copy) const;
  /// Writes the bytes of `copy` to a scratch file in the state folder for a reader that reads
  /// files; `path` receives its name. The caller removes it (RemoveScratch).
  TStatus WriteScratch(const TRecoveryCopy& copy, const std::string& extension, std::string& path) const;
  static void RemoveScratch(const std::string& path);

  /// Whether the failure notice has been given in this run.
  bool FailureTold() const { return failureTold_; }

 private:
  std::string folder_;
  TRecoveryInstance self_;
  bool failureTold_ = false;
};

/// The copy file's bytes (header, then the work's bytes) and its reader; Parse fails with a
/// German reason on anything that is not a whole copy.
std::string FormatRecoveryCopy(const TRecoveryCopy& copy);
TStatus ParseRecoveryCopy(const std::string& bytes, TRecoveryCopy& copy);

/// The question of the main menu for one copy.
std::string RecoveryQuestion(const TRecoveryCopy& copy, const std::string& currentStartDir);

/// The program's store; none while recovery copies are off (the command line, most tests).
TRecoveryStore* Recovery();
void SetRecovery(TRecoveryStore* store);

/// The main menu's offer at start: every unreadable copy is named, then each copy of a program
/// that no longer runs is asked about: "Ja" calls `restore` and removes the copy when it
/// succeeded, "Nein" removes it, "Später" (or closing the question) keeps it. Once a window has
/// taken a copy, further copies for that window stay for a later start (a creation comes back
/// as its hero in the editor, so it counts as a hero).
void OfferRecoveryCopies(TRecoveryStore& store, IDialogs& dialogs, const std::string& currentStartDir,
                         const std::function<TStatus(const TRecoveryCopy&)>& restore);

/// Texts.
inline constexpr const char* kMsgRecoveryFailed =
    "Ormel kann keine Wiederherstellungskopien anlegen. Bearbeiten und Speichern gehen weiter, "
    "aber nach einem Absturz sind ungesicherte Änderungen verloren. ";

}  // namespace ormel
