/*
 * Builds the main menu window and turns clicks on its labels into actions. Each click handler
 * passes its entry to Choose, which first tells the model which hooks are set, then lets the model
 * decide, and finally calls the matching hook or opens the file picker or scheme editor. Hiding
 * the menu depends on whether the next window reports that it was shown. The labels lie over a
 * title picture, and the version and start directory are refreshed at each showing.
 */
#include "shell/hauptmenue.h"
#include "shell/guidialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zaplabel.h"
#include "shell/farbschemata.h"
#include "shell/outfits.h"
#include "shell/pickers.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be looked up
// globally. The call registers the pictures even when they are linked from a static library.
static void InitShellResources() { Q_INIT_RESOURCE(shell); }

namespace ormel {
namespace {

// The title picture: drawn over the background, transparent where the background shows.
class TTitelbild : public QWidget {
 public:
  explicit TTitelbild(QWidget* parent) : QWidget(parent), picture_(TitlePicture()) {
    setObjectName("titelbild");
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (devicePixelRatioF() > 1) {
      // The picture for high-resolution screens is decoded the first time such a screen shows it.
      if (sharp_.isNull()) sharp_ = TitlePicture(2);
      p.drawImage(0, 0, sharp_);
    } else {
      p.drawImage(0, 0, picture_);
    }
  }
  // The picture spans the window, so moves between the labels arrive here; handled here, they do
  // not travel on to the menu.
  void mouseMoveEvent(QMouseEvent*) override { Hover(nullptr); }

 private:
  QImage picture_;
  QImage sharp_;  ///< for high-resolution screens
};

}  // namespace

QImage TitlePicture(qreal scale) {
  InitShellResources();
  if (scale > 1) {
    QImage sharp(":/shell/titel@2x.png");
    // Any scale above 1 gets the ratio 2, so 650 x 612 pixels cover 325 x 306 in window
    // coordinates.
    sharp.setDevicePixelRatio(2);
    return sharp;
  }
  return QImage(":/shell/titel.png");
}

// The model keeps a reference to StartDir, not a copy, so a start directory changed later appears
// at the next showing.
Thauptmenue::Thauptmenue(QWidget* parent)
    : QWidget(parent), model_(RunWide().StartDir, QDir::homePath().toStdString()) {
  setObjectName("hauptmenue");
  setWindowTitle("QRX Ormel");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(325, 305);
  setFont(ArialFont(13));
  setMouseTracking(true);

  // Created before the labels because later siblings are stacked above earlier ones; otherwise the
  // picture would cover the labels and take their clicks.
  auto* title = new TTitelbild(this);
  title->setGeometry(0, 0, 325, 306);

  TZapLabel* meta = AddLabel("metaEditor", "Meta-Editor", {32, 104, 97, 22}, 19, false, 2);
  TZapLabel* held = AddLabel("heldenerschaffung", "Heldenerschaffung", {32, 144, 160, 22}, 19, false, 2);
  TZapLabel* editor = AddLabel("heldenEditor", "Helden-Editor", {32, 184, 116, 22}, 19, false, 2);
  TZapLabel* index = AddLabel("indexNeu", "Index neu erzeugen", {32, 240, 128, 16}, 13, true, 2);
  index->setToolTip("Immer nach Änderungen an Prototypen ausführen!");
  TZapLabel* scheme = AddLabel("farbschema", "Farbschema anpassen", {32, 256, 142, 16}, 13, true, 2);
  TZapLabel* quit = AddLabel("beenden", "Beenden", {240, 264, 69, 19}, 16, true, 1);
  for (TZapLabel* l : {meta, held, editor, index, scheme, quit}) {
    l->SetAutoRaise(true);
    l->SetKind(tzlbutton);
    l->setCursor(Qt::PointingHandCursor);
  }

  version_ = AddLabel("version", "V x.xx", {272, 8, 41, 16}, 13, true, 2);
  version_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  info_ = AddLabel("info", "Vorlagen bearbeiten im Meta-Editor", {5, 286, 200, 14}, 11, false, 1);
  info_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // Replaces the caption given to AddLabel, which counted only towards the label's width. It has
  // to follow AddLabel, since the room for the folder is computed from that width and the shade
  // offset.
  ShowStartDir();
  TZapLabel* info = info_;
  for (TZapLabel* l : {version_, info}) {
    l->SetKind(tzltext);
    l->SetFontColor(QColor(72, 72, 72));
  }

  connect(meta, &TZapLabel::clicked, this, &Thauptmenue::MetaEditorClick);
  connect(info, &TZapLabel::clicked, this, &Thauptmenue::MetaEditorClick);
  connect(held, &TZapLabel::clicked, this, &Thauptmenue::HeldenerschaffungClick);
  connect(editor, &TZapLabel::clicked, this, &Thauptmenue::HeldenEditorClick);
  connect(index, &TZapLabel::clicked, this, &Thauptmenue::IndexClick);
  connect(scheme, &TZapLabel::clicked, this, &Thauptmenue::FarbschemaClick);
  connect(quit, &TZapLabel::clicked, this, &Thauptmenue::beendenClick);

  SeedRandomFromClock();
}

TZapLabel* Thauptmenue::AddLabel(const char* name, const QString& text, QRect geometry, int pixels, bool bold,
                                 int offset) {
  auto* l = new TZapLabel(this, text);
  l->setObjectName(name);
  l->setFont(ArialFont(pixels, bold));
  // The designed widths are those of the caption in Arial; where the shipped font draws a caption
  // a pixel or two wider, the label grows to the right so that neither text nor shade is cut off.
  // Measured in fractions of a pixel: on a high-resolution screen the text is laid out unhinted
  // and may end a fraction beyond its whole-pixel width.
  const QFontMetricsF metrics(l->font());
  // Takes the larger of the advance and the right edge of the ink, rounds up and adds the shade
  // offset. A caption 130.2 wide with offset 2 needs 131 + 2 = 133, so a label designed 128 wide
  // becomes 133; one 120.4 wide needs 123 and keeps 128.
  const int needed =
      static_cast<int>(std::ceil(std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right()))) +
      offset;
  geometry.setWidth(std::max(geometry.width(), needed));
  l->setGeometry(geometry);
  l->SetTransparent(true);
  l->SetAStyle3D(Shadowed3d);
  l->SetAShadeRightBottom(QColor(192, 192, 192));
  l->SetAShadeLeftTop(Qt::black);
  l->SetAHShadeOffSet(offset);
  l->SetAVShadeOffSet(offset);
  l->SetFontColor(Qt::black);
  return l;
}

void Thauptmenue::ShowAgain() { show(); }

void Thauptmenue::ShowStartDir() {
  // A long folder keeps its end, where a data set's own folder name stands; the tooltip holds the
  // whole path.
  const QString prefix = QString::fromStdString(TMainMenuModel::StartDirPrefix());
  const QFontMetrics metrics(info_->font());
  // What remains for the folder after the shade, the prefix and one spare pixel: a 200 wide label
  // with offset 1 and a prefix of 80 leaves 118. The result is negative when the prefix alone is
  // too wide, hence the max with 0 below.
  const int room = info_->width() - info_->AHShadeOffSet() - metrics.horizontalAdvance(prefix) - 1;
  info_->setText(prefix +
                 metrics.elidedText(QString::fromStdString(model_.StartDirShown()), Qt::ElideLeft, std::max(room, 0)));
  info_->setToolTip(QString::fromStdString(model_.StartDirHint()));
}

void Thauptmenue::showEvent(QShowEvent* e) {
  version_->setText(QString::fromStdString(TMainMenuModel::VersionText()));
  ShowStartDir();
  QWidget::showEvent(e);
  if (firstShowing_) {
    // Cleared before the work, so a further showing set off by it would not repeat it. Later
    // showings keep the position the user gave the window.
    firstShowing_ = false;
    CenterOnScreen(this);
    ApplySchemeToAll();
  }
}

void Thauptmenue::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

// The "Beenden" entry calls close(), so it and the title bar's button both end here, and closed()
// is emitted either way.
void Thauptmenue::closeEvent(QCloseEvent* e) {
  Hover(nullptr);
  e->accept();
  emit closed();
}

void Thauptmenue::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

void Thauptmenue::MetaEditorClick() { Choose(TMenuEntry::MetaEditor); }

void Thauptmenue::HeldenerschaffungClick() { Choose(TMenuEntry::Heldenerschaffung); }

void Thauptmenue::HeldenEditorClick() { Choose(TMenuEntry::HeldenEditor); }

void Thauptmenue::IndexClick() { Choose(TMenuEntry::IndexNeu); }

void Thauptmenue::FarbschemaClick() { Choose(TMenuEntry::Farbschema); }

void Thauptmenue::beendenClick() { Choose(TMenuEntry::Beenden); }

// Run before each choice because the hooks are public members that may be set or emptied at any
// time. "Beenden" needs no hook and keeps the model's default, available.
void Thauptmenue::UpdateAvailable() {
  model_.SetAvailable(TMenuEntry::MetaEditor, static_cast<bool>(ShowTemplateEditor));
  model_.SetAvailable(TMenuEntry::Heldenerschaffung, static_cast<bool>(ShowStep1));
  model_.SetAvailable(TMenuEntry::HeldenEditor, static_cast<bool>(OpenHero));
  model_.SetAvailable(TMenuEntry::IndexNeu, static_cast<bool>(RebuildIndex));
  model_.SetAvailable(TMenuEntry::Farbschema, schemeEditor_ != nullptr);
}

void Thauptmenue::Choose(TMenuEntry entry) {
  UpdateAvailable();
  switch (model_.Choose(entry, Dialogs())) {
    case TMenuAction::None:
      return;
    case TMenuAction::ShowTemplateEditor:
      ShowTemplateEditor();
      hide();
      return;
    case TMenuAction::BuildIndexThenShowStep1:
      // Availability of this entry depends on ShowStep1 alone, so BuildIndex may still be unset,
      // and calling an empty std::function throws.
      if (BuildIndex) BuildIndex();
      [[fallthrough]];
    case TMenuAction::ShowStep1:
      // The menu stays on screen when the hook returns false, so the user is not left without a
      // window.
      if (ShowStep1()) hide();
      return;
    case TMenuAction::OpenHero: {
      const QString path = PickOpenFile(this, "Held laden", QString::fromStdString(model_.HeroFolder()),
                                        "QRX Ormel 4-Helden (*.he4)", "he4");
      // An empty path means no file was chosen; OpenHero is then not called and the menu stays.
      if (!path.isEmpty() && OpenHero(path.toStdString())) hide();
      return;
    }
    case TMenuAction::RebuildIndex:
      RebuildIndex();
      return;
    case TMenuAction::EditSchemes:
      Hover(nullptr);
      hide();
      // Returns only once the editor has closed, so show() brings the menu back afterwards. The
      // pointer is not null here, because UpdateAvailable offers this entry only with an editor
      // set.
      schemeEditor_->ShowModal();
      show();
      return;
    case TMenuAction::Quit:
      close();
      return;
  }
}

}  // namespace ormel
