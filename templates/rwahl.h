#pragma once
// Trwahl: "Repräsentation wählen", the representation of a spell the bonus editor grants.
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "shell/modalseam.h"
#include "templates/bonuseditormodel.h"

namespace ormel {

class TZapButton;
struct TCatalogTables;

class Trwahl : public QDialog, public TModalSeam<Trwahl> {
  Q_OBJECT
 public:
  explicit Trwahl(const TCatalogTables& tables, QWidget* parent = nullptr);

  /// Shows the choice modally: the chosen representation (empty code for "--- eigene ---", also
  /// after a digit key, which is handed back), or nothing when the dialog was closed.
  std::optional<TReprChoice> Choose();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  void Pick(int index);

  std::vector<std::string> codes_;
  std::vector<TZapButton*> buttons_;
  std::optional<TReprChoice> result_;
  int digit_ = -1;
};

}  // namespace ormel
