/*
 * Helpers that give tool windows and their labels a common look, and estimate the room a window
 * takes up on screen.
 */
#include "shell/themedwindow.h"

#include <algorithm>

#include <QWidget>

#include "controls/qtcolour.h"
#include "controls/rowlabel.h"
#include "controls/zaplabel.h"

namespace ormel {

QMargins WindowFrame(const QWidget* w) {
  // Before the first showing both rectangles are equal, the differences are 0 and the minimums
  // apply: 4 left, 32 top, 4 right, 4 bottom. A reported title bar of 40 pixels would be kept as
  // 40.
  const QRect frame = w->frameGeometry(), inner = w->geometry();
  return {std::max(4, inner.left() - frame.left()), std::max(32, inner.top() - frame.top()),
          std::max(4, frame.right() - inner.right()), std::max(4, frame.bottom() - inner.bottom())};
}

void SetUpToolWindow(QWidget* window, const char* name, const QString& title, int width, int height) {
  window->setObjectName(name);
  window->setWindowTitle(title);
  // CustomizeWindowHint switches off the default title bar hints, so only the ones named here
  // remain.
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  window->setFixedSize(width, height);
  window->setFont(ArialFont(13));
  // Without tracking, Qt reports mouse moves only while a button is held down.
  window->setMouseTracking(true);
}

TZapLabel* AddFormLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold,
                        TZLType kind) {
  // The parent owns the label and deletes it; callers only borrow the pointer.
  auto* l = new TZapLabel(parent, text);
  l->setObjectName(name);
  l->setFont(ArialFont(13, bold));
  l->SetKind(kind);
  l->SetTransparent(true);
  l->setGeometry(geometry);
  return l;
}

TZapLabel* MakeTextLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold) {
  auto* l = new TZapLabel(parent, text);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->SetKind(tzltext);
  l->setFont(ArialFont(13, bold));
  return l;
}

TZapLabel* MakeClickLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry, TZLType kind,
                          int pixels, bool doubleClicks) {
  // The type is fixed at creation, so double clicks cannot be switched on later.
  TZapLabel* l = doubleClicks ? new TRowLabel(parent, text) : new TZapLabel(parent, text);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->setFont(ArialFont(pixels, true));
  l->SetKind(kind);
  l->SetAutoRaise(true);
  l->SetAStyle3D(Raised3d);
  l->setAlignment(Qt::AlignCenter);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

}  // namespace ormel
