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
  void SetKind(Tzapedkinds k) { kind_ = k; }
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
  /// Copies every property, position, size, font, colours, hint and visibility.
  void Assign(const TZapEdit& other);

 private:
  Tzapedkinds kind_ = Tzapedkinds::tzetext;
  bool limited_ = false;
  int min_ = 0;
  int max_ = 0;
  tzapedexit check_ = tzapedexit::tzequiet;
  bool beep_ = true;
};

}  // namespace ormel
