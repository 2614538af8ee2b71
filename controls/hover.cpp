/*
 * Tracks the raised control in one shared QPointer, which turns null when the widget is destroyed,
 * so a deleted control is not lowered.
 */
#include "controls/hover.h"

#include <QPointer>
#include <QWidget>

namespace ormel {
namespace {
QPointer<QWidget>& Current() {
  static QPointer<QWidget> current;
  return current;
}
}  // namespace

void Hover(QWidget* control) {
  if (control && !dynamic_cast<IHoverable*>(control)) control = nullptr;
  QPointer<QWidget>& current = Current();
  if (current.data() == control) return;
  if (current) dynamic_cast<IHoverable*>(current.data())->HoverLower();
  // Set before the raise, so that Hovered() already names the new control during it.
  current = control;
  if (control) dynamic_cast<IHoverable*>(control)->HoverRaise();
}

QWidget* Hovered() { return Current().data(); }

}  // namespace ormel
