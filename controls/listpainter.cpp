/*
 * Draws list lines in which a trailing percent sign is a mark for red rather than text. The
 * delegate's paint hands the item's display text to PaintListLine, which takes the colour and the
 * visible text from it separately.
 */
#include "controls/listpainter.h"

#include <QPainter>

namespace ormel {

QString ListLineText(const QString& text) { return text.endsWith('%') ? text.left(text.size() - 1) : text; }

QColor ListLineColor(const QString& text, bool selected, const QColor& normal) {
  // The mark wins over the selection, so a marked line stays red on the highlight.
  if (text.endsWith('%')) return QColor(255, 0, 0);
  return selected ? QColor(Qt::white) : normal;
}

void PaintListLine(QPainter& p, const QRect& rect, const QString& text, bool selected, const QPalette& palette) {
  p.save();
  p.fillRect(rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
  p.setPen(ListLineColor(text, selected, palette.color(QPalette::Text)));
  p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ListLineText(text));
  p.restore();
}

void TListLinePainter::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  p->setFont(option.font);
  PaintListLine(*p, option.rect, index.data(Qt::DisplayRole).toString(), option.state.testFlag(QStyle::State_Selected),
                option.palette);
}

}  // namespace ormel
