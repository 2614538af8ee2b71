#pragma once
// Tvoreditor: "Voraussetzungseditor", the prerequisites of a template composed from tokens.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "shell/modalseam.h"
#include "templates/prereqeditormodel.h"

class QComboBox;
class QScrollBar;

namespace ormel {

class TZapButton;
class TZapLabel;

/// The mime type of a line dragged from one of the four operand lists: "list;row".
inline constexpr const char* kOperandMime = "application/x-ormel-operand";

/// An operand list whose dragged lines say which list and line they come from.
class TOperandListBox : public QListWidget {
  Q_OBJECT
 public:
  TOperandListBox(QWidget* parent, TOperandList list);
  TOperandList List() const { return list_; }

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

 private:
  TOperandList list_;
};

/// An operand field: white, " ??? " when empty, takes lines dropped from the operand lists only.
class TOperandField : public QLabel {
  Q_OBJECT
 public:
  explicit TOperandField(QWidget* parent);
  /// Called with the list and line of an accepted drop.
  std::function<void(TOperandList, int)> OnDrop;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

/// The drawing area of the token line; a click moves the cursor to the token under it.
class TTokenBox : public QWidget {
  Q_OBJECT
 public:
  TTokenBox(QWidget* parent, TPrereqEditorModel& model);
  std::function<void(int)> OnClickPart;
  /// Lays the tokens out at the box's width.
  void Relayout();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TPrereqEditorModel& model_;
};

class Tvoreditor : public QDialog, public TModalSeam<Tvoreditor> {
  Q_OBJECT
 public:
  explicit Tvoreditor(const twertecontainer& catalog, QWidget* parent = nullptr);

  /// Shows the notation modally as tokens; the checked notation on "OK", else nothing.
  std::optional<std::string> Edit(const std::string& notation);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void RedrawOperands();
  void ListDoubleClick(TOperandListBox* list, int row);
  void OkClick();

  TPrereqEditorModel model_;
  std::array<TOperandListBox*, 4> lists_{};
  std::array<TOperandField*, 3> ops_{};
  QComboBox* oliste;
  TZapButton* ZapButton1;
  TZapButton* ZapButton5;
  TTokenBox* box;
  QScrollBar* ScrollBar1;
  std::optional<std::string> result_;
  bool filling_ = false;
};

}  // namespace ormel
