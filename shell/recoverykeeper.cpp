/*
 * Polls the work through a callback twice a second and hands changed bytes to the recovery store
 * once they have settled. When the callback has no work to report, the copy kept so far is
 * dropped. Sync skips the waiting times but still writes only what differs from the last attempt.
 */
#include "shell/recoverykeeper.h"
#include "shell/guidialogs.h"

#include "base/dialogs.h"
#include "base/runwide.h"

namespace ormel {

TRecoveryKeeper::TRecoveryKeeper(TRecoveryKind kind, std::function<std::optional<TRecoverySnapshot>()> snapshot,
                                 QObject* parent)
    : QObject(parent), kind_(kind), snapshot_(std::move(snapshot)) {
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, [this] { Look(false); });
  timer_.start();
}

void TRecoveryKeeper::Sync() { Look(true); }

void TRecoveryKeeper::Look(bool now) {
  TRecoveryStore* store = Recovery();
  if (!store) return;  // the program keeps no copies (tests, another front end)
  std::optional<TRecoverySnapshot> work = snapshot_();
  if (!work) {
    if (kept_) store->Drop(kind_);
    kept_ = false;
    seen_.clear();
    attempted_.clear();
    return;
  }
  const auto time = std::chrono::steady_clock::now();
  if (work->bytes != seen_) {
    // Starts only with the first change after an attempt, so steady editing cannot put off the
    // copy by restarting the quiet time.
    if (seen_ == attempted_) pendingSince_ = time;
    seen_ = work->bytes;
    changedAt_ = time;
  }
  if (work->bytes == attempted_) return;
  const bool settled = time - changedAt_ >= kQuiet || time - pendingSince_ >= kLongest;
  if (!now && (!settled || time - writtenAt_ < kMinGap)) return;
  // Noted before the result is known: a failed write is not repeated until the bytes change again.
  attempted_ = work->bytes;
  writtenAt_ = time;
  // A failure is told once by the store; the work goes on without copies.
  if (store->Keep(kind_, work->title, work->file, RunWide().StartDir, work->bytes, work->detail, Dialogs()))
    kept_ = true;
}

}  // namespace ormel
