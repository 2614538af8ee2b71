/*
 * Lets the user switch, edit and save colour schemes, with sample controls that show the outcome.
 * The dialog itself only lays out labels and asks for colours, files and names; model_ holds the
 * scheme list and carries out the changes, reaching the pictures and the windows' look through
 * look_. Each edit takes the same path: a clicked label opens a picker, the answer goes to model_,
 * and the dialog is repainted. There is no OK or cancel button, so an edit goes to the model as
 * soon as its picker is confirmed, and saving under a name is a separate step.
 */
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "base/sortkey.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/shape.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "shell/refusal.h"

namespace ormel {
namespace {

// The failures of choosing, saving and picture loading all end here, so they are shown in the same
// way.
void Report(const TStatus& failure) { ShowRefusal(failure); }

// The scheme's pictures and the windows' look, as the outfits keep them.
class TOutfitLook : public ISchemeLook {
 public:
  // The object has no fields; it forwards to free functions, so the model needs to know only the
  // ISchemeLook interface. Switch and SetPicture hand their status back unchanged, which lets the
  // dialog report a failure.
  TStatus Switch(const std::string& path) override { return SwitchScheme(path); }
  TStatus SetPicture(TSchemePicture which, const std::string& path) override { return SetSchemePicture(which, path); }
  void ClearPicture(TSchemePicture which) override { ClearSchemePicture(which); }
  void Apply() override { ApplySchemeToAll(); }
};

}  // namespace

// The class must declare look_ before model_: members are initialised in declaration order, and
// model_ is given *look_.
Tfarbschemata::Tfarbschemata(QWidget* parent)
    : QDialog(parent),
      look_(std::make_unique<TOutfitLook>()),
      model_(Scheme(), RunWide().SchemeName, RunWide().StartDir, *look_) {
  setObjectName("farbschemata");
  setWindowTitle("Farbschemata");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The layout uses fixed coordinates that must fit this size. The sample area ends at 476 + 158 =
  // 634 of 642, the frames at 44 + 342 = 386 of 394, which leaves a margin of 8 both ways.
  setFixedSize(642, 394);
  setFont(ArialFont(13));
  setMouseTracking(true);

  // The two frames come first so that everything else lies on top of them.
  auto* frameLeft = new TShape(this);
  frameLeft->setObjectName("rahmenSchrift");
  frameLeft->setGeometry(8, 44, 200, 342);
  auto* frameRight = new TShape(this);
  frameRight->setObjectName("rahmenSonstiges");
  frameRight->setGeometry(216, 44, 250, 342);
  for (TShape* f : {frameLeft, frameRight}) f->SetBrushClear(true);

  AddCaption("lblFarbschema", "Farbschema", 12, 13);
  schemes_ = new QComboBox(this);
  schemes_->setObjectName("schemata");
  schemes_->setGeometry(100, 10, 200, 22);
  // activated comes only from a choice by the user, so the setCurrentIndex() in Redraw() does not
  // lead back into ChooseScheme().
  connect(schemes_, &QComboBox::activated, this, [this](int index) { ChooseScheme(schemes_->itemText(index)); });
  auto* save = new TZapButton(this, "Schema speichern unter");
  save->setObjectName("speichern");
  save->setGeometry(316, 11, 170, 20);
  connect(save, &TZapButton::clicked, this, &Tfarbschemata::SaveAs);

  // Schriftfarben: each entry is painted in the kind whose colour it sets.
  AddCaption("lblSchriftfarben", "Schriftfarben", 18, 52);
  struct KindChoice {
    const char* name;
    const char* text;
    TZLType kind;
  } kinds[] = {
      {"normalerText", "normaler Text", tzltext},
      {"buttons", "Buttons", tzlbutton},
      {"hervorgehobeneWerte", "hervorgehobene Werte", tzlvalue},
      {"selektion", "Selektion", tzlselectlo},
      {"selektionGewaehlt", "Selektion gewählt", tzlselecthi},
      {"gruenerText", "\"grüner\" Text", tzlgreen},
      {"roterText", "\"roter\" Text", tzlred},
  };
  int y = 84;
  for (const KindChoice& k : kinds) {
    // The click handler runs long after the constructor has returned, when kinds and k are gone,
    // so it captures this copy by value.
    TZLType kind = k.kind;
    AddChoice(k.name, k.text, 24, y, kind, [this, kind] { PickValue(TSchemeColor::KindText, kind); });
    y += 32;
  }
  // After seven rows of 32 from 84, y is 308, so this label sits at 316, set off from the text
  // kinds by 8 extra pixels. A further kind moves it down by 32.
  AddChoice("schattenfarbe", "Schattenfarbe", 24, y + 8, tzltext, [this] { PickValue(TSchemeColor::Shade); });

  // Sonstiges and Schaltflächen.
  AddCaption("lblSonstiges", "Sonstiges", 226, 52);
  // Picture rows hold two labels, one at x 232 to pick and one at 370 to remove. The left text has
  // 138 pixels before it runs under the right one.
  AddChoice("hintergrundbild", "Hintergrundbild", 232, 78, tzlbutton,
            [this] { PickPicture(TSchemePicture::Window, "Hintergrundbild"); });
  AddChoice("ohneBild", "ohne Bild", 370, 78, tzlbutton, [this] { ClearPicture(TSchemePicture::Window); });
  // From here on tzlbutton only sets how the label itself is drawn. The colour to be changed is
  // the one named in the lambda, whereas the labels on the left pass their own kind to
  // PickValue().
  AddChoice("ersatzfarbe", "Ersatzfarbe für Hintergrundbild", 232, 104, tzlbutton,
            [this] { PickValue(TSchemeColor::Window); });
  AddChoice("listenHintergrund", "Hintergrundfarbe für Listen etc.", 232, 130, tzlbutton,
            [this] { PickValue(TSchemeColor::Field); });
  AddChoice("listenText", "Textfarbe für Listen etc.", 232, 156, tzlbutton,
            [this] { PickValue(TSchemeColor::FieldText); });
  AddChoice("linienfarbe", "Linienfarbe bei Rahmen", 232, 182, tzlbutton, [this] { PickValue(TSchemeColor::Line); });

  AddCaption("lblSchaltflaechen", "Schaltflächen", 226, 222);
  AddChoice("texturDunkel", "Textur dunkel", 232, 248, tzlbutton,
            [this] { PickPicture(TSchemePicture::DarkTexture, "Textur dunkel"); });
  AddChoice("ohneTexturDunkel", "ohne Textur", 370, 248, tzlbutton,
            [this] { ClearPicture(TSchemePicture::DarkTexture); });
  AddChoice("texturHell", "Textur hell", 232, 274, tzlbutton,
            [this] { PickPicture(TSchemePicture::LightTexture, "Textur hell"); });
  AddChoice("ohneTexturHell", "ohne Textur", 370, 274, tzlbutton,
            [this] { ClearPicture(TSchemePicture::LightTexture); });
  AddChoice("basisfarbe", "Basisfarbe", 232, 300, tzlbutton, [this] { PickValue(TSchemeColor::Button); });
  AddChoice("textfarbe", "Textfarbe", 232, 326, tzlbutton, [this] { PickValue(TSchemeColor::ButtonText); });

  // The sample area shows every change at once.
  AddCaption("lblBeispiel", "Beispiel", 476, 52);
  // The sample controls have no handlers and are not kept in fields; the dialog owns them as their
  // parent and deletes them with itself.
  auto* list = new QListWidget(this);
  list->setObjectName("beispielliste");
  list->setGeometry(476, 78, 158, 60);
  list->addItems({"Dies ist eine Beispielliste", "mit zwei Zeilen"});
  auto* edit = new TZapEdit(this);
  edit->setObjectName("eingabefeld");
  edit->setGeometry(476, 148, 158, 22);
  edit->setText("Eingabefeld");
  auto* radio1 = new QRadioButton("Auswahl eins", this);
  radio1->setObjectName("radio1");
  radio1->setGeometry(476, 180, 158, 20);
  radio1->setChecked(true);
  auto* radio2 = new QRadioButton("Auswahl zwei", this);
  radio2->setObjectName("radio2");
  radio2->setGeometry(476, 204, 158, 20);
  auto* square = new TShape(this);
  square->setObjectName("flaeche");
  square->setGeometry(476, 236, 48, 48);
  auto* test = new TZapButton(this, "Testbutton");
  test->setObjectName("testbutton");
  test->setGeometry(534, 250, 100, 20);
}

TZapLabel* Tfarbschemata::AddCaption(const char* name, const QString& text, int x, int y) {
  auto* l = new TZapLabel(this, text);
  l->setObjectName(name);
  l->setFont(ArialFont(13, true));
  l->SetKind(tzltext);
  l->move(x, y);
  // The width follows the text in its bold font, so the font has to be set before sizeHint() is
  // asked.
  l->resize(l->sizeHint().width() + 4, 18);
  return l;
}

// Makes a label that works as a button: the action is moved into OnClick and runs on every click,
// so whatever it captures must live as long as the label. Capturing the dialog is fine, since the
// dialog is the label's parent.
TZapLabel* Tfarbschemata::AddChoice(const char* name, const QString& text, int x, int y, TZLType kind,
                                    std::function<void()> action) {
  auto* l = new TZapLabel(this, text);
  l->setObjectName(name);
  l->setFont(ArialFont(13, true));
  l->SetAStyle3D(Shadowed3d);
  l->SetAHShadeOffSet(1);
  l->SetAVShadeOffSet(1);
  l->SetAutoRaise(true);
  l->SetKind(kind);
  l->setCursor(Qt::PointingHandCursor);
  l->move(x, y);
  l->resize(l->sizeHint().width() + 6, 20);
  l->OnClick = std::move(action);
  return l;
}

void Tfarbschemata::ShowModal() {
  SetOpeningFocus(schemes_);
  CenterOnScreen(this);
  ExecModal();
  Hover(nullptr);
}

// Refreshes at every show, not just in the constructor, so a reopened dialog starts from the
// model's current list.
void Tfarbschemata::showEvent(QShowEvent* e) {
  FillSchemeList();
  QDialog::showEvent(e);
}

void Tfarbschemata::FillSchemeList() {
  model_.Refresh();
  Redraw();
}

// Rebuilds the box from the model without refreshing the model first. An index of -1 from
// Selected() leaves the box with no entry chosen.
void Tfarbschemata::Redraw() {
  schemes_->clear();
  for (const std::string& n : model_.Schemes()) schemes_->addItem(QString::fromStdString(n));
  schemes_->setCurrentIndex(model_.Selected());
  update();
}

void Tfarbschemata::ChooseScheme(const QString& name) {
  const TStatus chosen = model_.Choose(name.toStdString());
  // Runs on failure too: the box already shows the clicked name, and this puts it back to what the
  // model has selected before the message appears.
  Redraw();
  if (!chosen) Report(chosen);
}

void Tfarbschemata::SaveAs() {
  QString path = PickSaveFile(this, "Schema speichern unter", QString::fromStdString(model_.Folder()),
                              QString::fromStdString(model_.Name()), "Farbschemata (*.csf)", "csf");
  // An empty path means that no file was chosen; the scheme and the box stay as they are.
  if (path.isEmpty()) return;
  const TStatus saved = model_.SaveAs(path.toStdString());
  if (!saved) {
    Report(saved);
    return;
  }
  Redraw();
}

// The picker opens on the present colour and writes the new one into c. If it returns false, the
// model is not touched. The kind matters for KindText, where it tells which of the text colours is
// meant.
void Tfarbschemata::PickValue(TSchemeColor which, TZLType kind) {
  QColor c = ToQColor(model_.Color(which, kind));
  if (!PickColor(this, c)) return;
  model_.SetColor(which, FromQColor(c), kind);
  update();
}

void Tfarbschemata::PickPicture(TSchemePicture which, const QString& caption) {
  QString path =
      PickOpenFile(this, caption, QString::fromStdString(model_.Folder()), "JPEG-Bilder (*.jpg *.jpeg *.JPG *.JPEG)");
  if (path.isEmpty()) return;
  // On failure the message is shown and the repaint skipped.
  if (const TStatus set = model_.SetPicture(which, path.toStdString()); !set) {
    Report(set);
    return;
  }
  update();
}

// Unlike PickPicture() this asks nothing and has no status to report, so the removal takes effect
// on the click.
void Tfarbschemata::ClearPicture(TSchemePicture which) {
  model_.ClearPicture(which);
  update();
}

void Tfarbschemata::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tfarbschemata::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
