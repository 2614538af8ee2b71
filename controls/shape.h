#pragma once
// TShape: a rectangle with an outline and an optional filling (frames and colour samples).
#include <QColor>
#include <QWidget>

namespace ormel {

class TShape : public QWidget {
  Q_OBJECT
 public:
  explicit TShape(QWidget* parent = nullptr);
  QColor PenColor() const { return pen_; }
  void SetPenColor(const QColor& c) {
    pen_ = c;
    update();
  }
  QColor BrushColor() const { return brush_; }
  void SetBrushColor(const QColor& c) {
    brush_ = c;
    update();
  }
  /// A clear filling shows what lies behind: only the outline is drawn.
  bool BrushClear() const { return clear_; }
  void SetBrushClear(bool on) {
    clear_ = on;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  bool clear_ = false;
};

}  // namespace ormel
