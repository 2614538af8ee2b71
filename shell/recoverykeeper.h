#pragma once
// TRecoveryKeeper: keeps the recovery copy of one window's unsaved work up to date (the program's
// TRecoveryStore, when there is one).
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/recoverystore.h"

namespace ormel {

/// The unsaved work of a window as its copy holds it.
struct TRecoverySnapshot {
  std::string title;
  std::string file;
  std::string bytes;
  std::string detail;
};

/// Looks at the window's work twice a second. A copy is written once the work has stayed the
/// same for two seconds after a change (or has gone unwritten for ten seconds of steady
/// changes), and never more often than once a second; it is removed
/// as soon as there is no unsaved work any more (saved, discarded, closed).
class TRecoveryKeeper : public QObject {
 public:
  /// `snapshot` gives the unsaved work, or nothing when there is none.
  TRecoveryKeeper(TRecoveryKind kind, std::function<std::optional<TRecoverySnapshot>()> snapshot,
                  QObject* parent = nullptr);

  /// At once, without waiting: the copy is removed when there is no unsaved work, else written
  /// when it differs from the last one (after a save, a close, a restore).
  void Sync();

  static constexpr std::chrono::milliseconds kQuiet{2000};
  static constexpr std::chrono::milliseconds kMinGap{1000};
  static constexpr std::chrono::milliseconds kLongest{10000};

 private:
  void Look(bool now);

  TRecoveryKind kind_;
  std::function<std::optional<TRecoverySnapshot>()> snapshot_;
  QTimer timer_;
  bool kept_ = false;      ///< a copy of this program is on disk
  std::string seen_;       ///< the work at the last look
  std::string attempted_;  ///< the work last written (or tried)
  std::chrono::steady_clock::time_point changedAt_{};
  std::chrono::steady_clock::time_point pendingSince_{};  ///< the first change not written yet
  std::chrono::steady_clock::time_point writtenAt_{};
};

}  // namespace ormel
