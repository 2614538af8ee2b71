/*
 * Answers modal dialogs from within their own event loop. Push queues actions under a dialog
 * class's meta object; Exec takes the oldest, hands it to a zero timer and enters exec(), whose
 * loop then runs it. Queues and handler are shared by the whole process, so leftovers reach later
 * dialogs until ClearAll or a new handler removes them.
 */
#include "shell/modalseam.h"

#include <QTimer>
#include <deque>
#include <map>

namespace ormel::modal {
namespace {

std::map<const QMetaObject*, std::deque<TAnyAction>>& Queues() {
  static std::map<const QMetaObject*, std::deque<TAnyAction>> queues;
  return queues;
}

std::function<void(QDialog&)>& Unanswered() {
  static std::function<void(QDialog&)> handler;
  return handler;
}

// An action that leaves its dialog open ends it, so that a wrong script fails instead of hanging.
void CloseIfOpen(QDialog& d, const std::function<void()>& closeOpen) {
  if (!d.isVisible()) return;
  if (closeOpen)
    closeOpen();
  else
    d.reject();
}

}  // namespace

void Push(const QMetaObject* kind, TAnyAction action) { Queues()[kind].push_back(std::move(action)); }

bool HasPending(const QMetaObject* kind) {
  auto it = Queues().find(kind);
  return it != Queues().end() && !it->second.empty();
}

bool AnyPending() {
  for (const auto& [kind, queue] : Queues()) {
    if (!queue.empty()) return true;
  }
  return false;
}

void ClearAll() { Queues().clear(); }

void SetUnansweredHandler(std::function<void(QDialog&)> handler) { Unanswered() = std::move(handler); }
std::function<void(QDialog&)> UnansweredHandler() { return Unanswered(); }

int Exec(QDialog& dialog, const QMetaObject* kind, const std::function<void()>& closeOpen) {
  auto it = Queues().find(kind);
  if (it != Queues().end() && !it->second.empty()) {
    TAnyAction action = std::move(it->second.front());
    // Removed before the action runs, so a second dialog of this class opened by the action gets
    // the next entry.
    it->second.pop_front();
    QDialog* d = &dialog;
    // With the dialog as context object, the timer call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, d, [d, action, closeOpen] {
      action(*d);
      CloseIfOpen(*d, closeOpen);
    });
  } else if (Unanswered()) {
    QDialog* d = &dialog;
    QTimer::singleShot(0, d, [d, closeOpen] {
      if (!d->isVisible()) return;
      // Asked again because the handler may have been replaced or emptied since the timer was set.
      if (Unanswered()) Unanswered()(*d);
      CloseIfOpen(*d, closeOpen);
    });
  }
  return dialog.exec();
}

}  // namespace ormel::modal
