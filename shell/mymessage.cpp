/*
 * Asks a question in a modal dialog whose widgets are built once and then rearranged for each
 * call. Ask and AskValue fill in the texts and go through ShowModal, which lays out the button
 * set, puts the focus on the least harmful answer and runs the dialog. An answer ends in Finish,
 * which stores the result code that ShowModal returns. "OK" takes the way through PressOK, whether
 * by click, Enter in the field or Escape, so that the input check cannot be passed by. Layout
 * starts with LayoutFor, and LayoutDetail then shifts what it has placed.
 */
#include "shell/mymessage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "base/dialogs.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/inputcheck.h"
#include "shell/outfits.h"

namespace ormel {
namespace {

constexpr int kClientWidth = 404;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 20;
constexpr int kInputHeight = 21;

TZapButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new TZapButton(parent, caption);
  b->setObjectName(name);
  b->SetColor(Qt::black);
  b->SetFontColor(Qt::white);
  b->setFont(ArialFont(13));
  b->resize(kButtonWidth, kButtonHeight);
  return b;
}

}  // namespace

Tmymessage::Tmymessage(QWidget* parent) : QDialog(parent) {
  setObjectName("mymessage");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ArialFont(13));
  // Without tracking, Qt delivers mouse moves only while a button is held, and mouseMoveEvent
  // could not reset the hover as the pointer passes over the bare dialog.
  setMouseTracking(true);
  setWindowTitle("Hinweis");

  message_ = new TZapLabel(this);
  message_->setObjectName("meldung");
  message_->setFont(ArialFont(15, true));
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  message_->setWordWrap(true);
  message_->SetKind(tzlvalue);
  message_->SetFontColor(QColor(0, 0, 128));
  message_->setGeometry(8, 5, 385, 18);

  error_ = new TZapLabel(this);
  error_->setObjectName("fehler");
  error_->setFont(ArialFont(15, true));
  error_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  error_->setWordWrap(true);
  error_->SetKind(tzlred);
  error_->setGeometry(8, 30, 385, 18);

  input_ = new QLineEdit(this);
  input_->setObjectName("eingabe");
  input_->setGeometry(24, 30, 353, kInputHeight);
  input_->installEventFilter(this);
  // Follows each change of the text, also the presets from Ask and AskValue, so lastInput_ keeps
  // what stood in the field even when the question was cancelled.
  connect(input_, &QLineEdit::textChanged, this, [this](const QString& t) { lastInput_ = t; });

  nein_ = MakeButton(this, "btnNein", "Nein");
  auslassen_ = MakeButton(this, "btnAuslassen", "auslassen");
  spaeter_ = MakeButton(this, "btnSpaeter", "Später");
  abbruch_ = MakeButton(this, "btnAbbruch", "Abbruch");
  ok_ = MakeButton(this, "btnOK", "OK");
  ja_ = MakeButton(this, "btnJa", "Ja");
  connect(ja_, &TZapButton::clicked, this, [this] { Finish(kResYes); });
  connect(nein_, &TZapButton::clicked, this, [this] { Finish(kResNo); });
  connect(abbruch_, &TZapButton::clicked, this, [this] { Finish(kResCancel); });
  connect(auslassen_, &TZapButton::clicked, this, [this] { Finish(kResIgnore); });
  connect(spaeter_, &TZapButton::clicked, this, [this] { Finish(kResLater); });
  connect(ok_, &TZapButton::clicked, this, [this] { PressOK(); });

  // A detail (what another program printed) stays closed until asked for.
  detailButton_ = MakeButton(this, "btnDetails", "Details anzeigen");
  detailButton_->resize(160, kButtonHeight);
  detailButton_->setVisible(false);
  detailText_ = new QPlainTextEdit(this);
  detailText_->setObjectName("details");
  detailText_->setReadOnly(true);
  detailText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  detailText_->setVisible(false);
  connect(detailButton_, &TZapButton::clicked, this, [this] {
    const bool open = !detailText_->isVisible();
    // LayoutDetail adds its offset to the current height and button positions, so these are first
    // set back to their plain values. Without this the dialog would grow at each click.
    LayoutFor(buttons_, withInput_);
    LayoutDetail(open);
  });
}

int Tmymessage::AskWithDetail(const QString& text, const QString& detail, int buttons) {
  // Set before Ask, because ShowModal reads it through LayoutDetail, and cleared afterwards so
  // that the next plain Ask shows no detail button.
  detail_ = detail;
  const int result = Ask(text, buttons, 0);
  detail_.clear();
  return result;
}

void Tmymessage::LayoutDetail(bool open) {
  const bool has = !detail_.isEmpty();
  detailButton_->setVisible(has);
  detailText_->setVisible(has && open);
  if (!has) return;
  constexpr int kRow = kButtonHeight + 8, kBox = 140;
  // LayoutFor moves ok_ even when it is hidden, so its y gives the row for any button set.
  const int row = ok_->y();  // the button row of LayoutFor
  // Closed, the detail button adds 28 pixels; open, the box adds 148 more, 176 in all. With a text
  // 18 high and no input field, the buttons move from y 43 to 219 and the height goes from 98 to
  // 274.
  const int extra = kRow + (open ? kBox + 8 : 0);
  detailButton_->SetCaption(open ? "Details ausblenden" : "Details anzeigen");
  detailButton_->move(8, row);
  detailText_->setPlainText(detail_);
  detailText_->setGeometry(8, row + kRow, kClientWidth - 16, kBox);
  for (TZapButton* b : {ja_, nein_, ok_, abbruch_, auslassen_, spaeter_}) b->move(b->x(), b->y() + extra);
  setFixedSize(kClientWidth, height() + extra);
}

void Tmymessage::SetNextAnswer(int result, const QString& input) {
  // A null string means that nothing is typed, while an empty but non-null one is typed and clears
  // the field.
  bool typeInput = !input.isNull();
  SetNextAction([result, input, typeInput](Tmymessage& m) {
    if (typeInput && !m.input_->isHidden()) m.input_->setText(input);
    m.Press(result);  // a refused input or a missing button leaves the dialog open: cancel
  });
}

int Tmymessage::Ask(const QString& text, int buttons, int mode) {
  if (mode == 0) setWindowTitle("Hinweis");
  if (mode == 1) setWindowTitle("Eingabe");
  input_->setText(lastInput_);
  message_->setText(text);
  return ShowModal(buttons, mode == 1);
}

int Tmymessage::AskValue(const QString& prompt, QString& value, bool withSkip) {
  setWindowTitle("Eingabe");
  input_->setText(value);
  message_->setText(prompt);
  int result = ShowModal(withSkip ? kOKAbbruchAuslassen : kOKAbbruch, true);
  // Reached only after PressOK has accepted the text. On cancel or "auslassen" the caller's value
  // stays as it was.
  if (result == kResOK) value = input_->text();
  return result;
}

// Sets the whole geometry from the height of the message text, so that text must be set before the
// call. The error is emptied first, which removes the one left by an earlier question.
void Tmymessage::LayoutFor(int buttons, bool withInput) {
  buttons_ = buttons;
  error_->clear();
  const int labelHeight = message_->TextHeight();
  message_->setGeometry(8, 5, 385, labelHeight);
  int height = labelHeight + 80;
  const int below = message_->y() + labelHeight;
  input_->setGeometry(24, below, 353, kInputHeight);
  input_->setVisible(withInput);
  if (withInput) height += kInputHeight;
  error_->setGeometry(8, below + (withInput ? kInputHeight : 0), 385, error_->TextHeight());
  setFixedSize(kClientWidth, height);

  ja_->setVisible(buttons & kBtnJa);
  nein_->setVisible(buttons & kBtnNein);
  ok_->setVisible(buttons & kBtnOK);
  abbruch_->setVisible(buttons & kBtnAbbruch);
  auslassen_->setVisible(buttons & kBtnAuslassen);
  spaeter_->setVisible(buttons & kBtnSpaeter);
  // With a text 18 high the dialog is 98 high and the buttons start at 43; the input field makes
  // that 119 and 64, with the field at 23 and the error line at 44, between field and buttons.
  const int top = height - kButtonHeight - 35;
  // "OK" alone is centred at x 152; with any other bit in the set the right place is x 299. "OK"
  // and "Ja" share that place, so a set should hold only one of them.
  const int right = buttons == kBtnOK ? (kClientWidth - kButtonWidth) / 2 : kClientWidth - kButtonWidth - 5;
  ok_->move(right, top);
  ja_->move(right, top);
  nein_->move(8, top);
  abbruch_->move(152, top);
  // "auslassen" shares its place with "Abbruch"; when both are shown it takes the free left place.
  auslassen_->move((buttons & kBtnAbbruch) && !(buttons & kBtnNein) ? 8 : 152, top);
  spaeter_->move(152, top);  // "Später" is never offered beside "Abbruch"
}

int Tmymessage::ShowModal(int buttons, bool withInput) {
  buttons_ = buttons;
  withInput_ = withInput;
  // LayoutFor has to run before LayoutDetail, which builds on its positions, and both before
  // CenterOnScreen, which needs the final size.
  LayoutFor(buttons, withInput);
  LayoutDetail(false);
  // The default for a dialog that closes without passing through Finish; it also wipes the answer
  // to the previous question.
  result_ = kResCancel;
  CenterOnScreen(this);
  // Enter answers at once: in the input field as "OK", otherwise on the button that loses nothing.
  SetOpeningFocus(withInput ? static_cast<QWidget*>(input_) : ButtonOf(SafeAnswer(buttons)));
  ExecModal([this] { Finish(kResCancel); });
  Hover(nullptr);
  return result_;
}

// The order of the tests decides, since a set can match several of them: the full set of "Ja",
// "Nein" and "Abbruch" must be recognised before the test for "Nein" alone, which it would also
// satisfy.
int Tmymessage::SafeAnswer(int buttons) {
  // "Ungesicherte Änderungen ... wiederherstellen?": "Später" keeps the copy for the next start.
  if (buttons & kBtnSpaeter) return kResLater;
  // "Werte wurden verändert! Jetzt Speichern?": saving keeps the work.
  if ((buttons & kJaNeinAbbruch) == kJaNeinAbbruch) return kResYes;
  // "Soll ... gelöscht / abgebrochen werden?", "Damit verfallen ...": "Nein" leaves all as it is.
  if (buttons & kBtnNein) return kResNo;
  if (buttons & kBtnAbbruch) return kResCancel;
  if (buttons & kBtnOK) return kResOK;
  return buttons & kBtnJa ? kResYes : kResIgnore;
}

// Differs from SafeAnswer where "Abbruch" stands beside other choices: for "Ja", "Nein" and
// "Abbruch" the focus is on "Ja", but Escape cancels.
int Tmymessage::EscapeAnswer(int buttons) { return buttons & kBtnAbbruch ? kResCancel : SafeAnswer(buttons); }

// A result without a button of its own falls to "Abbruch", so the pointer is always one of the six
// answer buttons.
TZapButton* Tmymessage::ButtonOf(int result) const {
  return result == kResOK       ? ok_
         : result == kResYes    ? ja_
         : result == kResNo     ? nein_
         : result == kResIgnore ? auslassen_
         : result == kResLater  ? spaeter_
                                : abbruch_;
}

void Tmymessage::Press(int result) {
  TZapButton* button = ButtonOf(result);
  if (button->isHidden()) return;  // only the buttons of the set can be pressed
  button->Click();
}

void Tmymessage::PressOK() {
  // A hidden field is not checked, so text left from an earlier question cannot block the "OK" of
  // a plain notice.
  if (!input_->isHidden() && !IsPlainInput(input_->text().toStdString())) {
    error_->setText(kSonderzeichenText);
    // LayoutFor measured the label while it was empty; now that it has text, its height is taken
    // again. The dialog stays open for a correction.
    error_->setGeometry(error_->x(), error_->y(), 385, error_->TextHeight());
    return;
  }
  Finish(kResOK);
}

void Tmymessage::Finish(int result) {
  // Stored before accept() ends the modal loop. Cancel is also closed with accept(), so the answer
  // has to be read from result_ and not from the dialog code of QDialog.
  result_ = result;
  accept();
}

// Sees the keys of the input field before the field does. Enter is swallowed even when PressOK
// refuses the text, so QDialog does not act on the same key press.
bool Tmymessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      PressOK();
      return true;  // Enter acts as "OK" and goes no further
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Tmymessage::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    // Escape is "Abbruch", and where the set has none the answer that loses nothing; the close
    // box stays cancel.
    e->accept();
    const int answer = EscapeAnswer(buttons_);
    // "OK" must not go straight to Finish here, or Escape would skip the input check in a set that
    // offers nothing safer.
    if (answer == kResOK)
      PressOK();
    else
      Finish(answer);
    return;
  }
  QDialog::keyPressEvent(e);
}

void Tmymessage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tmymessage::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
