/*
 * Shows the window for a check: the list of what can be rolled, the difficulty, the chance with
 * its curve, and the dice with their result. The selection, the difficulty and the roll live in
 * model_. Handlers change the model and then call Redraw, which fetches a view and writes it into
 * the widgets, so no handler updates a widget's content by itself. The difficulty field has its
 * keys intercepted by the event filter before it handles them.
 */
#include "editor/probe.h"
#include "shell/guidialogs.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>

#include "base/dialogs.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/purchaselist.h"
#include "shell/outfits.h"
#include "shell/refusal.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

/// The chance over the difficulties as bars, the chosen difficulty marked; drawn in the colours of
/// the scheme's fields (its name keeps the scheme from restyling it).
class TProbeCurve : public QWidget {
 public:
  explicit TProbeCurve(QWidget* parent) : QWidget(parent) {}
  // Entry i of the curve is the chance in thousandths at the difficulty kMinDifficulty + i. The
  // call of update() only schedules the painting, so several calls in a row can end in one
  // repaint.
  void SetCurve(std::vector<int> curve, int difficulty) {
    curve_ = std::move(curve);
    difficulty_ = difficulty;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor field = ToQColor(Scheme().fieldColor), text = ToQColor(Scheme().fieldTextColor);
    const QColor line = ToQColor(Scheme().lineColor);
    p.fillRect(rect(), field);
    p.setPen(line);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(ArialFont(10));
    // The margin on the left holds the percent labels and the one at the bottom the difficulty
    // labels.
    const int left = 34, right = width() - 8, top = 8, bottom = height() - 18;
    const int n = static_cast<int>(curve_.size());
    // the percent scale at 0, 50 and 100
    for (int pct : {0, 50, 100}) {
      // Pixel rows count downwards, hence the subtraction. At the window's curve height of 104,
      // top is 8 and bottom 86, so 0, 50 and 100 percent lie at 86, 47 and 8.
      const int y = bottom - (bottom - top) * pct / 100;
      p.setPen(QPen(line, 1, pct == 0 ? Qt::SolidLine : Qt::DotLine));
      p.drawLine(left, y, right, y);
      p.setPen(text);
      p.drawText(QRect(2, y - 7, left - 6, 14), Qt::AlignRight | Qt::AlignVCenter, QString("%1 %").arg(pct));
    }
    // Without a curve the frame and the scale remain, and the division by n below is avoided.
    if (n == 0) return;
    // Kept as a fraction so the bars fill the width. For example, 31 bars on 246 pixels are about
    // 7.9 each; whole steps of 7 would leave 29 pixels empty at the right.
    const double step = static_cast<double>(right - left) / n;
    const QColor bar = line, mark = ToQColor(Scheme().kinds[tzlgreen].text);
    for (int i = 0; i < n; ++i) {
      const int d = kMinDifficulty + i;
      // Each edge is rounded from its own multiple of step, so rounding errors do not add up. One
      // pixel is taken off on both sides to leave a gap between bars: with a step of 7.9 the first
      // runs from 35 to 40 and the second starts at 42.
      const int x0 = left + static_cast<int>(i * step) + 1, x1 = left + static_cast<int>((i + 1) * step) - 1;
      // With 78 pixels of height, 500 thousandths give 39 pixels. Anything below 13 thousandths
      // rounds down to 0 and draws no bar.
      const int h = (bottom - top) * curve_[i] / 1000;
      if (d == difficulty_) {
        // the chosen difficulty: its bar and a dotted line over the whole height
        p.setPen(QPen(mark, 1, Qt::DotLine));
        // Drawn before the bar, which covers its lower part. The line also marks the chosen
        // difficulty where the bar has no height.
        p.drawLine((x0 + x1) / 2, top, (x0 + x1) / 2, bottom);
      }
      // The minimum of 1 keeps a bar visible when the steps become too narrow for the gap.
      p.fillRect(QRect(x0, bottom - h, std::max(1, x1 - x0), h), d == difficulty_ ? mark : bar);
      if (d % 5 == 0) {
        p.setPen(text);
        const QString label = d > 0 ? QString("+%1").arg(d) : QString::number(d);
        // The text is wider than a bar, so its box reaches 14 pixels beyond the bar on both sides
        // and stays centred on it.
        p.drawText(QRect(x0 - 14, bottom + 2, x1 - x0 + 28, 14), Qt::AlignHCenter | Qt::AlignTop, label);
      }
    }
  }

 private:
  std::vector<int> curve_;
  int difficulty_ = 0;
};

namespace {

constexpr int kWidth = 584;
constexpr int kHeight = 368;
constexpr int kRight = 288;  // the right column
// 584 - 288 - 8 leaves 288 pixels, with a margin of 8 at the right edge.
constexpr int kRightWidth = kWidth - kRight - 8;

}  // namespace

// Creates the widgets at fixed positions and connects them. The closing Redraw needs all of them
// to exist, so it has to stay last.
Tprobe::Tprobe(QWidget* parent) : TThemedWindow(parent) {
  SetUpToolWindow(this, "probe", "Probe", kWidth, kHeight);
  MakeTextLabel(this, "problab", "Probe auf", {8, 8, 264, 18}, true);
  liste_ = MakePurchaseList(this, "proben", {8, 28, 264, kHeight - 36});
  liste_->setAccessibleName("Probe auf");
  connect(liste_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Redraw clears and refills this list, which moves the current row as a click does. Without
    // this guard the model would be given those passing rows, and Redraw would run again inside
    // itself.
    if (filling_) return;
    model_.Select(row);
    Redraw();
  });

  MakeTextLabel(this, "eiglab", "Eigenschaften", {kRight, 8, 100, 18}, true);
  eigwerte_ = MakeTextLabel(this, "eigwerte", "", {kRight + 104, 8, kRightWidth - 104, 18});
  eigwerte_->SetKind(tzlvalue);

  MakeTextLabel(this, "erlab", "Erschwernis", {kRight, 36, 100, 20}, true);
  minus_ = MakeClickLabel(this, "ermin", "-", {kRight + 104, 36, 16, 20}, tzlred, 15, false);
  minus_->setToolTip("die Erschwernis um 1 senken");
  minus_->setAccessibleName("Erschwernis senken");
  ered_ = new TZapEdit(this);
  ered_->setObjectName("ered");
  ered_->setGeometry(kRight + 124, 37, 36, 18);
  ered_->SetKind(Tzapedkinds::tzeint);
  ered_->setAlignment(Qt::AlignRight);
  ered_->setAccessibleName("Erschwernis");
  ered_->setToolTip("von -10 (Erleichterung) bis 20; Pfeil auf und ab ändern sie um 1");
  ered_->installEventFilter(this);
  plus_ = MakeClickLabel(this, "erplu", "+", {kRight + 164, 36, 16, 20}, tzlgreen, 15, false);
  plus_->setToolTip("die Erschwernis um 1 erhöhen");
  plus_->setAccessibleName("Erschwernis erhöhen");
  ertext_ = MakeTextLabel(this, "ertext", "", {kRight + 186, 36, kRightWidth - 186, 20});
  connect(minus_, &TZapLabel::clicked, this, [this] {
    model_.Lower();
    Redraw();
  });
  connect(plus_, &TZapLabel::clicked, this, [this] {
    model_.Raise();
    Redraw();
  });
  // This serves the loss of focus. Enter is consumed in eventFilter, so it does not hand in the
  // text a second time here.
  connect(ered_, &QLineEdit::editingFinished, this, [this] { Typed(); });

  MakeTextLabel(this, "chlab", "Chance", {kRight, 66, 100, 24}, true);
  chance_ = MakeTextLabel(this, "chance", "", {kRight + 104, 64, 90, 28}, true);
  chance_->setFont(ArialFont(20, true));
  chance_->SetKind(tzlvalue);
  bruch_ = MakeTextLabel(this, "bruch", "", {kRight + 104, 92, kRightWidth - 104, 18});

  MakeTextLabel(this, "kurvlab", "Chance je Erschwernis", {kRight, 116, kRightWidth, 18});
  kurve_ = new TProbeCurve(this);
  kurve_->setObjectName("__kurve");
  kurve_->setGeometry(kRight, 136, kRightWidth, 104);
  kurve_->setAccessibleName("Chance je Erschwernis");

  wuerfeln_ = new TZapButton(this, "Würfeln");
  wuerfeln_->setObjectName("wuerfeln");
  wuerfeln_->setGeometry(kRight, 252, 120, 24);
  wuerfeln_->setToolTip("drei Würfel (bei einer Eigenschaft einer) für diese Probe");
  connect(wuerfeln_, &TZapButton::clicked, this, [this] {
    if (model_.Roll()) Redraw();
    // the result is read out where the focus stays, on the button
    QAccessibleEvent event(ergebnis_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  });

  MakeTextLabel(this, "wlab", "Würfel", {kRight, 288, 60, 26}, true);
  // All three dice are created once; Redraw shows as many as the check needs.
  for (int i = 0; i < 3; ++i) {
    TZapLabel* d = MakeTextLabel(this, QString("wurf%1").arg(i + 1).toUtf8().constData(), "",
                                 {kRight + 64 + i * 40, 286, 32, 28}, true);
    d->setFont(ArialFont(16, true));
    d->SetKind(tzlvalue);
    d->SetAStyle3D(Raised3d);
    d->setAlignment(Qt::AlignCenter);
    d->setAccessibleName(QString("Würfel %1").arg(i + 1));
    dice_[i] = d;
  }
  uebrigCaption_ = MakeTextLabel(this, "ueblab", "übrig", {kRight + 192, 288, 40, 26}, true);
  uebrig_ = MakeTextLabel(this, "uebrig", "", {kRight + 234, 286, 36, 28}, true);
  uebrig_->setFont(ArialFont(16, true));
  uebrig_->SetKind(tzlvalue);
  uebrig_->setAlignment(Qt::AlignCenter);
  uebrig_->setAccessibleName("Punkte übrig");
  ergebnis_ = MakeTextLabel(this, "ergebnis", "", {kRight, 320, kRightWidth, 40}, true);
  ergebnis_->setFont(ArialFont(14, true));
  ergebnis_->setWordWrap(true);
  ergebnis_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ergebnis_->setAccessibleName("Ergebnis");
  Redraw();
}

Tprobe::~Tprobe() = default;

void Tprobe::ShowFor(const theld* hero, const std::string& id) {
  // Must be read before show(). Only a window that was hidden is centred, so an open one stays
  // where the user moved it.
  const bool first = !isVisible();
  model_.SetHero(hero);
  // An empty id leaves the choice of the check to the model.
  if (!id.empty()) model_.SelectId(id);
  Redraw();
  if (first) CenterOnScreen(this);
  show();
  raise();
  activateWindow();
  liste_->setFocus();
}

// Takes over the hero without showing the window, raising it or moving the focus.
void Tprobe::Refresh(const theld* hero) {
  model_.SetHero(hero);
  Redraw();
}

void Tprobe::Redraw() {
  const TProbeView v = model_.View();
  filling_ = true;
  QStringList entries;
  for (const std::string& e : v.entries) entries << Q(e);
  // The list is refilled only if its number of entries or a text differs, since clearing it would
  // drop the current row and the scroll position on every redraw.
  bool same = liste_->count() == entries.size();
  for (int i = 0; same && i < liste_->count(); ++i) same = liste_->item(i)->text() == entries[i];
  if (!same) {
    liste_->clear();
    liste_->addItems(entries);
  }
  if (liste_->currentRow() != v.selected) liste_->setCurrentRow(v.selected);
  if (v.selected >= 0) liste_->scrollToItem(liste_->item(v.selected));
  // Reset only after the current row is set, because that too emits the signal the flag
  // suppresses.
  filling_ = false;

  eigwerte_->setText(Q(v.attributes));
  // While the user is in the field, a text that already equals the difficulty is left alone, which
  // keeps the cursor and the selection. A differing text, such as "03" at difficulty 3, is
  // replaced.
  if (!ered_->hasFocus() || ered_->text() != QString::number(v.difficulty))
    ered_->setText(QString::number(v.difficulty));
  ertext_->setText(Q(v.difficultyText));
  minus_->setEnabled(v.lower);
  plus_->setEnabled(v.raise);
  chance_->setText(Q(v.chance));
  bruch_->setText(Q(v.fraction));
  kurve_->SetCurve(v.curve, v.difficulty);
  kurve_->setAccessibleDescription(Q(v.curveText));
  wuerfeln_->setEnabled(v.roll);
  for (int i = 0; i < 3; ++i) {
    const bool shown = v.rolled && i < static_cast<int>(v.dice.size());
    // Before a roll the empty dice already show how many will be thrown: three, or one for a
    // single-die check or without a selection. After a roll there are as many as the view has
    // results.
    dice_[i]->setVisible(v.rolled ? shown : i == 0 || (model_.Selected() && model_.Selected()->ThreeDice()));
    dice_[i]->setText(shown ? Q(v.dice[i]) : QString());
  }
  const bool three = model_.Selected() && model_.Selected()->ThreeDice();
  uebrigCaption_->setVisible(three);
  uebrig_->setVisible(three);
  uebrig_->setText(Q(v.pointsLeft));
  ergebnis_->setText(Q(v.result));
  ergebnis_->SetKind(!v.rolled ? tzltext : v.success ? tzlgreen : tzlred);
}

void Tprobe::Typed() {
  if (filling_) return;
  const TStatus typed = model_.TypeDifficulty(ered_->text().trimmed().toStdString());
  Redraw();  // the field shows the difficulty in force again before a refusal is told
  ShowRefusal(typed);
}

bool Tprobe::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ered_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // a text typed but not yet handed in counts first
      if (model_.TypeDifficulty(ered_->text().trimmed().toStdString())) {
        // With 2 in force and 5 typed, the up key leads to 6, not 3. A refused text makes no step
        // and shows no message; Redraw puts the difficulty in force back.
        key == Qt::Key_Up ? model_.Raise() : model_.Lower();
      }
      Redraw();
      // The next digit typed then replaces the number instead of being added to it.
      ered_->selectAll();
      // True ends the handling of the key here, so the field does not receive it as well.
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Typed();
      ered_->selectAll();
      return true;
    }
  }
  return TThemedWindow::eventFilter(watched, event);
}

}  // namespace ormel
