#pragma once
// The list painter: entries that cannot be taken end in "%" and are painted red without it.
#include <QStyledItemDelegate>

namespace ormel {

/// The text shown for a list line: without a final "%".
QString ListLineText(const QString& text);
/// A red that stays readable on `ground`: a dark red on a light ground, a light red on a dark one.
QColor ReadableRed(const QColor& ground);
/// The colour of a list line: red (readable on the selection bar or the list's ground) when it
/// ends in "%", otherwise the palette's highlighted text when selected and its text when not.
QColor ListLineColor(const QString& text, bool selected, const QPalette& palette);

/// Clears the line's rectangle (selection colour when selected, the list's base colour otherwise)
/// and writes the text 2 pixels from the left in ListLineColor, so that it stays readable on the
/// field colour of a dark scheme and on its selection bar.
void PaintListLine(QPainter& p, const QRect& rect, const QString& text, bool selected, const QPalette& palette);

/// Item delegate for owner-drawn list boxes that paints every line with PaintListLine.
class TListLinePainter : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ormel
