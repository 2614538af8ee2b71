#pragma once
// The list painter: entries that cannot be taken end in "%" and are painted red without it.
#include <QStyledItemDelegate>

namespace ormel {

/// The text shown for a list line: without a final "%".
QString ListLineText(const QString& text);
/// The colour of a list line: red when it ends in "%", otherwise white when selected and `normal`
/// (black, or the list's text colour of the colour scheme) when not.
QColor ListLineColor(const QString& text, bool selected, const QColor& normal = Qt::black);

/// Clears the line's rectangle (selection colour when selected, the list's base colour otherwise)
/// and writes the text 2 pixels from the left; a line that is neither red nor selected takes the
/// list's text colour, so that it stays readable on the field colour of a dark scheme.
void PaintListLine(QPainter& p, const QRect& rect, const QString& text, bool selected, const QPalette& palette);

/// Item delegate for owner-drawn list boxes that paints every line with PaintListLine.
class TListLinePainter : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ormel
