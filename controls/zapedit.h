#pragma once
// TZapEdit: a one-line edit field that knows whether its text is valid for its kind.
#include <QLineEdit>

#include "controls/fieldcheck.h"

namespace ormel {

class TZapEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TZapEdit(QWidget* parent = nullptr);

  Tzapedkinds Kind() const { return kind_; }
  /// A field of kind tzeint takes only what a whole number can hold as it is typed or pasted,
  /// and says why it refuses the rest (Refused, a hint at the field); setText is not checked.
  void SetKind(Tzapedkinds k);
  bool Limited() const { return limited_; }
  void SetLimited(bool on) { limited_ = on; }
  int Min() const { return min_; }
  void SetMin(int v) { min_ = v; }
  int Max() const { return max_; }
  void SetMax(int v) { max_ = v; }
  /// Stored and copied only; the forms check the text in their own handlers.
  tzapedexit Check() const { return check_; }
  void SetCheck(tzapedexit c) { check_ = c; }
  bool BeepOnCorrect() const { return beep_; }
  void SetBeepOnCorrect(bool on) { beep_ = on; }

  bool IsValid() const;
  /// The reason given for the last refused input (empty when none was refused yet).
  const QString& LastRefusal() const { return lastRefusal_; }

 signals:
  void Refused(const QString& reason);

 public:
  /// Copies every property, position, size, font, colours, hint and visibility.
  void Assign(const TZapEdit& other);

 private:
  Tzapedkinds kind_ = Tzapedkinds::tzetext;
  bool limited_ = false;
  int min_ = 0;
  int max_ = 0;
  tzapedexit check_ = tzapedexit::tzequiet;
  bool beep_ = true;
  QString lastRefusal_;
  friend class TIntFieldValidator;
};

}  // namespace ormel
