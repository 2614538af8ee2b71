/*
 * Builds the modal dialog in which a prerequisite is composed from tokens, and keeps its widgets
 * in step with one model. Operands arrive from four lists by drag or double-click; the comparison
 * and the fields form a leaf, which the small "OK" inserts into the token line, while other
 * buttons insert operators or delete at the cursor. Handlers change the model first and redraw
 * from it afterwards. Edit loads a notation, runs the dialog and returns the composed text, or
 * nothing when the dialog ends without an accepted result.
 */
#include "templates/voreditor.h"
#include "shell/guidialogs.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "base/dialogs.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "templates/formparts.h"

namespace ormel {
namespace {

// The list and line a drop carries, when it comes from an operand list.
bool DroppedLine(const QMimeData* mime, TOperandList& list, int& row) {
  // The outputs count only when this returns true: row may already be overwritten when a later
  // check fails.
  if (!mime || !mime->hasFormat(kOperandMime)) return false;
  const QList<QByteArray> parts = mime->data(kOperandMime).split(';');
  if (parts.size() != 2) return false;
  bool ok1 = false, ok2 = false;
  const int l = parts[0].toInt(&ok1);
  row = parts[1].toInt(&ok2);
  // The range check must come before the cast, as the four lists have the values 0 to 3.
  if (!ok1 || !ok2 || l < 0 || l > 3) return false;
  list = static_cast<TOperandList>(l);
  return true;
}

}  // namespace

// --- Operand lists and fields ------------------------------------------------------------------------

TOperandListBox::TOperandListBox(QWidget* parent, TOperandList list) : QListWidget(parent), list_(list) {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setFont(ArialFont(13));
}

// Only the first item is carried. With no items the data lacks the operand format, so DroppedLine
// refuses it. The caller takes over the returned object.
QMimeData* TOperandListBox::mimeData(const QList<QListWidgetItem*>& items) const {
  auto* mime = new QMimeData;
  if (items.isEmpty()) return mime;
  mime->setText(items.first()->text());
  mime->setData(kOperandMime,
                QByteArray::number(static_cast<int>(list_)) + ";" + QByteArray::number(row(items.first())));
  return mime;
}

TOperandField::TOperandField(QWidget* parent) : QLabel(parent) {
  setAcceptDrops(true);
  // Without this the label would not paint the white Window colour set below.
  setAutoFillBackground(true);
  setFont(ArialFont(13));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Accepting here is what lets Qt go on to deliver the move and drop events; foreign data is left
// unaccepted.
void TOperandField::dragEnterEvent(QDragEnterEvent* event) {
  TOperandList list;
  int row = 0;
  if (DroppedLine(event->mimeData(), list, row)) event->acceptProposedAction();
}

void TOperandField::dragMoveEvent(QDragMoveEvent* event) {
  TOperandList list;
  int row = 0;
  if (DroppedLine(event->mimeData(), list, row)) event->acceptProposedAction();
}

// The data is parsed again because nothing is remembered from the enter or move events.
void TOperandField::dropEvent(QDropEvent* event) {
  TOperandList list;
  int row = 0;
  if (!DroppedLine(event->mimeData(), list, row)) return;
  event->acceptProposedAction();
  if (OnDrop) OnDrop(list, row);
}

// --- The token line ----------------------------------------------------------------------------------

TTokenBox::TTokenBox(QWidget* parent, TPrereqEditorModel& model) : QWidget(parent), model_(model) {
  setFont(ArialFont(13));
  setAutoFillBackground(false);
}

void TTokenBox::Relayout() {
  const QFontMetrics fm(font());
  // The 4 pixels are the 2-pixel inset on each side, which painting adds to the part positions and
  // the mouse handler subtracts.
  model_.Layout([&fm](const std::string& text) { return fm.horizontalAdvance(Q(text)); }, width() - 4, fm.height());
}

void TTokenBox::paintEvent(QPaintEvent*) {
  // Part positions live in the model and must be computed before Parts is read; doing it here
  // means changes need only an update().
  Relayout();
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  // The outline is drawn one pixel beyond the rectangle's size to the right and below, hence the
  // reduction by one.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(font());
  const QFontMetrics fm(font());
  const auto& parts = model_.Parts();
  for (size_t i = 0; i < parts.size(); ++i) {
    const TPart& part = parts[i];
    const QRect r(part.left + 2, part.top + 2, part.width, part.bottom - part.top);
    const bool cursor = static_cast<int>(i) == model_.Cursor();
    if (cursor) p.fillRect(r, QColor(225, 0, 0));
    p.setPen(cursor ? Qt::white : Qt::black);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, Q(part.text));
  }
}

void TTokenBox::mousePressEvent(QMouseEvent* event) {
  // Hit testing uses the same layout as painting, so a part with left 0 is drawn at x 2 and a
  // click there is looked up as 0. A negative part means no token was hit.
  Relayout();
  const int part = model_.PartAt(event->position().toPoint().x() - 2, event->position().toPoint().y() - 2);
  if (part >= 0 && OnClickPart) OnClickPart(part);
}

// --- The dialog ----------------------------------------------------------------------------------------

Tvoreditor::Tvoreditor(const twertecontainer& catalog, QWidget* parent) : QDialog(parent), model_(catalog) {
  setObjectName("voreditor");
  setWindowTitle("Voraussetzungseditor");
  setModal(true);
  setFont(ArialFont(13));
  // Needed for mouseMoveEvent to arrive with no button pressed, so that the hover is cleared.
  setMouseTracking(true);
  setFixedSize(736, 560);

  struct ListPlace {
    const char* name;
    const char* caption;
    TOperandList list;
    int x, width;
  } places[] = {
      {"gliste", "Grundwerte", TOperandList::Grundwerte, 12, 144},
      {"wliste", "Zahlen", TOperandList::Zahlen, 164, 60},
      {"vnliste", "Vor- und Nachteile", TOperandList::VorNachteile, 232, 242},
      {"tliste", "Talente", TOperandList::Talente, 482, 242},
  };
  for (const ListPlace& place : places) {
    MakeCaption(this, (std::string("lbl") + place.name).c_str(), place.caption, place.x, 10);
    auto* list = new TOperandListBox(this, place.list);
    list->setObjectName(place.name);
    list->setGeometry(place.x, 30, place.width, 220);
    for (const engine::TChoice& line : model_.Lines(place.list)) list->addItem(Q(line.text));
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list](QListWidgetItem* item) { ListDoubleClick(list, list->row(item)); });
    // Indexed by the enum value, not by the order of the table.
    lists_[static_cast<int>(place.list)] = list;
  }

  for (int i = 0; i < 3; ++i) {
    auto* field = new TOperandField(this);
    field->setObjectName(QString("op%1").arg(i + 1));
    field->OnDrop = [this, i](TOperandList list, int row) {
      model_.DropOperand(i, list, row);
      RedrawOperands();
    };
    ops_[i] = field;
  }
  // The x of 0 is provisional: RedrawOperands moves the combo and the small "OK" but keeps their
  // widths.
  oliste = MakeCombo(this, "oliste", {0, 262, 120, 24}, ToQStrings(TPrereqEditorModel::Comparisons()));
  ZapButton1 = MakeButton(this, "ZapButton1", "OK", {0, 262, 40, 24});

  struct OperatorButton {
    const char* name;
    const char* caption;
    TPartKind kind;
    int x;
  } operators[] = {{"und", "UND", kPartUnd, 12},
                   {"oder", "ODER", kPartOder, 100},
                   {"auf", "(", kPartAuf, 188},
                   {"zu", ")", kPartZu, 236}};
  for (const OperatorButton& o : operators) {
    // The width test relies on the order of the part kinds: those from kPartAuf on get 40 pixels,
    // those before it 80.
    TZapButton* b = MakeButton(this, o.name, o.caption, {o.x, 298, o.kind >= kPartAuf ? 40 : 80, 24});
    // Copied for the lambda, which outlives the local table.
    const TPartKind kind = o.kind;
    connect(b, &TZapButton::clicked, this, [this, kind] {
      model_.InsertOperator(kind);
      Refresh();
    });
  }
  ZapButton5 = MakeButton(this, "ZapButton5", "löschen", {300, 298, 90, 24});

  box = new TTokenBox(this, model_);
  box->setObjectName("box");
  box->setGeometry(12, 332, 712, 100);
  // A click goes through the scroll bar, whose valueChanged handler moves the model's cursor and
  // refreshes, so both ways of moving share one path.
  box->OnClickPart = [this](int part) { ScrollBar1->setValue(part); };
  ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar1->setGeometry(12, 436, 712, 16);

  auto* hint = MakeCaption(this, "anleitung",
                           "Die Elemente der Voraussetzung mit der Maus in die weißen Felder ziehen. Ein Doppelklick "
                           "füllt das nächste freie Feld. Die rote Marke zeigt die Position für die nächste Änderung.",
                           12, 462, false);
  hint->setWordWrap(true);
  hint->setGeometry(12, 462, 712, 40);
  TZapButton* abbruch = MakeButton(this, "abbruch", "Abbruch", {12, 520, 100, 26});
  TZapButton* ok = MakeButton(this, "ok", "OK", {624, 520, 100, 26});

  connect(oliste, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (filling_) return;
    model_.SetComparison(index);
    RedrawOperands();
  });
  connect(ZapButton1, &TZapButton::clicked, this, [this] {
    if (model_.InsertLeaf()) Refresh();
  });
  connect(ZapButton5, &TZapButton::clicked, this, [this] {
    model_.RemoveAtCursor();
    Refresh();
  });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) {
    if (filling_) return;
    model_.SetCursor(value);
    Refresh();
  });
  connect(abbruch, &TZapButton::clicked, this, &QDialog::reject);
  connect(ok, &TZapButton::clicked, this, &Tvoreditor::OkClick);
}

std::optional<std::string> Tvoreditor::Edit(const std::string& notation) {
  model_.Load(notation);
  // Selecting the loaded comparison would otherwise fire the combo's handler and write back into
  // the model.
  filling_ = true;
  oliste->setCurrentIndex(model_.Comparison());
  filling_ = false;
  Refresh();
  // Cleared before each run so that "Abbruch" cannot return the result of an earlier one.
  result_.reset();
  SetOpeningFocus(lists_[0]);
  CenterOnScreen(this);
  ExecModal();
  Hover(nullptr);
  return result_;
}

void Tvoreditor::Refresh() {
  // Setting the range can itself change the value: at 5, a new maximum of 4 moves the bar to 4 and
  // signals. Unguarded, that would set the cursor and re-enter Refresh.
  filling_ = true;
  ScrollBar1->setRange(0, model_.LastIndex());
  ScrollBar1->setValue(model_.Cursor());
  filling_ = false;
  ZapButton5->setVisible(model_.CursorOnToken());
  RedrawOperands();
  box->update();
}

void Tvoreditor::RedrawOperands() {
  // Each field is as wide as its text; the comparison, the further fields and the small "OK"
  // follow 10 pixels apart. Three long names would not fit side by side: each field then takes
  // at most a third of the room left, shortened with "..." and the whole text as its hint.
  const QFontMetrics fm(ops_[0]->font());
  const int y = 262, h = 24;
  const int room = width() - 24 - oliste->width() - ZapButton1->width() - 3 * 10;
  // With a width of 736, a combo of 120 and a button of 40, room is 522 and a field gets at most
  // 174.
  const int widest = room / 3;
  int x = 12;
  // Each call advances x, so the order of calls is the order on screen, and a field that is
  // skipped leaves no gap.
  auto place = [&](QWidget* w, int w_) {
    w->setGeometry(x, y, w_, h);
    x += w_ + 10;
  };
  auto placeField = [&](int i) {
    const QString text = Q(model_.OperandText(i));
    const int needed = fm.horizontalAdvance(text) + 4;
    // A text 200 pixels wide needs 204, exceeds 174 and is shortened to 170, leaving the same 4
    // spare pixels.
    ops_[i]->setText(needed <= widest ? text : fm.elidedText(text, Qt::ElideRight, widest - 4));
    ops_[i]->setToolTip(needed <= widest ? QString() : text.trimmed());
    place(ops_[i], std::min(needed, widest));
  };
  placeField(0);
  place(oliste, oliste->width());
  for (int i = 1; i < 3; ++i) {
    ops_[i]->setVisible(model_.OperandVisible(i));
    if (model_.OperandVisible(i)) placeField(i);
  }
  place(ZapButton1, ZapButton1->width());
  ZapButton1->setVisible(model_.LeafReady());
}

// Takes the same kind of list and line as a drop, but the model picks the field; if it returns
// false, nothing is redrawn.
void Tvoreditor::ListDoubleClick(TOperandListBox* list, int row) {
  if (model_.FillNextOperand(list->List(), row)) RedrawOperands();
}

bool Tvoreditor::eventFilter(QObject* watched, QEvent* event) {
  // A key pressed in a list refreshes the display.
  if (event->type() == QEvent::KeyPress && qobject_cast<TOperandListBox*>(watched)) box->update();
  // The key is passed on, so the list still handles it; the update above only schedules a repaint.
  return QDialog::eventFilter(watched, event);
}

void Tvoreditor::OkClick() {
  TResult<std::string> notation = model_.Compose();
  if (!ShowRefusal(notation.Status())) return;  // the tokens stay for the correction
  // Must be stored before accept(), which ends the modal run after which Edit returns it. On a
  // refusal it stays empty and the dialog open.
  result_ = notation.Value();
  accept();
}

void Tvoreditor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tvoreditor::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
