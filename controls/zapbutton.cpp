#include "controls/zapbutton.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/accessible.h"
#include "controls/qtcolour.h"

namespace ormel {

QColor DisabledCaptionColor(const QColor& caption, const QColor& face) {
  auto mix = [](int a, int b) { return (a * 11 + b * 9) / 20; };
  return QColor(mix(caption.red(), face.red()), mix(caption.green(), face.green()), mix(caption.blue(), face.blue()));
}

TZapButton::TZapButton(QWidget* parent, const QString& caption) : QWidget(parent), caption_(caption) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the button covers itself: no separate erase, no flicker
  setMouseTracking(true);
  setFont(ArialFont(13));
  resize(100, 20);
  // Reached by Tab; a mouse click leaves the focus where it is, so that the field being edited
  // keeps it.
  setFocusPolicy(Qt::TabFocus);
  // colors_ starts zeroed and color_ alone does not feed the painting, so the default grey has to
  // be derived here once.
  SetColor(color_);
  InstallAccessibleControls();
}

void TZapButton::SetColor(const QColor& c) {
  color_ = c;
  colors_ = DeriveButtonColors(FromQColor(c));
  update();
}

void TZapButton::SetCaption(const QString& text) {
  if (caption_ == text) return;
  caption_ = text;
  update();
  if (accessibleName().isEmpty()) {
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}
void TZapButton::SetFontColor(const QColor& c) {
  if (fontColor_ == c) return;  // the same picture: no repainting
  fontColor_ = c;
  update();
}
void TZapButton::SetTextureLo(const QImage& img) {
  textureLo_ = img;
  update();
}
void TZapButton::SetTextureHi(const QImage& img) {
  textureHi_ = img;
  update();
}

void TZapButton::ApplyGroup() {
  if (group_ <= 0 || !down_) return;
  bool focusInGroup = false;
  for (TZapButton* other : window()->findChildren<TZapButton*>()) {
    if (other == this || other->group_ != group_) continue;
    if (other->hasFocus()) focusInGroup = true;
    if (other->down_) {
      other->down_ = false;
      other->update();
    }
  }
  // The keyboard's frame moves with the page shown, so it never marks a page no longer shown.
  if (focusInGroup && isVisible()) setFocus(Qt::OtherFocusReason);
}

void TZapButton::SetDown(bool on) {
  const bool changed = down_ != on;
  down_ = on;
  ApplyGroup();
  if (changed) update();  // the same picture: no repainting
}

void TZapButton::Click() {
  if (group_ > 0) {
    down_ = true;
    ApplyGroup();
  }
  // All flags are settled before the signal, so a slot sees the button in its final state.
  pressed_ = false;
  update();
  emit clicked();
}

void TZapButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool highlighted = hot_ || down_;
  const QColor face = ToQColor(highlighted ? colors_.faceHi : colors_.face);
  const QColor light = ToQColor(highlighted ? colors_.lightHi : colors_.light);
  const QColor dark = ToQColor(highlighted ? colors_.darkHi : colors_.dark);
  const QImage& texture = highlighted ? textureHi_ : textureLo_;
  const int w = width(), h = height();
  if (texture.isNull()) {
    p.fillRect(rect(), face);
    p.setPen(light);
    p.drawRect(0, 0, w - 1, h - 1);
  } else {
    const int shift = pressed_ ? 1 : 0;  // the uncovered first row and column lie under the bevel
    for (int y = shift; y < h; y += texture.height())
      for (int x = shift; x < w; x += texture.width()) p.drawImage(x, y, texture);
  }
  p.setPen(light);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  if (!pressed_) {
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
  }
  p.setPen(dark);
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  if (!pressed_) {
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
  }
  p.setFont(font());
  if (!isEnabled()) {
    // A disabled button still says what it would do: its caption greyed towards the face.
    p.setPen(DisabledCaptionColor(fontColor_, face));
    p.drawText(rect(), Qt::AlignCenter, caption_);
  } else {
    p.setPen(fontColor_);
    const int shift = pressed_ ? 1 : 0;
    if (group_ > 0 && down_) {
      // The page shown: its caption bold and a bar in the caption's colour along the bottom.
      QFont bold = font();
      bold.setBold(true);
      p.setFont(bold);
      p.fillRect(QRect(3, h - 5, w - 6, 2), fontColor_);
    }
    p.drawText(rect().translated(shift, shift), Qt::AlignCenter, caption_);
    // The keyboard focus: a dotted frame inside the bevel in the caption's colour, which the
    // scheme keeps readable on the face.
    if (hasFocus()) {
      p.setPen(QPen(fontColor_, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(3, 3, w - 7, h - 7).translated(shift, shift));
    }
  }
}

void TZapButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void TZapButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  // A release outside the button drops the press without a click.
  if (!rect().contains(e->position().toPoint())) {
    pressed_ = false;
    update();
    return;
  }
  Click();
}

void TZapButton::mouseMoveEvent(QMouseEvent*) { Hover(this); }

void TZapButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(e);
}

void TZapButton::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    e->accept();
    // A held key repeats the event; the repeats are accepted, but only the first press clicks.
    if (!e->isAutoRepeat()) Click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TZapButton::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
  // A window that comes to the front gives the focus back to the button that had it; in a group
  // that is the page shown now, not a button of a page left meanwhile. Tab still reaches any.
  const Qt::FocusReason why = e->reason();
  if (group_ <= 0 || down_ || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) return;
  for (TZapButton* other : window()->findChildren<TZapButton*>()) {
    if (other != this && other->group_ == group_ && other->down_ && other->isVisible() && other->isEnabled()) {
      other->setFocus(why);
      return;
    }
  }
}
void TZapButton::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void TZapButton::HoverRaise() {
  hot_ = true;
  update();
}
void TZapButton::HoverLower() {
  hot_ = false;
  update();
}

}  // namespace ormel
