// Readable text on every themed control of every window under both sample schemes: the contrast
// of each text colour with the colour it is drawn on reaches 4.5 : 1. Labels and buttons are
// measured against the mean of the picture behind them; lists, trees, drop-down lists and radio
// buttons are painted and their darkest or lightest ink measured against their ground.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "controls/colour.h"
#include "controls/listpainter.h"
#include "controls/qtcolour.h"
#include "controls/scheme.h"
#include "controls/texpanel.h"
#include "shell/outfits.h"
#include "wizard/herocreationfixture.h"

namespace ormel {
namespace {

constexpr double kReadable = 4.5;

double Luminance(const QColor& c) { return RelativeLuminance(FromQColor(c)); }

/// The mean luminance of a picture (the ground a transparent text stands on), or of `fallback`.
double MeanLuminance(const QImage& picture, const QColor& fallback) {
  if (picture.isNull()) return Luminance(fallback);
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) sum += Luminance(QColor(img.pixel(x, y)));
  return sum / (img.width() * img.height());
}

/// A painted control: its ground (the median luminance) and the contrast of its strongest ink
/// (the pixel that stands out most from the ground).
double PaintedContrast(const QImage& painted) {
  std::vector<double> lum;
  const QImage img = painted.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) lum.push_back(Luminance(QColor(img.pixel(x, y))));
  EXPECT_FALSE(lum.empty()) << "nothing painted";
  if (lum.empty()) return 1;
  std::vector<double> sorted = lum;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double ground = sorted[sorted.size() / 2];
  double best = 1;
  for (double l : lum) best = std::max(best, LuminanceContrast(l, ground));
  return best;
}

QImage Render(QWidget* w) {
  QImage img(w->size(), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  w->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return img;
}

bool KeepsItsDesign(QWidget* w) {
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (p->objectName().startsWith("__")) return true;
  return false;
}

std::string NameOf(QWidget* w) {
  return (w->window()->objectName() + "/" + w->objectName() + " (" + w->metaObject()->className() + ")").toStdString();
}

class ContrastTest : public HeroCreationFixture {
 protected:
  /// Every failing pair of the windows of the run under the scheme in force: "window/control what ratio".
  std::vector<std::string> Failures() {
    std::vector<std::string> out;
    auto check = [&out](QWidget* w, const std::string& what, double ratio) {
      if (ratio < kReadable) out.push_back(NameOf(w) + " " + what + " " + std::to_string(ratio));
    };
    auto pair = [&check](QWidget* w, const std::string& what, const QColor& ink, double ground) {
      check(w, what, LuminanceContrast(Luminance(ink), ground));
    };
    const TSchemePictures& pics = SchemePictures();
    const double window = MeanLuminance(pics.window, ToQColor(Scheme().windowColor));
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName().isEmpty() || top->inherits("QComboBoxPrivateContainer")) continue;
      for (QWidget* w : top->findChildren<QWidget*>()) {
        if (KeepsItsDesign(w) || !w->isEnabled()) continue;
        if (auto* label = qobject_cast<TZapLabel*>(w)) {
          const double ground = label->Transparent() ? window : Luminance(label->palette().color(QPalette::Window));
          pair(w, "Text", label->FontColor(), ground);
        } else if (auto* button = qobject_cast<TZapButton*>(w)) {
          const TButtonColors& c = button->Colors();
          pair(w, "Knopf", button->FontColor(), MeanLuminance(button->TextureLo(), ToQColor(c.face)));
          pair(w, "Knopf hervorgehoben", button->FontColor(), MeanLuminance(button->TextureHi(), ToQColor(c.faceHi)));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
          const QPalette pal = view->palette();
          const double base = Luminance(pal.color(QPalette::Base));
          const double highlight = Luminance(pal.color(QPalette::Highlight));
          pair(w, "Eintrag", pal.color(QPalette::Text), base);
          pair(w, "gewählter Eintrag", pal.color(QPalette::HighlightedText), highlight);
          if (qobject_cast<TListLinePainter*>(view->itemDelegate())) {
            pair(w, "roter Eintrag", ListLineColor("x%", false, pal), base);
            pair(w, "roter gewählter Eintrag", ListLineColor("x%", true, pal), highlight);
            pair(w, "gewählter Eintrag (Maler)", ListLineColor("x", true, pal), highlight);
          }
          if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
            // The expander arrows: a closed and an open node painted on the tree's ground.
            QTreeWidget probe;
            probe.setPalette(tree->palette());
            probe.setStyleSheet(tree->styleSheet());
            probe.setHeaderHidden(true);
            probe.resize(60, 44);
            auto* closed = new QTreeWidgetItem(&probe, QStringList{""});
            new QTreeWidgetItem(closed, QStringList{""});
            auto* open = new QTreeWidgetItem(&probe, QStringList{""});
            new QTreeWidgetItem(open, QStringList{""});
            open->setExpanded(true);
            probe.setIndentation(tree->indentation());
            check(w, "Pfeile", PaintedContrast(Render(probe.viewport()).copy(0, 0, tree->indentation(), 40)));
          }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
          const QPalette pal = combo->palette();
          pair(w, "Feld", pal.color(QPalette::ButtonText), Luminance(pal.color(QPalette::Button)));
          pair(w, "Feldtext", pal.color(QPalette::Text), Luminance(pal.color(QPalette::Base)));
          // The open list: its lines as they are painted, one chosen and one not.
          if (combo->count() > 0) {
            const bool shown = top->isVisible();
            if (!shown) top->show();
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            list->doItemsLayout();
            const QImage painted = Render(list->viewport());
            // One line that is not the current one, and the current one on its bar.
            const int current = std::max(0, combo->currentIndex());
            const int other = combo->count() > 1 ? (current == 0 ? 1 : 0) : -1;
            const QRect chosen =
                list->visualRect(combo->model()->index(current, 0)).adjusted(2, 0, -2, 0).intersected(painted.rect());
            check(w, "Aufklappliste gewählt", PaintedContrast(painted.copy(chosen)));
            if (other >= 0) {
              QRect line = list->visualRect(combo->model()->index(other, 0)).adjusted(2, 0, -2, 0);
              if (line.height() <= 0) line = chosen.translated(0, (other - current) * chosen.height());
              line = line.intersected(painted.rect());
              check(w, "Aufklappliste", PaintedContrast(painted.copy(line)));
            }
            combo->hidePopup();
            if (!shown) top->hide();
          }
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w)) {
          const QPalette pal = w->palette();
          pair(w, "Eingabe", pal.color(QPalette::Text), Luminance(pal.color(QPalette::Base)));
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
          const QPalette pal = radio->palette();
          pair(w, "Beschriftung", pal.color(QPalette::WindowText), Luminance(pal.color(QPalette::Window)));
          // The indicator: an unchosen one shows no dot, a chosen one a dot that stands out.
          QRadioButton probe;
          probe.setPalette(pal);
          probe.setAutoFillBackground(true);
          probe.setBackgroundRole(QPalette::Window);
          probe.resize(18, 18);
          const QImage unchosen = Render(&probe);
          probe.setChecked(true);
          const QImage chosen = Render(&probe);
          check(w, "Auswahlpunkt", PaintedContrast(chosen));
          // Inside the indicator, a chosen one shows its dot, which stands out from an unchosen one
          // ...
          const int ring = probe.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &probe);
          const QPoint centre(ring / 2, probe.height() / 2);
          const QColor inside = unchosen.pixelColor(centre), dot = chosen.pixelColor(centre);
          // ... and the unchosen one is the quieter of the two on the window: a bright empty disc
          // beside a dark chosen one reads as the chosen one.
          const double ground = Luminance(pal.color(QPalette::Window));
          if (LuminanceContrast(Luminance(inside), ground) >= LuminanceContrast(Luminance(dot), ground))
            out.push_back(NameOf(w) + " leerer Auswahlpunkt sieht gewählt aus");
          if (LuminanceContrast(Luminance(inside), Luminance(dot)) < 3.0)  // the rule for marks and symbols
            out.push_back(NameOf(w) + " Auswahlpunkt kaum vom leeren zu unterscheiden");
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
          pair(w, "Beschriftung", box->palette().color(QPalette::WindowText), window);
        }
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

TEST_F(ContrastTest, EveryThemedControlIsReadableUnderBothSampleSchemes) {
  for (const char* scheme : {"hell.csf", "dunkel.csf"}) {
    SCOPED_TRACE(scheme);
    ASSERT_TRUE(test::Ok(LoadScheme(Daten(scheme))));
    const std::vector<std::string> failures = Failures();
    std::string listed;
    for (const std::string& f : failures) listed += f + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " zu schwach:\n" << listed;
  }
}

// The rule holds for the sample schemes only: a scheme a user makes may choose any colours.
TEST_F(ContrastTest, TheMeasureFindsUnreadableColours) {
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("hell.csf"))));
  Scheme().buttonTextColor = MakeColor(250, 240, 200);
  Scheme().fieldTextColor = Scheme().fieldColor;
  ApplySchemeToAll();
  const std::vector<std::string> failures = Failures();
  auto has = [&failures](const std::string& part) {
    return std::any_of(failures.begin(), failures.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("schritt1/ZapButton9 (ormel::TZapButton) Knopf "));
  EXPECT_TRUE(has("(QListWidget) Eintrag "));
  EXPECT_TRUE(has("Aufklappliste"));
}

}  // namespace
}  // namespace ormel
