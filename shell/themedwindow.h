#pragma once
// Building blocks of the wizard's and the hero editor's tool windows.
#include <QMargins>
#include <QPainter>
#include <QRect>
#include <QString>

#include "controls/colour.h"
#include "controls/hover.h"
#include "shell/outfits.h"

class QMouseEvent;
class QPaintEvent;
class QWidget;

namespace ormel {

class TZapLabel;

/// A window in the colour scheme's look: it paints the scheme's background and lowers the raised
/// control when the mouse moves over its bare ground. `Base` is QWidget or QDialog.
template <class Base>
class TThemedWindow : public Base {
 public:
  using Base::Base;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintBackground(this, p);
  }
  void mouseMoveEvent(QMouseEvent*) override { Hover(nullptr); }
};

/// The frame a window manager puts around `window`, at least a title bar of 32 pixels and a
/// border of 4: what windows placed side by side leave room for (before its first showing the
/// frame is not known, and a platform may report less than a window manager will draw).
QMargins WindowFrame(const QWidget* window);

/// The frame of a tool window: its name and title, a fixed size, a title bar with only the close
/// button, Arial at 13 pixels, and the mouse tracked for the hover helper.
void SetUpToolWindow(QWidget* window, const char* name, const QString& title, int width, int height);
/// A transparent label of the wizard's forms.
TZapLabel* AddFormLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold,
                        TZLType kind);
/// A label in the scheme's text colour, Arial 13 pixels (bold or not).
TZapLabel* MakeTextLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold = false);
/// A raised label that takes clicks ("+", "-", "?", "<<UNDO" ...): centred, bold at `pixels`,
/// under the pointing hand. With `doubleClicks` a double click counts as a second click.
TZapLabel* MakeClickLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry, TZLType kind,
                          int pixels, bool doubleClicks);

}  // namespace ormel
