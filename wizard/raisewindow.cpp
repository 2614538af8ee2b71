/*
 * Builds the widgets that two step windows share, fills them from the step model's view and turns
 * clicks, typing and wheel turns into model calls. Handlers never change a value on screen
 * themselves: they call the model, then redraw through Done if the action can be refused, or
 * directly through Refresh. A redraw is framed by BeginRefresh and EndRefresh; in between filling_
 * stops signals raised by the widgets from reaching the model as user input. The Build functions
 * have to run before the first redraw, because the cell pointers are null until then.
 */
#include "wizard/raisewindow.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "shell/themedwindow.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// With a null editor nothing is followed, and Done then redraws this window itself after a
// successful action.
template <class M>
void TRaiseWindow<M>::SetEditor(Teditor* editor) {
  editor_ = editor;
  model_.SetEditor(editor);
  // Beside the editor the editor redraws its satellites; in creation the step follows itself.
  following_ = editor ? editor->Changes()->Follow([this] {
    // A hidden window lets the notice pass, so it needs a Refresh when it is shown again.
    if (this->isVisible() && model_.Creation()) Refresh();
  })
                      : nullptr;
}

template <class M>
void TRaiseWindow<M>::SetUpWindow(const char* name, const char* title, int width, int height) {
  SetUpToolWindow(this, name, title, width, height);
}

template <class M>
TZapLabel* TRaiseWindow<M>::Label(const char* name, const QString& text, QRect geometry, TZLType kind) {
  auto* l = new TZapLabel(this, text);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->SetKind(kind);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

template <class M>
TZapLabel* TRaiseWindow<M>::Clickable(const QString& name, const QString& text, QRect geometry, TZLType kind,
                                      int pixels) {
  return MakeClickLabel(this, name, text, geometry, kind, pixels, true);
}

// `i` is the place on the window, below kTalentRows, not an entry of the scrolled list. Row 3
// stands at 30 + 3 * 20 = 90. The input field lies over the value label, and ShowValueCells shows
// one of the two.
template <class M>
void TRaiseWindow<M>::BuildValueCells(int i, const TValueColumns& x) {
  const int y = kRowTop + i * kRowHeight;
  const QString n = QString::number(i);
  TValueCells& c = cells_[i];
  c.gp = Label(("gp" + n).toUtf8().constData(), "0", {x.gp, y, 34, kRowHeight}, tzlvalue);
  c.gp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  c.minus = Clickable("min" + n, "-", {x.minus, y, 14, kRowHeight}, tzlred, 15);
  c.val = Label(("val" + n).toUtf8().constData(), "0", {x.val, y, 26, kRowHeight}, tzlvalue);
  c.val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  c.ed = new TZapEdit(this);
  c.ed->setObjectName("ed" + n);
  c.ed->setGeometry(x.val - 4, y + 1, 32, kRowHeight - 2);
  c.ed->SetKind(Tzapedkinds::tzeint);
  c.ed->setAlignment(Qt::AlignRight);
  // eventFilter recognises a value field by this property and reads the row from it.
  c.ed->setProperty("tag", i);
  c.ed->installEventFilter(this);
  c.ed->hide();
  c.plus = Clickable("plu" + n, "+", {x.plus, y, 14, kRowHeight}, tzlgreen, 15);
  connect(c.plus, &TZapLabel::clicked, this, [this, i] { Done(model_.Raise(i)); });
  connect(c.minus, &TZapLabel::clicked, this, [this, i] { Done(model_.Lower(i)); });
  // QLineEdit also emits this when it loses the focus, so a value left with Tab or the mouse still
  // reaches the model.
  connect(c.ed, &QLineEdit::editingFinished, this, [this, i] { Typed(i); });
}

template <class M>
void TRaiseWindow<M>::BuildScrollBar(int x) {
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName("ScrollBar1");
  scroll_->setGeometry(x, kRowTop, 16, kTalentRows * kRowHeight);
  scroll_->setPageStep(17);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    // ShowCommon's setMaximum and setValue can both emit valueChanged; without this check a redraw
    // would scroll the model and start a second redraw inside the first.
    if (filling_) return;
    model_.Scroll(v);
    Refresh();
  });
}

template <class M>
void TRaiseWindow<M>::BuildModeButtons(QRect special, QRect selfStudy) {
  special_ = new TZapButton(this, "spezielle Erfahrung");
  special_->setObjectName("ZapButton11");
  special_->setGeometry(special);
  connect(special_, &TZapButton::clicked, this, [this] {
    model_.ToggleSpecial();
    Refresh();
  });
  selfStudy_ = new TZapButton(this, "Selbststudium");
  selfStudy_->setObjectName("ZapButton12");
  selfStudy_->setGeometry(selfStudy);
  connect(selfStudy_, &TZapButton::clicked, this, [this] {
    model_.ToggleSelfStudy();
    Refresh();
  });
}

template <class M>
void TRaiseWindow<M>::BuildHistory(int y, int width, int undoX, int redoX) {
  auto history = [&](const char* name, const char* text, const char* hint, int x) {
    TZapLabel* l = Clickable(name, text, {x, y, width, 20}, tzlbutton, 13);
    l->setToolTip(hint);
    return l;
  };
  undo_ = history("ZapLabel14", "<<UNDO", "eine Änderung zurücknehmen", undoX);
  redo_ = history("ZapLabel15", "REDO>>", "eine Änderung wiederherstellen", redoX);
  connect(undo_, &TZapLabel::clicked, this, [this] {
    if (undo_->isEnabled()) Done(model_.Undo());
  });
  connect(redo_, &TZapLabel::clicked, this, [this] {
    if (redo_->isEnabled()) Done(model_.Redo());
  });
}

// After true the caller must reach EndRefresh, or scrolling and typing stay ignored. After false
// filling_ is untouched and there is nothing to end.
template <class M>
bool TRaiseWindow<M>::BeginRefresh() {
  if (!model_.Creation() && editor_ && editor_->Hero() && editor_->Hero() != model_.Hero()) ShowAP();
  if (!model_.Hero()) return false;
  filling_ = true;
  return true;
}

template <class M>
bool TRaiseWindow<M>::ShowValueCells(int i, const TRowView& row) {
  TValueCells& c = cells_[i];
  // All cells follow the row first; the lines below then hide those that a visible row does not
  // need, so this has to come before them.
  for (QWidget* w : std::initializer_list<QWidget*>{c.gp, c.minus, c.val, c.ed, c.plus}) w->setVisible(row.visible);
  if (!row.visible) return false;
  c.gp->setText(Q(row.cost));
  c.val->setText(QString::number(row.value));
  c.val->setVisible(!row.valueEdit);
  c.ed->setVisible(row.valueEdit);
  // A field with the focus keeps its text, since a redraw would otherwise overwrite what is being
  // typed.
  if (row.valueEdit && !c.ed->hasFocus()) c.ed->setText(QString::number(row.value));
  c.minus->setVisible(row.minus);
  c.plus->setVisible(row.plus);
  c.plus->setToolTip("Kosten: " + Q(row.cost));
  return true;
}

template <class M>
void TRaiseWindow<M>::ShowCommon(const TView& v) {
  costHeading_->setText(Q(v.costHeading));
  scroll_->setVisible(v.scrollBar);
  // The maximum goes before the value because QScrollBar clamps: with an old maximum of 0, a
  // scroll of 12 would end up as 0.
  scroll_->setMaximum(v.scrollMax);
  scroll_->setValue(v.scroll);
  for (QWidget* w : std::initializer_list<QWidget*>{activationsCaption_, activations_, restCaption_, rest_})
    w->setVisible(v.creation);
  activations_->setText(QString::number(v.activations));
  rest_->setText(Q(v.restGP));
  special_->setVisible(v.modeButtons);
  selfStudy_->setVisible(v.modeButtons);
  const QColor yellow(255, 255, 0), grey(128, 128, 128);
  special_->SetFontColor(v.raiseMode == kRaiseSpecial ? yellow : grey);
  selfStudy_->SetFontColor(v.raiseMode == kRaiseSelfStudy ? yellow : grey);
  undo_->setEnabled(v.undo);
  redo_->setEnabled(v.redo);
  undo_->SetKind(v.undo ? tzlbutton : tzltext);
  redo_->SetKind(v.redo ? tzlbutton : tzltext);
}

// A refusal redraws too, so that a rejected entry gives way to the model's value once its field
// has lost the focus.
template <class M>
void TRaiseWindow<M>::Done(const TStatus& status) {
  // A done action redraws every window showing the hero through the notice its model raised.
  if (!ShowRefusal(status) || !following_) Refresh();
}

// Hiding a focused field during a redraw takes its focus and so emits editingFinished; filling_
// keeps that from counting as an entry.
template <class M>
void TRaiseWindow<M>::Typed(int row) {
  if (filling_) return;
  Done(model_.TypeValue(row, cells_[row].ed->text().toStdString()));
}

template <class M>
bool TRaiseWindow<M>::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<TZapEdit*>(watched);
  const QVariant tag = edit ? edit->property("tag") : QVariant();
  // Selecting is queued because the mouse press that gave the focus is handled after FocusIn and
  // would clear the selection again.
  if (tag.isValid() && event->type() == QEvent::FocusIn)
    QMetaObject::invokeMethod(
        edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
  if (tag.isValid() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      const int row = tag.toInt();
      Typed(row);
      // The result indexes cells_ unchecked, so NextRow must return a row from 0 to kTalentRows -
      // 1.
      const int next = NextRow(row);
      cells_[next].ed->setFocus();
      cells_[next].ed->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Only the direction counts, not the distance: a delta of -120 passes true, +120 passes false.
template <class M>
void TRaiseWindow<M>::wheelEvent(QWheelEvent* event) {
  if (!scroll_->isVisible()) return;
  model_.Wheel(event->angleDelta().y() < 0);
  Refresh();
}

// The member bodies are compiled only here and the header declares these instances extern, so a
// further step model needs a line in both places.
template class TRaiseWindow<TStep3Model>;
template class TRaiseWindow<TStep4Model>;

}  // namespace ormel
