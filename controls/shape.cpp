/*
 * Draws a rectangle from stored colours; each setter keeps its value and schedules a repaint.
 */
#include "controls/shape.h"

#include <QPainter>

namespace ormel {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!clear_) p.fillRect(rect(), brush_);
  p.setPen(pen_);
  p.drawRect(0, 0, width() - 1, height() - 1);
}

}  // namespace ormel
