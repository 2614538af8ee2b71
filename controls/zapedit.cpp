#include "controls/zapedit.h"

#include <QToolTip>
#include <QValidator>

#include "controls/accessible.h"
#include "controls/qtcolour.h"

namespace ormel {

// Refuses what is no whole number as it comes in, and remembers why for the hint.
class TIntFieldValidator : public QValidator {
 public:
  explicit TIntFieldValidator(TZapEdit* field) : QValidator(field), field_(field) {}
  State validate(QString& input, int&) const override {
    const std::string reason = IntFieldRefusal(input.toStdString());
    // An empty field or a lone sign counts as acceptable, so that the field still reports the
    // end of editing and the form reads it as before.
    if (reason.empty()) return Acceptable;
    field_->lastRefusal_ = QString::fromStdString(reason);
    return Invalid;
  }

 private:
  TZapEdit* field_;
};

TZapEdit::TZapEdit(QWidget* parent) : QLineEdit(parent) {
  setFont(ArialFont(13));
  InstallAccessibleControls();  // names the field by its label when its window is shown
  connect(this, &QLineEdit::inputRejected, this, [this] {
    if (lastRefusal_.isEmpty()) return;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), lastRefusal_, this);
    emit Refused(lastRefusal_);
  });
}

void TZapEdit::SetKind(Tzapedkinds k) {
  kind_ = k;
  if (k == Tzapedkinds::tzeint) {
    if (!dynamic_cast<const TIntFieldValidator*>(validator())) setValidator(new TIntFieldValidator(this));
  } else if (dynamic_cast<const TIntFieldValidator*>(validator())) {
    setValidator(nullptr);
  }
}

bool TZapEdit::IsValid() const { return IsValidFieldText(kind_, limited_, min_, max_, text().toStdString()); }

void TZapEdit::Assign(const TZapEdit& o) {
  setGeometry(o.geometry());
  setFont(o.font());
  setPalette(o.palette());
  setText(o.text());
  setToolTip(o.toolTip());
  setVisible(!o.isHidden());
  setEnabled(o.isEnabled());
  SetKind(o.kind_);
  limited_ = o.limited_;
  min_ = o.min_;
  max_ = o.max_;
  check_ = o.check_;
  beep_ = o.beep_;
}

}  // namespace ormel
