#include "shell/outfits.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "base/paths.h"
#include "base/runwide.h"
#include "controls/jpegpicture.h"
#include "controls/qtcolour.h"
#include "controls/shape.h"
#include "controls/texpanel.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"

namespace ormel {
namespace {

// Must name the same three cases as NameSlot, or a picture and its stored name drift apart.
// Anything but Window and DarkTexture means the light texture.
QImage& PictureSlot(TSchemePicture which) {
  TSchemePictures& p = SchemePictures();
  return which == TSchemePicture::Window ? p.window : which == TSchemePicture::DarkTexture ? p.dark : p.light;
}

std::string& NameSlot(TSchemePicture which) {
  TScheme& s = Scheme();
  return which == TSchemePicture::Window        ? s.windowPicture
         : which == TSchemePicture::DarkTexture ? s.darkTexture
                                                : s.lightTexture;
}

// Pictures named in a scheme file are always looked for in StartDir + "daten/".
TStatus LoadNamedPicture(TSchemePicture which, const std::string& name) {
  // An empty name means "no picture" and counts as success; the picture of the previous scheme
  // must not remain.
  if (name.empty()) {
    PictureSlot(which) = QImage();
    return TStatus::Ok();
  }
  // Decoded into a local image first, so a failed load leaves the slot as it was.
  QImage image;
  ORMEL_RETURN_IF_FAILED(LoadJpegFile(DataPath("daten\\" + name), image));
  PictureSlot(which) = image;
  return TStatus::Ok();
}

// Climbs from the widget through its parents and stops before the window, whose own name is not
// tested. A label inside a panel named "__x" therefore keeps its design too.
bool KeepsDesign(QWidget* w, QWidget* window) {
  for (QWidget* p = w; p && p != window; p = p->parentWidget())
    if (p->objectName().startsWith(QLatin1String("__"))) return true;
  return false;
}

void SetFieldColours(QWidget* w) {
  QPalette pal = w->palette();
  const QColor base = ToQColor(Scheme().fieldColor);
  const QColor text = ToQColor(Scheme().fieldTextColor);
  pal.setColor(QPalette::Base, base);
  pal.setColor(QPalette::Text, text);
  // What the style paints on the field's ground (tree arrows, the lines of an open drop-down
  // list) takes the field's colours too, and the selection bar is the scheme's value colour with
  // the field colour as its text.
  pal.setColor(QPalette::Window, base);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Highlight, ToQColor(Scheme().kinds[tzlvalue].text));
  pal.setColor(QPalette::HighlightedText, base);
  auto* combo = qobject_cast<QComboBox*>(w);
  if (combo) {
    pal.setColor(QPalette::Button, base);
    pal.setColor(QPalette::ButtonText, text);
  }
  w->setPalette(pal);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    // Its scroll bars: the groove in the field colour, the handle in the buttons' colour.
    QPalette bars = pal;
    bars.setColor(QPalette::Button, ToQColor(Scheme().buttonColor));
    bars.setColor(QPalette::ButtonText, ToQColor(Scheme().buttonTextColor));
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) bar->setPalette(bars);
  }
  if (combo) {
    // The open list lives in a window of its own, made when the list first opens, which takes
    // nothing from the field: it gets the same colours here.
    QAbstractItemView* view = combo->view();
    view->setPalette(pal);
    if (QWidget* popup = view->window(); popup != combo->window()) popup->setPalette(pal);
  }
}

}  // namespace

TSchemePictures& SchemePictures() {
  static TSchemePictures pictures;
  return pictures;
}

TStatus LoadScheme(const std::string& path) {
  // The status is held back until the scheme has been applied, so that the windows also show a
  // partly read scheme.
  TStatus read = ReadSchemeFile(path, Scheme(), LoadNamedPicture);
  ApplySchemeToAll();
  return read;
}

TStatus SwitchScheme(const std::string& path) {
  const TScheme keptScheme = Scheme();
  const TSchemePictures keptPictures = SchemePictures();
  TStatus read = ReadSchemeFile(path, Scheme(), LoadNamedPicture);
  if (!read) {
    Scheme() = keptScheme;
    SchemePictures() = keptPictures;
  }
  ApplySchemeToAll();
  return read;
}

TStatus SaveScheme(const std::string& path) { return WriteSchemeFile(path, Scheme()); }

TStatus SetSchemePicture(TSchemePicture which, const std::string& path) {
  QImage image;
  ORMEL_RETURN_IF_FAILED(LoadJpegFile(path, image));
  PictureSlot(which) = image;
  // Only the bare name is stored, because LoadNamedPicture puts the "daten" folder before it when
  // a scheme file is read.
  NameSlot(which) = BaseName(path);
  return TStatus::Ok();
}

void ClearSchemePicture(TSchemePicture which) {
  PictureSlot(which) = QImage();
  NameSlot(which).clear();
}

void ApplySchemeToAll() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isWindow()) ApplyScheme(w);
  }
}

void ApplyScheme(QWidget* window) {
  if (!window) return;
  const TScheme& s = Scheme();
  const TSchemePictures& pics = SchemePictures();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (KeepsDesign(w, window)) continue;
    if (auto* label = qobject_cast<TZapLabel*>(w)) {
      label->SetKind(label->Kind());
    } else if (auto* button = qobject_cast<TZapButton*>(w)) {
      button->SetTextureLo(pics.dark);
      button->SetTextureHi(pics.light);
      button->SetColor(ToQColor(s.buttonColor));
      button->SetFontColor(ToQColor(s.buttonTextColor));
    } else if (auto* panel = qobject_cast<TTexPanel*>(w)) {
      panel->SetColor(ToQColor(s.windowColor));
      panel->SetTextur(pics.window);
    } else if (auto* shape = qobject_cast<TShape*>(w)) {
      if (!shape->BrushClear()) shape->SetBrushColor(ToQColor(s.windowColor));
      shape->SetPenColor(ToQColor(s.lineColor));
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      // A radio button fills its background itself; its caption takes the colour of normal text
      // on the window, so that it stays readable on a dark window colour.
      QPalette pal = radio->palette();
      pal.setColor(QPalette::Window, ToQColor(s.windowColor));
      pal.setColor(QPalette::WindowText, ToQColor(s.kinds[tzltext].text));
      // The round indicator is a small field: the field colour inside and a dot in the field's
      // text colour when chosen, so that an unchosen one on a dark scheme is not a bright disc.
      pal.setColor(QPalette::Base, ToQColor(s.fieldColor));
      pal.setColor(QPalette::Text, ToQColor(s.fieldTextColor));
      radio->setPalette(pal);
      radio->setBackgroundRole(QPalette::Window);  // buttons fill with QPalette::Button otherwise
      radio->setAutoFillBackground(true);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      // A check box shows the window behind it: its caption is normal text on the window.
      QPalette pal = check->palette();
      pal.setColor(QPalette::WindowText, ToQColor(s.kinds[tzltext].text));
      pal.setColor(QPalette::Base, ToQColor(s.fieldColor));
      pal.setColor(QPalette::Text, ToQColor(s.fieldTextColor));
      check->setPalette(pal);
    } else if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) {
      // Lists, check lists, grids, memos, rich-text fields, tree and list views, scroll boxes,
      // combo boxes and edit fields.
      SetFieldColours(w);
    }
  }
  window->update();
}

void PaintBackground(QWidget* window, QPainter& p) {
  const QImage& picture = SchemePictures().window;
  // Also guards the divisions below, as a null image has a width and height of 0.
  if (picture.isNull()) {
    p.fillRect(window->rect(), ToQColor(Scheme().windowColor));
    return;
  }
  // Integer division drops the remainder, so at least one more tile is needed. A window 325 wide
  // with a picture 100 wide gets 3 + 2 = 5 columns; what reaches past the edge is clipped.
  const int columns = window->width() / picture.width() + 2;
  const int rows = window->height() / picture.height() + 2;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) p.drawImage(c * picture.width(), r * picture.height(), picture);
}

// Changes the stored values only. Widgets keep their present look until ApplyScheme runs again.
void ResetScheme() {
  Scheme() = TScheme{};
  SchemePictures() = TSchemePictures{};
}

void CenterOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  // The client size, not the frame: the frame is known only once the window was on the screen,
  // and a dialog shown again must open where it opened the first time.
  QSize size = window->size();
  window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace ormel
