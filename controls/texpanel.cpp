/*
 * Paints a panel in one of two ways, tiled picture or plain colour, with the border drawn last on
 * top; the setters only store a value and schedule the repaint.
 */
#include "controls/texpanel.h"

#include <QPainter>

#include "controls/accessible.h"
#include "controls/hover.h"

namespace ormel {

void TilePicture(QPainter& p, const QRect& area, const QImage& picture) {
  // A null picture has width and height 0, so the loops below would never advance.
  if (picture.isNull()) return;
  for (int y = area.top(); y <= area.bottom(); y += picture.height())
    for (int x = area.left(); x <= area.right(); x += picture.width()) p.drawImage(x, y, picture);
}

TTexPanel::TTexPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  InstallAccessibleControls();
}

void TTexPanel::SetTextur(const QImage& img) {
  textur_ = img;
  update();
}
void TTexPanel::SetBorder(int b) {
  border_ = b;
  update();
}
void TTexPanel::SetColor(const QColor& c) {
  color_ = c;
  update();
}

void TTexPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (textur_.isNull())
    p.fillRect(rect(), color_);
  else
    TilePicture(p, rect(), textur_);
  // Any border of 1 or more gives the same one-pixel line.
  if (border_ >= 1) {
    p.setPen(Qt::black);
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
}

void TTexPanel::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
