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

int Exec(QDialog& dialog, const QMetaObject* kind, const std::function<void()>& closeOpen) {
  auto it = Queues().find(kind);
  if (it != Queues().end() && !it->second.empty()) {
    TAnyAction action = std::move(it->second.front());
    it->second.pop_front();
    QDialog* d = &dialog;
    QTimer::singleShot(0, d, [d, action, closeOpen] {
      action(*d);
      if (!d->isVisible()) return;
      // An action that leaves its dialog open ends it, so that a wrong script fails instead of hanging.
      if (closeOpen)
        closeOpen();
      else
        d->reject();
    });
  }
  return dialog.exec();
}

}  // namespace ormel::modal
