#pragma once
// Tmymessage: the message dialog for notices, questions with a button set, and one line of input.
#include <QDialog>
#include <QString>
#include <functional>

#include "shell/modalseam.h"

class QLineEdit;
class QPlainTextEdit;

namespace ormel {

class TZapButton;
class TZapLabel;

class Tmymessage : public QDialog, public TModalSeam<Tmymessage> {
  Q_OBJECT
 public:
  explicit Tmymessage(QWidget* parent = nullptr);

  /// Mode 0: caption "Hinweis"; mode 1: caption "Eingabe" with the input field (preset with the
  /// last input); any other mode keeps the caption and hides the field. Returns the result of the
  /// pressed button (1 OK, 2 cancel, 5 ignore, 6 yes, 7 no); the close box gives cancel.
  int Ask(const QString& text, int buttons, int mode);
  /// As Ask in mode 0, with a button "Details anzeigen" that opens `detail` (a program's raw
  /// output, say) in a read-only box below the text; an empty detail gives a plain Ask.
  int AskWithDetail(const QString& text, const QString& detail, int buttons);
  /// Caption "Eingabe", the field preset with `value`, buttons "OK", "Abbruch" (and "auslassen"
  /// when `withSkip`). On OK `value` becomes the typed text.
  int AskValue(const QString& prompt, QString& value, bool withSkip);
  /// The text last typed into the input field (kept between calls).
  QString LastInput() const { return lastInput_; }

  /// Presses the button that gives `result`, as a click would (the input check included);
  /// nothing happens when that button is not part of the shown set.
  void Press(int result);

  /// The answer that loses nothing for a button set: the button in focus when the dialog opens
  /// ("Ja" for 11, "Nein" where there is one, else "Abbruch", else "OK").
  static int SafeAnswer(int buttons);
  /// The answer Escape gives: "Abbruch" where the set has it, else the one that loses nothing.
  static int EscapeAnswer(int buttons);

  // Tests answer the dialog with SetNextAction (TModalSeam: the action runs once the next Ask or
  // AskValue shows it; left open, it closes with cancel) or with SetNextAnswer.

  /// The next Ask or AskValue types `input` (when given and the field is shown) and presses the
  /// button of `result`. If the dialog refuses the input, or the set has no such button, it is
  /// then closed with cancel.
  static void SetNextAnswer(int result, const QString& input = QString());

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int ShowModal(int buttons, bool withInput);
  void LayoutFor(int buttons, bool withInput);
  /// Below the text: the detail button, and the detail box when `open`; the dialog grows.
  void LayoutDetail(bool open);
  void PressOK();
  void Finish(int result);
  TZapButton* ButtonOf(int result) const;

  TZapLabel* message_;
  TZapLabel* error_;
  QLineEdit* input_;
  TZapButton* ja_;
  TZapButton* nein_;
  TZapButton* ok_;
  TZapButton* abbruch_;
  TZapButton* auslassen_;
  TZapButton* spaeter_;
  TZapButton* detailButton_;
  QPlainTextEdit* detailText_;
  QString detail_;
  int buttons_ = 0;
  bool withInput_ = false;
  QString lastInput_;
  int result_ = 2;
};

}  // namespace ormel
