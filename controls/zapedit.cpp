/*
 * Joins a line edit to the field rules: IsValid hands the stored kind and limits with the current
 * text to IsValidFieldText and changes nothing.
 */
#include "controls/zapedit.h"

#include "controls/accessible.h"
#include "controls/qtcolour.h"

namespace ormel {

TZapEdit::TZapEdit(QWidget* parent) : QLineEdit(parent) {
  setFont(ArialFont(13));
  InstallAccessibleControls();  // names the field by its label when its window is shown
}

bool TZapEdit::IsValid() const { return IsValidFieldText(kind_, limited_, min_, max_, text().toStdString()); }

void TZapEdit::Assign(const TZapEdit& o) {
  setGeometry(o.geometry());
  setFont(o.font());
  setPalette(o.palette());
  setText(o.text());
  setToolTip(o.toolTip());
  // isHidden() asks for the field's own state; isVisible() would also be false whenever the parent
  // is hidden.
  setVisible(!o.isHidden());
  setEnabled(o.isEnabled());
  kind_ = o.kind_;
  limited_ = o.limited_;
  min_ = o.min_;
  max_ = o.max_;
  check_ = o.check_;
  beep_ = o.beep_;
}

}  // namespace ormel
