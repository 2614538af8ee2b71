#pragma once
// TTexPanel: a panel covered with a tiled texture, or filled with its colour.
#include <QImage>
#include <QWidget>

class QPainter;

namespace ormel {

class TTexPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TTexPanel(QWidget* parent = nullptr);
  const QImage& Textur() const { return textur_; }
  void SetTextur(const QImage& img);
  int Border() const { return border_; }
  void SetBorder(int b);
  QColor Color() const { return color_; }
  void SetColor(const QColor& c);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  QImage textur_;
  int border_ = 0;
  QColor color_ = QColor(192, 192, 192);
};

/// Tiles `picture` from the top left corner over `area` of the painter.
void TilePicture(QPainter& p, const QRect& area, const QImage& picture);

}  // namespace ormel
