#pragma once
// TZapLabel: a text label with a 3-D shade that also serves as a link-like button.
#include <QColor>
#include <QLabel>
#include <functional>

#include "controls/colour.h"
#include "controls/hover.h"

namespace ormel {

/// How the shade of a TZapLabel is drawn.
enum T3DEffect { Normal3d, Resit3d, Raised3d, Shadowed3d };

class TZapLabel : public QLabel, public IHoverable {
  Q_OBJECT
 public:
  explicit TZapLabel(QWidget* parent = nullptr, const QString& text = {});

  T3DEffect AStyle3D() const { return style3d_; }
  void SetAStyle3D(T3DEffect s);
  QColor AShadeRightBottom() const { return shadeRB_; }
  void SetAShadeRightBottom(const QColor& c);
  QColor AShadeLeftTop() const { return shadeLTSet_ ? QColor(Qt::white) : shadeLT_; }
  /// Ignored while AShadeLTSet forces white.
  void SetAShadeLeftTop(const QColor& c);
  int AHShadeOffSet() const { return hOffset_; }
  void SetAHShadeOffSet(int v);
  int AVShadeOffSet() const { return vOffset_; }
  void SetAVShadeOffSet(int v);
  bool AShadeLTSet() const { return shadeLTSet_; }
  void SetAShadeLTSet(bool on);
  bool AutoRaise() const { return autoRaise_; }
  /// A raised label is a button: it also takes the keyboard focus by Tab.
  void SetAutoRaise(bool on);
  TZLType Kind() const { return kind_; }
  /// Takes the kind's pair from the kind table: font colour and AShadeRightBottom.
  void SetKind(TZLType kind);
  QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& c);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  QColor Color() const { return color_; }
  void SetColor(const QColor& c);

  /// Runs on a click, besides the signal (copied by Assign).
  std::function<void()> OnClick;

  /// True when the label acts as a button: it raises under the mouse, or something listens to its
  /// clicks. Such a label takes the focus by Tab and is pressed by Enter or Space.
  bool Clickable() const { return autoRaise_ || takesClicks_ || static_cast<bool>(OnClick); }
  /// A click as the left mouse button gives it: the signal, then OnClick.
  void Click();

  /// Copies every property, position, size, font, colours, hint, visibility and OnClick.
  void Assign(const TZapLabel& other);
  /// The height the caption needs at the label's width (word wrap on), an empty caption as one blank.
  int TextHeight() const;

  void HoverRaise() override;
  void HoverLower() override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void connectNotify(const QMetaMethod& signal) override;

 private:
  int TextFlags() const;
  void UpdateFocusPolicy();
  T3DEffect style3d_ = Normal3d;
  QColor shadeRB_ = QColor(128, 128, 128);
  QColor shadeLT_ = Qt::white;
  int hOffset_ = 5;
  int vOffset_ = -5;
  bool shadeLTSet_ = false;
  bool autoRaise_ = false;
  TZLType kind_ = tzldefault;
  QColor fontColor_ = Qt::black;
  bool transparent_ = true;
  QColor color_ = QColor(192, 192, 192);
  bool pressed_ = false;
  bool takesClicks_ = false;
};

}  // namespace ormel
