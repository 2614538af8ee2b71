#pragma once
// Tsonderregeln: "Sonderregeln", one special rule of a template.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "shell/modalseam.h"
#include "templates/sonderregelnmodel.h"

class QComboBox;
class QListWidget;

namespace ormel {

class Tsonderregeln : public QDialog, public TModalSeam<Tsonderregeln> {
  Q_OBJECT
 public:
  explicit Tsonderregeln(const twertecontainer& catalog, QWidget* parent = nullptr);

  /// Shows the entry (empty for a new one) modally; the composed entry on "OK", else nothing.
  std::optional<std::string> Edit(const std::string& entry);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  void Redraw();
  void OkClick();

  TSonderregelnModel model_;
  QComboBox* kat;
  QListWidget* verf;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  std::optional<std::string> result_;
  bool filling_ = false;
};

}  // namespace ormel
