#pragma once
// Tvnkosten: "Vor-/Nachteilkosten", a new price for one advantage or disadvantage of a template.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "shell/modalseam.h"
#include "templates/vnkostenmodel.h"

class QLineEdit;
class QListWidget;

namespace ormel {

class Tvnkosten : public QDialog, public TModalSeam<Tvnkosten> {
  Q_OBJECT
 public:
  explicit Tvnkosten(const twertecontainer& catalog, QWidget* parent = nullptr);

  /// Shows the entry (empty for a new one) modally; the composed entry on "OK", else nothing.
  std::optional<std::string> Edit(const std::string& entry);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  void OkClick();

  TVNKostenModel model_;
  QListWidget* liste;
  QLineEdit* kosten;
  std::optional<std::string> result_;
};

}  // namespace ormel
