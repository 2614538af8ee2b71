/*
 * Draws one line of a list, where a trailing "%" in the text is a mark for red and is not shown.
 * Colour and visible text are both worked out from the raw text, so the mark must still be there
 * when PaintListLine gets it.
 */
#include "controls/listpainter.h"

#include <QPainter>

#include "controls/colour.h"
#include "controls/qtcolour.h"

namespace ormel {

QString ListLineText(const QString& text) { return text.endsWith('%') ? text.left(text.size() - 1) : text; }

QColor ReadableRed(const QColor& ground) {
  const QColor dark(170, 0, 0), light(255, 170, 170);
  const TColor g = FromQColor(ground);
  // The red with the higher contrast wins, the dark one on a tie: white ground gets dark, black
  // ground gets light.
  return ContrastRatio(FromQColor(dark), g) >= ContrastRatio(FromQColor(light), g) ? dark : light;
}

QColor ListLineColor(const QString& text, bool selected, const QPalette& palette) {
  // The ground chosen here must match the fill in PaintListLine, or the red is picked against the
  // wrong colour.
  if (text.endsWith('%')) return ReadableRed(palette.color(selected ? QPalette::Highlight : QPalette::Base));
  return palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
}

void PaintListLine(QPainter& p, const QRect& rect, const QString& text, bool selected, const QPalette& palette) {
  p.save();
  p.fillRect(rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
  p.setPen(ListLineColor(text, selected, palette));
  p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ListLineText(text));
  p.restore();
}

void TListLinePainter::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  p->setFont(option.font);
  PaintListLine(*p, option.rect, index.data(Qt::DisplayRole).toString(), option.state.testFlag(QStyle::State_Selected),
                option.palette);
}

}  // namespace ormel
