/*
 * Paints a caption with optional shade copies around it and lets the label act as a button.
 * Setters store their value and ask for a repaint, and paintEvent draws from the stored state.
 * Mouse and keyboard input meet in Click, which serves both the signal and OnClick. Clickable
 * decides whether Tab reaches the label; the focus policy is worked out again after SetAutoRaise,
 * a connection to clicked and Assign.
 */
#include "controls/zaplabel.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "controls/accessible.h"
#include "controls/qtcolour.h"
#include "controls/scheme.h"

namespace ormel {

// The caption is set only once the label is a TZapLabel, so that a screen reader that already
// listens is told of the themed label, not of a plain one.
TZapLabel::TZapLabel(QWidget* parent, const QString& text) : QLabel(parent) {
  InstallAccessibleControls();
  setTextFormat(Qt::PlainText);
  // Without tracking, move events arrive only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFont(ArialFont(13));
  setText(text);
}

void TZapLabel::SetAutoRaise(bool on) {
  autoRaise_ = on;
  UpdateFocusPolicy();
}

void TZapLabel::UpdateFocusPolicy() { setFocusPolicy(Clickable() ? Qt::TabFocus : Qt::NoFocus); }

// Qt calls this when something connects to a signal of the label, so connecting to clicked is
// enough to make it a Tab stop.
void TZapLabel::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&TZapLabel::clicked)) {
    takesClicks_ = true;
    UpdateFocusPolicy();
  }
  QLabel::connectNotify(signal);
}

void TZapLabel::SetAStyle3D(T3DEffect s) {
  if (style3d_ == s) return;
  style3d_ = s;
  update();
}
void TZapLabel::SetAShadeRightBottom(const QColor& c) {
  shadeRB_ = c;
  update();
}
void TZapLabel::SetAShadeLeftTop(const QColor& c) {
  if (shadeLTSet_) return;
  shadeLT_ = c;
  update();
}
void TZapLabel::SetAHShadeOffSet(int v) {
  hOffset_ = v;
  update();
}
void TZapLabel::SetAVShadeOffSet(int v) {
  vOffset_ = v;
  update();
}
// The remembered colour stays in shadeLT_ while the flag forces white.
void TZapLabel::SetAShadeLTSet(bool on) {
  shadeLTSet_ = on;
  update();
}
// A setter that changes nothing leaves the label as it is painted (no repainting).
void TZapLabel::SetFontColor(const QColor& c) {
  if (fontColor_ == c) return;
  fontColor_ = c;
  update();
}
void TZapLabel::SetTransparent(bool on) {
  transparent_ = on;
  update();
}
void TZapLabel::SetColor(const QColor& c) {
  if (color_ == c) return;
  color_ = c;
  update();
}

// The colours are copied from the scheme at the time of the call, so after a scheme change SetKind
// has to run again for the label to follow.
void TZapLabel::SetKind(TZLType kind) {
  kind_ = kind;
  const TKindColors& pair = Scheme().kinds[kind];
  const QColor text = ToQColor(pair.text), shade = ToQColor(pair.shade);
  if (fontColor_ == text && shadeRB_ == shade) return;
  fontColor_ = text;
  shadeRB_ = shade;
  update();
}

// Connections to clicked belong to each label and are not copied, so takesClicks_ keeps its own
// value here.
void TZapLabel::Assign(const TZapLabel& o) {
  setGeometry(o.geometry());
  setFont(o.font());
  setText(o.text());
  setAlignment(o.alignment());
  setWordWrap(o.wordWrap());
  setToolTip(o.toolTip());
  // A child of a window not yet shown is not visible without being hidden; isVisible would wrongly
  // carry that over as hidden.
  setVisible(!o.isHidden());
  setEnabled(o.isEnabled());
  style3d_ = o.style3d_;
  shadeRB_ = o.shadeRB_;
  shadeLT_ = o.shadeLT_;
  hOffset_ = o.hOffset_;
  vOffset_ = o.vOffset_;
  shadeLTSet_ = o.shadeLTSet_;
  autoRaise_ = o.autoRaise_;
  kind_ = o.kind_;
  fontColor_ = o.fontColor_;
  transparent_ = o.transparent_;
  color_ = o.color_;
  OnClick = o.OnClick;
  UpdateFocusPolicy();
  update();
}

// Shared by TextHeight and paintEvent, so that measuring and drawing agree on alignment and tabs.
int TZapLabel::TextFlags() const {
  int flags = static_cast<int>(alignment()) | Qt::TextExpandTabs;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  return flags;
}

int TZapLabel::TextHeight() const {
  QString t = text().isEmpty() ? QStringLiteral(" ") : text();
  QFontMetrics fm(font());
  // The box is far taller than a caption needs, so the wrapped text sets the height and not the
  // box.
  return fm.boundingRect(QRect(0, 0, width(), 100000), TextFlags() | Qt::TextWordWrap, t).height();
}

void TZapLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!transparent_) p.fillRect(rect(), color_);
  p.setFont(font());
  QString t = text().isEmpty() ? QStringLiteral(" ") : text();
  const int flags = TextFlags();
  const QRect r = rect();
  auto draw = [&](const QColor& c, int dx, int dy) {
    p.setPen(c);
    p.drawText(r.translated(dx, dy), flags, t);
  };
  // Shades go first so that the caption painted afterwards lies on top. With the initial offsets 5
  // and -5, Shadowed3d puts its copy 5 pixels to the right and 5 above.
  switch (style3d_) {
    case Resit3d:
      draw(AShadeLeftTop(), 1, 1);
      draw(shadeRB_, -1, -1);
      break;
    case Raised3d:
      draw(shadeRB_, 1, 1);
      draw(AShadeLeftTop(), -1, -1);
      break;
    case Shadowed3d:
      draw(shadeRB_, hOffset_, vOffset_);
      break;
    case Normal3d:
      break;
  }
  draw(isEnabled() ? fontColor_ : palette().color(QPalette::Disabled, QPalette::WindowText), 0, 0);
  // The keyboard focus: a dotted frame in the font colour, which the scheme keeps readable on its
  // background.
  if (hasFocus()) {
    p.setPen(QPen(fontColor_, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel beyond the rectangle's size; without the adjustment
    // its right and bottom edges would fall outside the label.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TZapLabel::mouseMoveEvent(QMouseEvent* e) {
  if (autoRaise_) {
    Hover(this);
    e->accept();
  } else {
    e->ignore();  // the window behind clears the highlights
  }
}

void TZapLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  e->accept();
}

// A click needs press and release of the left button, the release inside the label. Any button's
// release ends the press, so letting go of the right one while the left is held cancels the click.
void TZapLabel::mouseReleaseEvent(QMouseEvent* e) {
  bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (!click) return;
  Click();
}

// OnClick is read after the signal, so a directly connected slot must not delete the label.
void TZapLabel::Click() {
  emit clicked();
  if (OnClick) OnClick();
}

void TZapLabel::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  // Auto-repeat is left out so that holding the key down gives a single click.
  if (Clickable() && !e->isAutoRepeat() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    e->accept();
    Click();
    return;
  }
  QLabel::keyPressEvent(e);
}

void TZapLabel::focusInEvent(QFocusEvent* e) {
  QLabel::focusInEvent(e);
  update();
}
void TZapLabel::focusOutEvent(QFocusEvent* e) {
  QLabel::focusOutEvent(e);
  update();
}

// Moves the top left corner out by 2 while the right and bottom edges stay: x 10 with width 50
// becomes 8 with 52, both ending at 60. The larger offsets keep the shadow of a left and top
// aligned caption where it was, 10 + 5 = 8 + 7, so the text seems to lift.
void TZapLabel::HoverRaise() {
  if (!autoRaise_) return;
  setGeometry(x() - 2, y() - 2, width() + 2, height() + 2);
  hOffset_ += 2;
  vOffset_ += 2;
  update();
}

// Undoes HoverRaise step by step. Both work relative to the current values, so the calls must
// alternate with autoRaise_ unchanged in between, or the label drifts and changes size.
void TZapLabel::HoverLower() {
  if (!autoRaise_) return;
  setGeometry(x() + 2, y() + 2, width() - 2, height() - 2);
  hOffset_ -= 2;
  vOffset_ -= 2;
  update();
}

}  // namespace ormel
