#include "templates/rwahl.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "catalog/tables.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "shell/outfits.h"
#include "templates/formparts.h"

namespace ormel {

Trwahl::Trwahl(const TCatalogTables& tables, QWidget* parent) : QDialog(parent) {
  setObjectName("rwahl");
  setWindowTitle("Repräsentation wählen");
  setModal(true);
  setFont(ArialFont(13));
  setMouseTracking(true);
  const std::vector<std::string> captions = ReprChoiceCaptions(tables);
  codes_.push_back({});
  for (const TMarke& r : tables.repr) codes_.push_back(r.code);
  // A column of buttons, each 5 pixels below the one before, as wide as the widest caption needs.
  int width = 200;
  const QFontMetrics fm(ArialFont(13));
  for (const std::string& c : captions) width = std::max(width, fm.horizontalAdvance(Q(c)) + 24);
  // Wide enough that a window manager shows the whole title beside its buttons (a bold title
  // font a little larger than the window's, and room for the close, maximise and menu buttons).
  QFont title = ArialFont(15, true);
  width = std::max(width, QFontMetrics(title).horizontalAdvance(windowTitle()) + 120 - 24);
  int y = 12;
  for (size_t i = 0; i < captions.size(); ++i) {
    const std::string name = "repr" + std::to_string(i);
    TZapButton* b = MakeButton(this, name.c_str(), Q(captions[i]), QRect(12, y, width, 22));
    connect(b, &TZapButton::clicked, this, [this, i] { Pick(static_cast<int>(i)); });
    buttons_.push_back(b);
    y += 22 + 5;
  }
  // The window fits the last button plus 50 pixels.
  setFixedSize(width + 24, y - 5 + 50);
}

std::optional<TReprChoice> Trwahl::Choose() {
  result_.reset();
  digit_ = -1;
  // The first representation in focus: Enter or Space takes it, the arrows of Tab move on.
  if (!buttons_.empty()) SetOpeningFocus(buttons_.front());
  CenterOnScreen(this);
  ExecModal();
  Hover(nullptr);
  return result_;
}

void Trwahl::Pick(int index) {
  result_ = TReprChoice{codes_[index], index == 0 ? digit_ : -1};
  accept();
}

void Trwahl::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
    // A digit is the value of the spell: the own representation is meant.
    digit_ = text[0].unicode() - '0';
    Pick(0);
    return;
  }
  QDialog::keyPressEvent(event);
}

void Trwahl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Trwahl::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
