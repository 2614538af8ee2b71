/*
 * Creates the child widgets of the template editor's windows and moves texts between std::string
 * and Qt. Each Make function gives its widget an object name, the common Arial font and a place,
 * and leaves ownership to the Qt parent passed in. MemoLines, MemoText and SetLines carry lists of
 * lines between memos, list boxes and string vectors.
 */
#include "templates/formparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"

namespace ormel {

QStringList ToQStrings(const std::vector<std::string>& texts) {
  QStringList out;
  for (const std::string& t : texts) out << Q(t);
  return out;
}

TZapLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold) {
  auto* l = new TZapLabel(parent, text);
  l->setObjectName(name);
  l->setFont(ArialFont(13, bold));
  l->SetKind(tzltext);
  l->move(x, y);
  // The size hint depends on the font, so it is read only after text, font and kind are set.
  l->resize(l->sizeHint().width() + 4, 18);
  return l;
}

TZapButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* b = new TZapButton(parent, caption);
  b->setObjectName(name);
  b->setFont(ArialFont(13));
  b->setGeometry(geometry);
  return b;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(name);
  c->setFont(ArialFont(13));
  c->setGeometry(geometry);
  // Only the height of `geometry` survives: {0, 26, 384, 22} gives a box 22 high whose width
  // follows its text.
  c->resize(c->sizeHint().width() + 4, geometry.height());
  return c;
}

QListWidget* MakeList(QWidget* parent, const char* name, const QRect& geometry) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setFont(ArialFont(13));
  l->setGeometry(geometry);
  // Long lines wrap instead of running out of sight.
  l->setWordWrap(true);
  l->setTextElideMode(Qt::ElideNone);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setResizeMode(QListView::Adjust);
  return l;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& geometry, const QStringList& entries) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setFont(ArialFont(13));
  c->setGeometry(geometry);
  c->setEditable(false);
  c->addItems(entries);
  return c;
}

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  // Splitting "a\nb\n" gives "a", "b" and "", and the last is dropped; an empty memo gives one
  // empty string and so no lines.
  for (const QString& line : memo->toPlainText().split('\n')) lines.push_back(S(line));
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

QString MemoText(const std::vector<std::string>& lines) { return ToQStrings(lines).join('\n'); }

void SetLines(QListWidget* list, const std::vector<std::string>& lines) {
  // Lines that stay where they are keep their items, so that a click that redraws the list does
  // not break the double click it is part of.
  if (list->count() == static_cast<int>(lines.size())) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() != Q(lines[i])) list->item(i)->setText(Q(lines[i]));
    return;
  }
  // Rebuilding loses the current row, so after a change of the line count no line is current.
  list->clear();
  for (const std::string& line : lines) list->addItem(Q(line));
}

}  // namespace ormel
