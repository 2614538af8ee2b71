#pragma once
// TRowLabel: a themed label that takes a double click as a second click ("+", "-", "AT", "PA").
#include <QMouseEvent>

#include "controls/zaplabel.h"

namespace ormel {

class TRowLabel : public TZapLabel {
 public:
  using TZapLabel::TZapLabel;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      if (OnClick) OnClick();
      emit clicked();
    }
  }
};

}  // namespace ormel
