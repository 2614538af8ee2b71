#pragma once
// Tdetails: the entry chooser "Auswahl" that lets the user pick one line of a list.
#include <QDialog>
#include <functional>
#include <memory>

#include "controls/qtlistbox.h"
#include "shell/modalseam.h"

class QListWidget;

namespace ormel {

class TListHelper;
class TZapButton;
class TZapLabel;

class Tdetails : public QDialog, public TModalSeam<Tdetails> {
  Q_OBJECT
 public:
  explicit Tdetails(QWidget* parent = nullptr);

  /// The chooser's list as the core sees it (TListHelper::Bind).
  IListBox& ListBox() { return *listBox_; }
  void SetPrompt(const QString& text);
  /// Fills the list with the helper's lines (sorted when wanted), shows the chooser modally and,
  /// on OK, tells the helper which line was chosen. Returns OK (1) or cancel (2).
  int Choose(const QString& prompt, TListHelper& helper, bool sorted);
  /// Shows the chooser modally with the lines it has: OK (1) or cancel (2).
  int ShowModal();
  /// The text of the selected line; empty when none is selected.
  QString SelectedText() const;
  bool HasSelection() const;

  // Tests answer the chooser with SetNextAction (TModalSeam: the action runs once the next
  // ShowModal shows it; left open, it closes with cancel) or with SetNextAnswer.

  /// The next ShowModal selects the line with `text` (without text: the first line) and presses
  /// OK; it cancels when `result` is cancel, the text is no line of the list or the list is empty.
  static void SetNextAnswer(int result, const QString& text = QString());

 protected:
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  void Finish(int result);
  TZapLabel* prompt_;
  QListWidget* list_;
  TZapButton* ok_;
  TZapButton* abbruch_;
  std::unique_ptr<TQtListBox> listBox_;
  int result_ = 2;
};

}  // namespace ormel
