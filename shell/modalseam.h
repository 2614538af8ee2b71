#pragma once
// TModalSeam: how a test answers a modal dialog. Actions are queued per dialog class before the
// action that opens the dialog; the dialog's exec path runs the next one once it is on screen.
#include <QDialog>
#include <functional>

namespace ormel {

namespace modal {
using TAnyAction = std::function<void(QDialog&)>;
/// Queues `action` for the next dialog of the class `kind` that is shown through Exec.
void Push(const QMetaObject* kind, TAnyAction action);
bool HasPending(const QMetaObject* kind);
/// True while an action of any dialog class waits for its dialog.
bool AnyPending();
/// Drops every queued action of every dialog class.
void ClearAll();
/// Tests: `handler` is told of every dialog shown through Exec without a queued action, which is
/// then closed as if cancelled, so that a forgotten answer fails its test instead of hanging it.
/// Empty (the default): such a dialog waits for the user.
void SetUnansweredHandler(std::function<void(QDialog&)> handler);
std::function<void(QDialog&)> UnansweredHandler();
/// dialog.exec(); when an action is queued for `kind` it runs as soon as the dialog is shown,
/// and a dialog still open after the action is ended by `closeOpen` (by default reject()).
int Exec(QDialog& dialog, const QMetaObject* kind, const std::function<void()>& closeOpen = {});
}  // namespace modal

/// Mixed into every modal dialog class D (class D : public QDialog, public TModalSeam<D>), so that
/// each has the same test API and shows itself through ExecModal.
template <class D>
class TModalSeam {
 public:
  /// Runs `action` once the next modal showing of a D is on screen (tests inspect and click
  /// there); if the dialog is still open when the action returns, it is closed as by cancel.
  static void SetNextAction(std::function<void(D&)> action) {
    modal::Push(&D::staticMetaObject, [action = std::move(action)](QDialog& d) { action(static_cast<D&>(d)); });
  }
  static bool HasPendingActions() { return modal::HasPending(&D::staticMetaObject); }

 protected:
  /// Shows the dialog modally (exec) and runs the next queued action; `closeOpen` ends a dialog
  /// that the action left open (empty: reject()).
  int ExecModal(const std::function<void()>& closeOpen = {}) {
    return modal::Exec(static_cast<D&>(*this), &D::staticMetaObject, closeOpen);
  }
};

}  // namespace ormel
