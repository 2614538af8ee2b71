#pragma once
// TZapButton: a flat push button that paints itself, optionally textured and grouped.
#include <QImage>
#include <QWidget>

#include "controls/colour.h"
#include "controls/hover.h"

namespace ormel {

/// The caption colour of a disabled button: `caption` moved a good way towards `face`.
QColor DisabledCaptionColor(const QColor& caption, const QColor& face);

class TZapButton : public QWidget, public IHoverable {
  Q_OBJECT
 public:
  explicit TZapButton(QWidget* parent = nullptr, const QString& caption = {});

  QColor Color() const { return color_; }
  /// Sets the base colour and derives the face and edge colours from it.
  void SetColor(const QColor& c);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& text);
  QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& c);
  const QImage& TextureLo() const { return textureLo_; }
  void SetTextureLo(const QImage& img);
  const QImage& TextureHi() const { return textureHi_; }
  void SetTextureHi(const QImage& img);
  int Group() const { return group_; }
  void SetGroup(int g) { group_ = g; }
  bool Down() const { return down_; }
  /// Setting Down raises the other buttons of the same group in the same window.
  void SetDown(bool on);
  bool Hot() const { return hot_; }
  bool Pressed() const { return pressed_; }
  /// The colours in use: face, light and dark edge for the normal and the highlighted look.
  const TButtonColors& Colors() const { return colors_; }

  /// A click as the left mouse button gives it (group handling, then the signal).
  void Click();

  void HoverRaise() override;
  void HoverLower() override;
  QSize sizeHint() const override { return {100, 20}; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void changeEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  void ApplyGroup();
  QColor color_ = QColor(192, 192, 192);
  TButtonColors colors_{};
  QString caption_;
  QColor fontColor_ = Qt::black;
  QImage textureLo_, textureHi_;
  int group_ = 0;
  bool down_ = false;
  bool hot_ = false;
  bool pressed_ = false;
};

}  // namespace ormel
