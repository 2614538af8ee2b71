/*
 * Runs the window in which a hero is shown, edited, loaded, saved, printed and compared. The
 * constructor builds the controls once; a hero arrives through OpenFile, Open or OpenRecovered,
 * which meet in OpenModel and its fresh TEditorModel. Handlers pass typed texts and clicks to that
 * model, and ShowValues writes the model's view back into the controls. Changes announced through
 * changes_ reach HeroChanged, which marks the hero modified and refreshes open side windows. The
 * flag refreshing_ tells handlers that the program is filling the controls. Closing commits the
 * pending edit, may be refused, and then releases the model.
 */
#include "editor/editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/listpainter.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/appearance.h"
#include "editor/probe.h"
#include "editor/protokoll.h"
#include "printing/druck.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "shell/guidialogs.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "shell/refusal.h"
#include "shell/themedwindow.h"

namespace ormel {
namespace {

// A hero's recovery copy carries the item lines its file named that the catalog lacks, one a
// line, so that the restored hero still tells of them and asks before a save loses them.
std::string SkippedDetail(const std::vector<std::string>& skipped) {
  std::string detail;
  // The line break goes in front of a line only when something is already there, so {"a", "b"}
  // becomes "a\nb" without a trailing break.
  for (const std::string& line : skipped) detail += (detail.empty() ? "" : "\n") + line;
  return detail;
}

// The inverse of SkippedDetail, except that empty lines are dropped: "a\n\nb" gives two entries.
// An empty detail gives an empty list.
std::vector<std::string> SkippedOfDetail(const std::string& detail) {
  std::vector<std::string> skipped;
  size_t at = 0;
  while (at < detail.size()) {
    // Without a further line break find returns npos, which the minimum cuts to the end of the
    // text; at then moves past the end and the loop stops.
    const size_t end = std::min(detail.find('\n', at), detail.size());
    if (end > at) skipped.push_back(detail.substr(at, end - at));
    at = end + 1;
  }
  return skipped;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
QString Num(int n) { return QString::number(n); }

// The size of the form and of its two panels, which lie on the same place.
constexpr int kPanelWidth = 480;
constexpr int kPanelHeight = 446;
constexpr int kButtonX = kPanelWidth + 16;
constexpr int kButtonWidth = 136;
// The panel starts at 8 and ends at 488, the buttons start at 496, and the form is 496 + 136 + 8 =
// 640 wide.
constexpr int kWidth = kButtonX + kButtonWidth + 8;
constexpr int kHeight = kPanelHeight + 16;

// A panel shows the window's background and lowers raised labels when the mouse reaches it.
class TEditorPanel : public QWidget {
 public:
  TEditorPanel(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(name);
    // Without tracking, Qt sends move events only while a mouse button is held, and a raised label
    // would stay raised after the mouse has left it for the panel.
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent*) override { Hover(nullptr); }
};

// The "sonstige Boni" fields write in red, whatever colours a scheme gives the fields: a dark red
// on a light field, a light one on a dark field.
class TRedEdit : public TZapEdit {
 public:
  using TZapEdit::TZapEdit;

 protected:
  void changeEvent(QEvent* e) override {
    TZapEdit::changeEvent(e);
    const QColor red = ReadableRed(palette().color(QPalette::Base));
    // setPalette raises another PaletteChange and so enters this method again. The second pass
    // finds the text colour already red and stops there; without the comparison the calls would
    // not end.
    if (e->type() == QEvent::PaletteChange && palette().color(QPalette::Text) != red) {
      QPalette p = palette();
      p.setColor(QPalette::Text, red);
      setPalette(p);
    }
  }
};

// Object name and caption of each satellite button. BuildButtons casts the row number to
// TSatelliteKind, so the rows must stay in the order of that enumeration.
const char* const kSatelliteButtons[kSatelliteCount][2] = {{"talbtn", "Talente"},
                                                           {"zaubtn", "Zauber"},
                                                           {"sfbtn", "Sonderfert."},
                                                           {"manbtn", "Manöver"},
                                                           {"vnbtn", "Vor-/Nachteile"}};

}  // namespace

// The order of the steps matters. BuildMenus needs the region names loaded and the small buttons
// of BuildPersDaten to connect to, and ShowPanel needs both panels and the two buttons from
// BuildButtons. There is no model until a hero is opened, which is why the handlers test model_
// before they use it.
Teditor::Teditor(const twertecontainer& catalog, const TCatalogTables& tables, QWidget* parent)
    : TThemedWindow(parent), catalog_(catalog), tables_(tables) {
  setObjectName("editor");
  setWindowTitle("Editor");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);
  setFont(ArialFont(13));
  setMouseTracking(true);
  // OpenModel hands the same changes_ object to each new model, so this one registration lasts
  // across heroes.
  following_ = changes_.Follow([this] { HeroChanged(); });

  // The field that takes the focus before saving, so that the field being edited hands in its
  // value; it lies outside the visible area.
  fang_ = new QLineEdit(this);
  fang_->setObjectName("fang");
  fang_->setGeometry(-40, -40, 20, 20);
  fang_->setFocusPolicy(Qt::NoFocus);  // taken by the program only, never by Tab

  grundPanel_ = new TEditorPanel(this, "_grundw");
  grundPanel_->setGeometry(8, 8, kPanelWidth, kPanelHeight);
  persPanel_ = new TEditorPanel(this, "_persdat");
  persPanel_->setGeometry(8, 8, kPanelWidth, kPanelHeight);
  BuildGrundwerte();
  BuildPersDaten();
  BuildButtons();

  const TStatus loaded = names_.Load(DataPath("daten\\namen.dat"));
  // A failed load is reported but does not stop the construction; the region menu is then built
  // from whatever names_ holds.
  if (!loaded) Dialogs().Error(loaded.Reason());
  BuildMenus();
  ShowPanel(true);
  recovery_ = new TRecoveryKeeper(
      TRecoveryKind::Hero,
      [this]() -> std::optional<TRecoverySnapshot> {
        // A hero that has never been in a file (fresh from the wizard) is unsaved work too.
        if (!model_ || !model_->Hero() || (!model_->Modified() && !model_->FilePath().empty())) return std::nullopt;
        // The bytes have the format of a hero file, so OpenRecovered can read them with
        // ReadHeroFile. The skipped lines travel beside them as text, because the hero itself does
        // not contain them.
        return TRecoverySnapshot{model_->Hero()->name, model_->FilePath(), HeroFileBytes(*model_->Hero()),
                                 SkippedDetail(model_->Skipped())};
      },
      this);
}

Teditor::~Teditor() {
  // Ended while open on a hero (the program quit by a signal): the hero goes first, so that the
  // fields handing in their values as the window hides find no hero to change.
  model_.reset();
  hide();
}

// ---------------------------------------------------------------------------------------------
// Building the form

TZapLabel* Teditor::Label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* l = new TZapLabel(parent, text);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->SetKind(tzltext);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

// A clickable sign: green for a step that gains something, red for one that takes something away,
// as the "+" that counts lost astral points does.
TZapLabel* Teditor::Plus(QWidget* parent, const char* name, const QString& text, QRect geometry, bool green) {
  return MakeClickLabel(parent, name, text, geometry, green ? tzlgreen : tzlred, 16, false);
}

// The common maker of the number fields. With red set it makes a TRedEdit, which keeps its own
// text colour when the palette changes; the energy bonus fields use that.
TZapEdit* Teditor::Field(QWidget* parent, const char* name, QRect geometry, bool red) {
  TZapEdit* e = red ? new TRedEdit(parent) : new TZapEdit(parent);
  e->setObjectName(name);
  e->setGeometry(geometry);
  e->SetKind(Tzapedkinds::tzeint);
  e->SetCheck(tzapedexit::tzecorrect);
  e->setAlignment(Qt::AlignRight);
  return e;
}

QLineEdit* Teditor::TextField(QWidget* parent, const char* name, QRect geometry) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(geometry);
  return e;
}

void Teditor::BuildGrundwerte() {
  QWidget* p = grundPanel_;
  TZapLabel* h1 = Label(p, "eiglab", "Eigenschaften", {8, 2, 200, 20});
  h1->SetKind(tzlvalue);
  h1->setFont(ArialFont(13, true));
  TZapLabel* h2 = Label(p, "baslab", "Basiswerte", {262, 2, 200, 20});
  h2->SetKind(tzlvalue);
  h2->setFont(ArialFont(13, true));

  static const char* const kAttrNames[8] = {"Mut",         "Klugheit",     "Intuition",  "Charisma", "Fingerfertigkeit",
                                            "Gewandtheit", "Konstitution", "Körperkraft"};
  // The captions in kAttrNames and the codes in kAttributes are joined by position, and the same
  // index goes to the model and to ShowValues. A change of order must therefore be made in both
  // tables.
  for (int i = 0; i < 8; ++i) {
    const int y = 24 + i * 24;
    const QString code = kAttributes[i].code;
    Label(p, ("blab" + std::to_string(i)).c_str(), QString(kAttrNames[i]) + " (" + code + ")", {8, y, 126, 22});
    bedit_[i] = Field(p, ("bedit" + std::to_string(i)).c_str(), {136, y, 40, 22});
    bedit_[i]->setProperty("tag", i);
    bmax_[i] = Label(p, ("bmax" + std::to_string(i)).c_str(), "(0)", {180, y, 40, 22});
    bmax_[i]->setToolTip("Maximum");
    bmax_[i]->setProperty("tag", i);
    gwplu_[i] = Plus(p, ("gwplu" + std::to_string(i)).c_str(), "+", {222, y, 18, 22}, true);
    gwplu_[i]->setProperty("tag", i);
    connect(bedit_[i], &QLineEdit::editingFinished, this, [this, i] {
      if (refreshing_ || !model_) return;
      Done(model_->TypeAttribute(i, S(bedit_[i]->text())));
    });
    connect(bmax_[i], &TZapLabel::clicked, this, [this, i] {
      // The label can be clicked at any time; only its look tells whether a click counts. The mode
      // is therefore tested here, and outside free input a click does nothing.
      if (!model_ || !model_->FreeInput()) return;
      Done(model_->NewMaximum(i));
    });
    connect(gwplu_[i], &TZapLabel::clicked, this, [this, i] {
      if (!model_) return;
      Done(model_->RaiseAttribute(i));
    });
  }
  Label(p, "solab", "Sozialstatus (SO)", {8, 24 + 8 * 24, 126, 22});
  soed_ = Field(p, "soed", {136, 24 + 8 * 24, 40, 22});
  connect(soed_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    Done(model_->TypeSO(S(soed_->text())));
  });

  // Each row holds the address of the member pointer that the loop fills, so a new derived value
  // needs a row here, a member and a line in ShowValues. The rows run from y = 24 in steps of 24,
  // which puts the seventh at 168.
  struct TDerived {
    const char* name;
    const char* caption;
    TZapLabel** label;
  } derived[] = {{"stlab", "STufe", &stlab_},
                 {"mrlab", "MagieResistenz", &mrlab_},
                 {"atlab", "ATtacke-Basis", &atlab_},
                 {"palab", "PArade-Basis", &palab_},
                 {"fklab", "Fernkampf-Basis", &fklab_},
                 {"inilab", "INItiative", &inilab_},
                 {"auswlab", "Ausweichen ohne BE", &auswlab_}};
  int y = 24;
  for (const TDerived& d : derived) {
    Label(p, (std::string(d.name) + "_cap").c_str(), d.caption, {262, y, 140, 22});
    TZapLabel* v = Label(p, d.name, "0", {404, y, 40, 22});
    v->SetKind(tzlvalue);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *d.label = v;
    y += 24;
  }

  // The energies: value, maximum, "+", what may still be bought, other bonuses.
  const int ey = 250;
  Label(p, "enlab", "Energien", {8, ey, 80, 20})->SetKind(tzlvalue);
  Label(p, "wertlab", "Wert", {136, ey, 44, 20});
  Label(p, "maxlab", "Max.", {180, ey, 44, 20});
  Label(p, "zukauflab", "zukaufbar", {246, ey, 70, 20});
  Label(p, "bonilab", "sonstige Boni", {322, ey, 100, 20});
  // The rows stand in the order of TEnergy, since the loop casts its index to that type.
  // ShowValues fills energy_ in the same order: LEP, AUP, ASP.
  struct TEnergyNames {
    const char *caption, *value, *max, *plus, *zukauf, *bonus, *text;
  } names[3] = {{"leplab", "leped", "lepmax", "leplus", "lepzuk", "xlep", "LEP"},
                {"auplab", "auped", "aupmax", "auplus", "aupzuk", "xaup", "AUP"},
                {"asplab", "asped", "aspmax", "aspplus", "aspzuk", "xasp", "ASP"}};
  for (int k = 0; k < 3; ++k) {
    // The three rows start at 272, 296 and 320; the last ends at 342, just above the adventure
    // points at 350.
    const int ry = ey + 22 + k * 24;
    TEnergyControls& c = energy_[k];
    c.caption = Label(p, names[k].caption, names[k].text, {8, ry, 120, 22});
    c.value = Field(p, names[k].value, {136, ry, 40, 22});
    c.max = Label(p, names[k].max, "(0)", {180, ry, 40, 22});
    c.plus = Plus(p, names[k].plus, "+", {222, ry, 18, 22}, true);
    c.zukaufbar = Label(p, names[k].zukauf, "0", {246, ry, 40, 22});
    c.zukaufbar->SetKind(tzlvalue);
    c.zukaufbar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.bonus = Field(p, names[k].bonus, {322, ry, 40, 22}, true);
    const TEnergy energy = static_cast<TEnergy>(k);
    // Value and bonus share one handler because the model takes both texts together.
    connect(c.value, &QLineEdit::editingFinished, this, [this, energy] { EnergyTyped(energy); });
    connect(c.bonus, &QLineEdit::editingFinished, this, [this, energy] { EnergyTyped(energy); });
    connect(c.plus, &TZapLabel::clicked, this, [this, energy] {
      if (!model_) return;
      Done(model_->BuyEnergy(energy));
    });
  }

  // Adventure points.
  const int ay = 350;
  Label(p, "aplab", "AbenteuerPunkte", {8, ay, 126, 22});
  aped_ = Field(p, "aped", {136, ay, 60, 22});
  Label(p, "kontolab", "AP-Konto", {262, ay, 120, 22});
  kontoed_ = Field(p, "kontoed", {384, ay, 60, 22});
  Label(p, "einglab", "Eingesetzte AP", {8, ay + 26, 126, 22});
  eingesetzt_ = Label(p, "apeing", "0", {136, ay + 26, 60, 22});
  eingesetzt_->SetKind(tzlvalue);
  eingesetzt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label(p, "zuletztlab", "zuletzt erhalten", {262, ay + 26, 120, 22});
  zuletzt_ = Field(p, "ZapEdit1", {384, ay + 26, 60, 22});
  connect(aped_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    Done(model_->TypeAPTotal(S(aped_->text())));
  });
  connect(kontoed_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    Done(model_->TypeAPAccount(S(kontoed_->text())));
  });
  connect(zuletzt_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    const std::string text = S(zuletzt_->text());
    // The field is set back before the points are added. editingFinished can come twice for one
    // entry, once from CommitEdits or the Enter key and again when the focus leaves; the second
    // time hands in "0" instead of granting the same points again. ShowValues does not touch this
    // field, so nothing else resets it after an entry.
    zuletzt_->setText("0");
    Done(model_->AddAP(text));
  });

  // Astral points lost for good, and the great meditation.
  const int ly = ay + 56;
  lpaspCaption_ = Label(p, "lpasplab", "permanent verlorene ASP", {8, ly, 170, 22});
  lpasp_ = Label(p, "lpasp", "0", {178, ly, 24, 22});
  lpasp_->SetKind(tzlvalue);
  lpasp_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Raising the number of lost points costs the hero a point, hence "+" in red; the "-" beside it,
  // which buys one back, is green.
  paspplus_ = Plus(p, "paspplus", "+", {206, ly, 18, 22}, false);
  paspplus_->setToolTip("einen ASP permanent abziehen");
  paspminus_ = Plus(p, "paspminus", "-", {226, ly, 18, 22}, true);
  paspminus_->setToolTip("ASP zurückkaufen (50 AP)");
  meditation_ = Label(p, "gromed", "große Meditation durchführen", {262, ly, 210, 22});
  meditation_->SetKind(tzlbutton);
  meditation_->SetAutoRaise(true);
  meditation_->SetAStyle3D(Raised3d);
  meditation_->setCursor(Qt::PointingHandCursor);
  connect(paspplus_, &TZapLabel::clicked, this, [this] {
    if (!model_) return;
    Done(model_->LoseAstralPoint());
  });
  connect(paspminus_, &TZapLabel::clicked, this, [this] {
    if (!model_) return;
    Done(model_->BuyBackAstralPoint());
  });
  connect(meditation_, &TZapLabel::clicked, this, [this] {
    if (!model_) return;
    Done(model_->GreatMeditation());
  });
}

// Free texts and numbers are handed in differently here. Names, places and colours go to the model
// at each change of the text, while the year, height and weight wait for editingFinished, because
// a half-typed number is not yet the value meant. Buttons with "?" let the model roll, and those
// with ">" open the menus that BuildMenus attaches.
void Teditor::BuildPersDaten() {
  QWidget* p = persPanel_;
  auto caption = [&](const char* name, const char* text, int y) { Label(p, name, text, {8, y, 110, 22}); };
  auto small = [&](const char* name, const char* text, const char* hint, QRect g) {
    TZapLabel* l = MakeClickLabel(p, name, text, g, tzlbutton, 15, false);
    l->setToolTip(hint);
    return l;
  };
  // Connects a text field to one of the model's setters. textChanged also fires when the program
  // sets the text, so refreshing_ has to keep the texts written by ShowValues from coming back as
  // input. Done is not called here, as there is no refusal to show.
  auto text = [&](QLineEdit* e, TStatus (TEditorModel::*set)(const std::string&)) {
    connect(e, &QLineEdit::textChanged, this, [this, e, set] {
      if (refreshing_ || !model_) return;
      ((*model_).*set)(S(e->text())).Ignore();  // storing a text cannot fail
    });
  };

  caption("namelab", "Name", 8);
  nameed_ = TextField(p, "nameed", {120, 8, 304, 22});
  text(nameed_, &TEditorModel::SetName);
  regionBtn_ = small("regbtn", ">", "Region", {428, 8, 18, 22});
  TZapLabel* nameZuf = small("namezuf", "?", "Zufall", {450, 8, 18, 22});
  connect(nameZuf, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->DrawName());
  });
  CheckBox1 = new QCheckBox(p);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(120, 34, 18, 22);
  TZapLabel* adel = Label(p, "adellab", "Adel/Ehrenname", {140, 34, 140, 22});
  adel->setCursor(Qt::PointingHandCursor);
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    // toggled also fires when ShowValues sets the box to the hero's value; without this test a
    // refresh would count as a click by the user.
    if (refreshing_ || !model_) return;
    Done(model_->SetNobleName(on));
  });
  // The caption flips the box rather than calling the model, so both ways run through the one
  // handler above.
  connect(adel, &TZapLabel::clicked, CheckBox1, &QCheckBox::toggle);

  caption("rasselab", "Rasse", 60);
  rasseed_ = TextField(p, "rasseed", {120, 60, 348, 22});
  text(rasseed_, &TEditorModel::SetRace);
  caption("kultlab", "Kultur", 86);
  kulted_ = TextField(p, "kulted", {120, 86, 348, 22});
  text(kulted_, &TEditorModel::SetCulture);
  caption("proflab", "Profession(en)", 112);
  profed_ = TextField(p, "profed", {120, 112, 348, 22});
  text(profed_, &TEditorModel::SetProfession);

  caption("sexcap", "Geschlecht", 138);
  sexlab_ = Label(p, "sexlab", "männlich", {120, 138, 100, 22});
  sexlab_->SetKind(tzlvalue);
  sexlab_->SetAutoRaise(true);
  sexlab_->setCursor(Qt::PointingHandCursor);
  connect(sexlab_, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->ToggleSex());
  });
  caption("gebortlab", "Geburtsort", 164);
  gebort_ = TextField(p, "gebort", {120, 164, 348, 22});
  text(gebort_, &TEditorModel::SetBirthplace);
  caption("titellab", "Titel", 190);
  titeled_ = TextField(p, "titeled", {120, 190, 348, 22});
  text(titeled_, &TEditorModel::SetTitle);

  caption("gebtaglab", "Geburtstag", 216);
  tagcb_ = new QComboBox(p);
  tagcb_->setObjectName("tagcb");
  tagcb_->setGeometry(120, 216, 52, 22);
  // The list has 30 days whatever the month; it is not rebuilt when the month changes.
  for (int d = 1; d <= 30; ++d) tagcb_->addItem(Num(d));
  monatcb_ = new QComboBox(p);
  monatcb_->setObjectName("monatcb");
  monatcb_->setGeometry(176, 216, 112, 22);
  for (const char* m : kMonthNames) monatcb_->addItem(m);
  jahred_ = Field(p, "jahred", {292, 216, 56, 22});
  halab_ = Label(p, "halab", "Hal", {352, 216, 60, 22});
  halab_->SetKind(tzlvalue);
  halab_->SetAutoRaise(true);
  halab_->setCursor(Qt::PointingHandCursor);
  TZapLabel* gebZuf = small("gebzuf", "?", "Zufall", {416, 216, 18, 22});
  connect(tagcb_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    // Index 0 is day 1, so the 15th sits at index 14. An index of -1 means no selection, which
    // ShowValues sets for a day outside the list, and it must not be stored as day 0.
    if (refreshing_ || !model_ || i < 0) return;
    model_->SetDay(i + 1).Ignore();  // the list holds only days 1 to 30
  });
  connect(monatcb_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (refreshing_ || !model_ || i < 0) return;
    model_->SetMonth(i + 1).Ignore();  // the list holds only the thirteen months
  });
  connect(jahred_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    Done(model_->TypeYear(S(jahred_->text())));
  });
  connect(halab_, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->ToggleEra());
  });
  connect(gebZuf, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->RollBirthday());
  });

  caption("haarlab", "Haarfarbe", 248);
  haared_ = TextField(p, "haared", {120, 248, 264, 22});
  text(haared_, &TEditorModel::SetHair);
  haarBtn_ = small("haarbtn", ">", "Auswahl", {388, 248, 18, 22});
  TZapLabel* haarZuf = small("haarzuf", "?", "Zufall", {410, 248, 18, 22});
  connect(haarZuf, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->RollHair());
  });
  caption("augenlab", "Augenfarbe", 274);
  augened_ = TextField(p, "augened", {120, 274, 264, 22});
  text(augened_, &TEditorModel::SetEyes);
  augenBtn_ = small("augenbtn", ">", "Auswahl", {388, 274, 18, 22});
  TZapLabel* augenZuf = small("augenzuf", "?", "Zufall", {410, 274, 18, 22});
  connect(augenZuf, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->RollEyes());
  });

  caption("groesselab", "Größe (cm)", 304);
  groesseed_ = Field(p, "groesseed", {120, 304, 56, 22});
  TZapLabel* groesseZuf = small("groessezuf", "?", "Zufall", {180, 304, 18, 22});
  Label(p, "gewichtlab", "Gewicht (Stein)", {262, 304, 110, 22});
  gewichted_ = Field(p, "gewichted", {384, 304, 56, 22});
  connect(groesseed_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    Done(model_->TypeHeight(S(groesseed_->text())));
  });
  connect(groesseZuf, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->RollHeight());
  });
  connect(gewichted_, &QLineEdit::editingFinished, this, [this] {
    if (refreshing_ || !model_) return;
    Done(model_->TypeWeight(S(gewichted_->text())));
  });

  Label(p, "bemlab", "Bemerkungen/Ausrüstung", {8, 334, 200, 20});
  bemerkung_ = new QPlainTextEdit(p);
  bemerkung_->setObjectName("bemerkung");
  bemerkung_->setGeometry(8, 356, 460, 84);
  // QPlainTextEdit has no editingFinished signal; eventFilter watches for the loss of focus
  // instead.
  bemerkung_->installEventFilter(this);
}

// The column is filled from both ends. With five satellite buttons these run from 72 to 168, free
// input follows at 208, the probe at 240 and the two journal buttons at 272 and 296. Loading,
// saving and printing are counted up from the bottom, at 366, 390 and 430, so a further satellite
// uses up the gap between 318 and 366.
void Teditor::BuildButtons() {
  grundBtn_ = Button("grundw", "Grundwerte", 8);
  persBtn_ = Button("persdat", "persönliche Daten", 32);
  grundBtn_->SetGroup(1);
  persBtn_->SetGroup(1);
  connect(grundBtn_, &TZapButton::clicked, this, [this] { ShowPanel(true); });
  connect(persBtn_, &TZapButton::clicked, this, [this] { ShowPanel(false); });
  for (int k = 0; k < kSatelliteCount; ++k) {
    satelliteBtn_[k] = Button(kSatelliteButtons[k][0], kSatelliteButtons[k][1], 72 + k * 24);
    const auto kind = static_cast<TSatelliteKind>(k);
    connect(satelliteBtn_[k], &TZapButton::clicked, this, [this, kind] { ToggleSatellite(kind); });
  }
  freiBtn_ = Button("freibtn", "freier Eingabemodus", 72 + kSatelliteCount * 24 + 16);
  freiBtn_->setToolTip("bei der freien Eingabe werden keine Voraussetzungen oder Kosten beachtet");
  connect(freiBtn_, &TZapButton::clicked, this, [this] {
    if (!model_) return;
    model_->ToggleFreeInput();
    // The mode changes what the satellites show as well as this form, so ShowValues alone would
    // not do.
    RefreshAll();
  });
  TZapButton* probe = Button("probebtn", "Probe", 72 + kSatelliteCount * 24 + 48);
  probe->setToolTip("die Chance einer Probe des Helden, und würfeln");
  connect(probe, &TZapButton::clicked, this, [this] { OpenProbe(); });
  BuildJournalButtons();
  TZapButton* laden = Button("ladbtn", "Laden", kHeight - 8 - 3 * 24 - 16);
  TZapButton* speichern = Button("spbtn", "Speichern", kHeight - 8 - 2 * 24 - 16);
  TZapButton* drucken = Button("drbtn", "Drucken", kHeight - 8 - 24);
  connect(laden, &TZapButton::clicked, this, [this] {
    if (!model_) return;
    // The value still being typed belongs to the hero that is open now. Left in the field, it
    // would be handed in only later, to whichever hero is open by then.
    CommitEdits();
    if (ShowRefusal(model_->Load(Files()))) RefreshAll();
  });
  connect(speichern, &TZapButton::clicked, this, [this] {
    if (!model_) return;
    CommitEdits();
    ShowRefusal(model_->Save(Files()));
    // Called after a refused or cancelled save too, so that the recovery copy matches whatever
    // state the save has left.
    recovery_->Sync();
  });
  connect(drucken, &TZapButton::clicked, this, [this] {
    if (!model_ || !print_) return;
    // The pending edit is handed in before the hero goes to the print window, so the printout
    // holds the value just typed.
    CommitEdits();
    print_->SetHero(model_->Hero());
    print_->SetJournal(&model_->Journal());
    print_->SetModifiedHandler([this] { SetModified(); });
    print_->ShowModal();
  });
}

void Teditor::BuildJournalButtons() {
  protokoll_ = new Tprotokoll(this);
  vergleich_ = new Tvergleich(this);
  TZapButton* protokoll = Button("protbtn", "Protokoll", 72 + kSatelliteCount * 24 + 80);
  protokoll->setToolTip("alle erhaltenen und eingesetzten AP dieses Helden");
  connect(protokoll, &TZapButton::clicked, this, [this] {
    if (!model_ || !model_->Hero()) return;
    // The button works as a switch: a second click closes the journal window again. On opening,
    // the window gets its content and its place before it appears.
    if (protokoll_->isVisible()) {
      protokoll_->close();
      return;
    }
    protokoll_->Show(&model_->Journal(), model_->Hero());
    protokoll_->move(SatellitePosition());
    protokoll_->show();
  });
  TZapButton* vergleich = Button("vglbtn", "Vergleichen …", 72 + kSatelliteCount * 24 + 104);
  vergleich->setToolTip("den Helden mit einer anderen Heldendatei vergleichen");
  connect(vergleich, &TZapButton::clicked, this, [this] { Compare(); });
}

// Compares the open hero, including the value still being typed, with one read from a file. An
// empty path means that the dialog was cancelled, and a file that cannot be read is reported; in
// both cases the comparison window stays as it was. The open hero and its model are not replaced.
void Teditor::Compare() {
  if (!model_ || !model_->Hero()) return;
  CommitEdits();
  const std::string path =
      S(PickOpenFile(this, "Held vergleichen", Q(DataPath("helden")), "Ormel 4-Helden (*.he4)", "he4"));
  if (path.empty()) return;
  TResult<TLoadedHero> other = ReadHeroFile(catalog_, path);
  if (!other) {
    Dialogs().Ask(other.Reason(), kBtnOK, 0);
    return;
  }
  // The other hero as the editor would show it: out of creation, costs and derived values recomputed.
  other->hero->generierung = false;
  UpdateAllCosts(*other->hero);
  other->hero->ComputeDerived();
  // The second hero is destroyed when this function returns, so the window must not keep a
  // reference to it beyond this call.
  vergleich_->Show(*model_->Hero(), *other->hero, path);
  vergleich_->move(SatellitePosition());
  vergleich_->show();
}

TZapButton* Teditor::Button(const char* name, const QString& caption, int y) {
  auto* b = new TZapButton(this, caption);
  b->setObjectName(name);
  b->setGeometry(kButtonX, y, kButtonWidth, 22);
  return b;
}

void Teditor::BuildMenus() {
  regionMenu_ = new QMenu(this);
  regionMenu_->setObjectName("regionmenu");
  for (const TNamensRegion& r : names_.Regions()) {
    QAction* a = regionMenu_->addAction(Q(r.name));
    // The menu shows the name but the handler needs the id, which travels in the action's data.
    // ShowMenuAt compares the same id with the hero's region to set the check mark.
    a->setData(Q(r.id));
    a->setCheckable(true);
  }
  connect(regionMenu_, &QMenu::triggered, this, [this](QAction* a) {
    if (model_) Done(model_->SetRegion(S(a->data().toString())));
  });
  connect(regionBtn_, &TZapLabel::clicked, this, [this] { ShowMenuAt(regionMenu_, regionBtn_); });

  haarMenu_ = new QMenu(this);
  haarMenu_->setObjectName("haarmenu");
  for (const THairGroup& g : HairMenu()) {
    QMenu* sub = haarMenu_->addMenu(g.group);
    for (const char* c : g.colours) sub->addAction(c);
  }
  // One connection on the top menu is enough, because Qt also reports the choices made in its
  // submenus there.
  connect(haarMenu_, &QMenu::triggered, this, [this](QAction* a) {
    if (model_) Done(model_->SetHair(S(a->text())));
  });
  connect(haarBtn_, &TZapLabel::clicked, this, [this] { ShowMenuAt(haarMenu_, haarBtn_); });

  augenMenu_ = new QMenu(this);
  augenMenu_->setObjectName("augenmenu");
  augenMenu_->addAction(kMatchingEyes);
  for (const char* c : EyeMenu()) augenMenu_->addAction(c);
  connect(augenMenu_, &QMenu::triggered, this, [this](QAction* a) {
    if (!model_) return;
    const std::string choice = S(a->text());
    // The first entry is no colour but a request to derive one from the hair; stored as it stands,
    // it would put "<Passend>" into the hero.
    Done(choice == kMatchingEyes ? model_->MatchEyes() : model_->SetEyes(choice));
  });
  connect(augenBtn_, &TZapLabel::clicked, this, [this] { ShowMenuAt(augenMenu_, augenBtn_); });
}

void Teditor::ShowMenuAt(QMenu* menu, QWidget* anchor) {
  if (!model_) return;
  // The check marks are set at each opening, since the region may have changed since the last one.
  // The other two menus carry no marks.
  if (menu == regionMenu_) {
    for (QAction* a : menu->actions()) a->setChecked(S(a->data().toString()) == model_->Hero()->namensRegion);
  }
  Hover(nullptr);
  // Not modal: the choice arrives through the menu's triggered signal.
  menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool Teditor::OpenFile(const std::string& path) {
  // The file is read completely before anything in the window changes, so a failed read leaves the
  // hero that was open untouched.
  TResult<TLoadedHero> loaded = ReadHeroFile(catalog_, path);
  if (!loaded) {
    Dialogs().Ask(loaded.Reason(), kBtnOK, 0);
    return false;
  }
  OpenModel(std::move(loaded->hero), std::move(loaded->skipped), path);
  return true;
}

void Teditor::Open(std::unique_ptr<theld> hero) {
  // The empty path marks a hero that has never been in a file. The recovery snapshot treats such a
  // hero as unsaved work even when nothing has been modified yet.
  OpenModel(std::move(hero), {}, {});
  recovery_->Sync();  // the wizard's copy has just gone: this one takes over at once
}

// Opens a recovery copy by way of a scratch file, since ReadHeroFile reads from a path. On failure
// the user is told, the open hero stays and the copy is not removed here.
TStatus Teditor::OpenRecovered(const TRecoveryCopy& copy) {
  TRecoveryStore* store = Recovery();
  if (!store) return TStatus::Fail("Keine Wiederherstellungskopien.");
  // The copy holds the hero file's bytes: the hero file's own reader reads them.
  std::string scratch;
  TStatus written = store->WriteScratch(copy, ".he4", scratch);
  // A failed write is turned into a failed load, so that one branch below reports both kinds of
  // error.
  TResult<TLoadedHero> loaded = written ? ReadHeroFile(catalog_, scratch) : TResult<TLoadedHero>(written);
  // Removed before the result is looked at, so the scratch file goes on the failing path as well.
  TRecoveryStore::RemoveScratch(scratch);
  if (!loaded) {
    const std::string reason = "Die Wiederherstellungskopie \"" + copy.path + "\" lässt sich nicht öffnen. " +
                               loaded.Reason() + " Sie bleibt für einen späteren Start.";
    Dialogs().Ask(reason, kBtnOK, 0);
    return TStatus::Fail(reason);
  }
  // What the hero's file held beyond the catalog is not in the copy's hero, only named beside it;
  // lines of the copy itself that the catalog lacks by now follow.
  std::vector<std::string> skipped =
      copy.kind == TRecoveryKind::Hero ? SkippedOfDetail(copy.detail) : std::vector<std::string>{};
  skipped.insert(skipped.end(), loaded->skipped.begin(), loaded->skipped.end());
  // The path handed on is the one recorded for the hero, not that of the scratch file, which is
  // gone by now.
  OpenModel(std::move(loaded->hero), std::move(skipped), copy.file);
  model_->SetModified(true);  // the user decides where it is saved
  recovery_->Sync();          // this program's own copy, before the old one goes
  return TStatus::Ok();
}

// Puts a hero into the window in place of the one before. Satellites are hidden first because they
// still show the old hero, whose model is destroyed when the new one is assigned. Change notices
// are connected before the hero is opened, and the window appears only after its controls have
// been filled.
void Teditor::OpenModel(std::unique_ptr<theld> hero, std::vector<std::string> skipped, const std::string& path) {
  for (const TEditorSatellite& s : satellites_)
    if (s.window) s.window->hide();
  model_ = std::make_unique<TEditorModel>(catalog_, tables_, names_, Dialogs(), RunWide().FreeInputMode);
  model_->SetChanges(&changes_);
  // While this is set, the field handlers and MarkModified do nothing, so filling the window does
  // not count as editing. It must be cleared again before user input is to have an effect.
  refreshing_ = true;
  model_->Open(std::move(hero), std::move(skipped), path);
  freiBtn_->SetDown(false);
  satelliteBtn_[0]->SetDown(false);
  // These points are an entry still to be made, not a value of the hero, so ShowValues would leave
  // the previous text standing.
  zuletzt_->setText("0");
  refreshing_ = false;
  RefreshAll();
  grundBtn_->SetDown(true);
  ShowPanel(true);
  show();
  raise();
  activateWindow();
}

void Teditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: it stays where the user put it
  // The editor stands where the widest satellite still fits beside it.
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  int satWidth = 0;
  int satHeight = 0;
  for (const TEditorSatellite& s : satellites_) {
    if (!s.window) continue;
    satWidth = std::max(satWidth, s.window->frameGeometry().width());
    satHeight = std::max(satHeight, s.window->frameGeometry().height());
  }
  const QSize frame = frameGeometry().size();
  // The editor and the widest satellite are centred as one block. On an area 1920 wide, with a
  // frame of 650 and a satellite of 500, x lies (1920 - 650 - 500) / 2 = 385 from the left edge.
  // When the block is wider than the area, the 0 keeps the editor's left side on the screen and
  // the satellite runs over the right.
  const int x = area.left() + std::max(0, (area.width() - frame.width() - satWidth) / 2);
  const int y = area.top() + std::max(0, (area.height() - std::max(frame.height(), satHeight)) / 2);
  move(x, y);
  // Satellites take their place from the editor's frame, so they are moved only after the editor
  // has been.
  PlaceSatellites();
}

QPoint Teditor::SatellitePosition() const {
  const QRect frame = frameGeometry();
  // The first pixel beyond the frame: left 385 and width 650 give 1035. QRect::right() would give
  // 1034 and overlap by one.
  return QPoint(frame.left() + frame.width(), frame.top());
}

void Teditor::PlaceSatellites() {
  const QPoint at = SatellitePosition();
  for (const TEditorSatellite& s : satellites_)
    if (s.window) s.window->move(at);
}

void Teditor::OpenProbe(const std::string& id) {
  // Without a probe window or an open hero the call does nothing.
  if (probe_ && model_) probe_->ShowFor(Hero(), id);
}

// Closing has two halves. Up to AskSave it can still be called off, and the window keeps its hero;
// after that the side windows close, the model goes and closed() is emitted last, when Hero()
// already returns null.
void Teditor::closeEvent(QCloseEvent* event) {
  Hover(nullptr);
  event->accept();
  if (!model_) return;  // not open on a hero
  // Must come before AskSave: a value still in its field would otherwise be missing from the saved
  // file, or from the decision whether there is anything to save.
  CommitEdits();
  if (!ShowRefusal(model_->AskSave(Files()))) {
    event->ignore();
    return;
  }
  for (const TEditorSatellite& s : satellites_)
    if (s.window && s.window->isVisible()) s.window->close();
  // The probe and journal windows were given pointers to the hero and its journal. They are closed
  // while the model still exists, and the probe is told that there is no hero any more.
  if (probe_) {
    probe_->close();
    probe_->Refresh(nullptr);
  }
  for (QWidget* w : {static_cast<QWidget*>(protokoll_), static_cast<QWidget*>(vergleich_)})
    if (w && w->isVisible()) w->close();
  model_.reset();  // the hero is released with the model
  // With the model gone the snapshot callback returns nothing, so no copy is asked for on behalf
  // of a closed hero.
  recovery_->Sync();
  // The next model starts with this value, so free input does not carry over to the hero opened
  // after this one.
  RunWide().FreeInputMode = false;
  emit closed();
}

// Gives the model its file dialogs as callbacks, so that it can ask for a path without knowing the
// window. The callbacks hold this editor's pointer and must not be kept beyond its life.
TEditorFiles Teditor::Files() {
  TEditorFiles files;
  files.pickOpen = [this] {
    return S(PickOpenFile(this, "Held laden", Q(DataPath("helden")), "Ormel 4-Helden (*.he4)", "he4"));
  };
  files.pickSave = [this](const std::string& folder, const std::string& fileName) {
    return S(PickSaveFile(this, "Held speichern", Q(folder), Q(fileName), "Ormel 4-Helden (*.he4)", "he4"));
  };
  return files;
}

namespace {
// The lines of the remarks box; an empty box gives no lines.
TStrings RemarkLines(const QPlainTextEdit& box) {
  TStrings lines;
  const QString text = box.toPlainText();
  // Splitting an empty text would give one empty line, so a hero without remarks would gain one.
  // Blank lines between others are kept: "a\n\nb" gives three.
  if (!text.isEmpty())
    for (const QString& l : text.split('\n')) lines.push_back(S(l));
  return lines;
}
}  // namespace

// Hands in the value of the field being edited, for actions that need the hero complete. The
// signal is emitted by hand because moving the focus in an inactive window sends no focus event.
// In an active window the move to fang_ can emit it a second time, so the handlers have to bear
// being called twice with one entry.
void Teditor::CommitEdits() {
  QWidget* focused = focusWidget();
  if (auto* edit = qobject_cast<QLineEdit*>(focused); edit && edit != fang_) emit edit->editingFinished();
  if (focused == bemerkung_ && model_) model_->SetRemarks(RemarkLines(*bemerkung_)).Ignore();  // cannot fail
  fang_->setFocus();
}

bool Teditor::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and still reaches the box, which needs it for its own cursor.
  if (watched == bemerkung_ && event->type() == QEvent::FocusOut && !refreshing_ && model_)
    model_->SetRemarks(RemarkLines(*bemerkung_)).Ignore();  // storing the remarks cannot fail
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Showing the hero

void Teditor::Done(const TStatus& status) {
  // A change has reached every window that shows the hero through the change notice; after a
  // refusal, or a typed text that changed nothing, the controls show the hero as it is.
  ShowRefusal(status);
  ShowValues();
}

void Teditor::EnergyTyped(TEnergy energy) {
  // ShowValues may hide an energy field that has the focus; the field then loses it and can emit
  // editingFinished in the middle of the refresh. The flag keeps such a call from handing in a
  // mixture of old and new values.
  if (refreshing_ || !model_) return;
  const TEnergyControls& c = energy_[static_cast<int>(energy)];
  ShowRefusal(model_->TypeEnergy(energy, S(c.value->text()), S(c.bonus->text())));
  ShowValues();  // the fields show the hero again
}

namespace {

// A field's text is set only when it changes: setting it lays the text out and repaints the field
// even when it stays the same, and the editor refreshes every field on every click.
void SetEditText(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

// The same for a control's own mouse cursor.
void SetCursorShape(QWidget* w, Qt::CursorShape shape) {
  // A widget without a cursor of its own reports its parent's, so the shape alone does not tell
  // whether one has been set.
  if (!w->testAttribute(Qt::WA_SetCursor) || w->cursor().shape() != shape) w->setCursor(shape);
}

}  // namespace

// Writes one view of the model into the controls of both panels, the hidden one included, so that
// switching panels needs no refresh. It changes nothing in the hero and does nothing while none is
// open.
void Teditor::ShowValues() {
  if (!model_ || !model_->Hero()) return;
  // The former value is put back at the end instead of false, so that a call made during another
  // refresh does not lift the outer one's protection too early.
  const bool was = refreshing_;
  refreshing_ = true;
  const TEditorView v = model_->View();
  for (int i = 0; i < 8; ++i) {
    const TAttributeRow& r = v.attributes[i];
    bmax_[i]->setText("(" + Num(r.maximum) + ")");
    SetEditText(bedit_[i], Num(r.value));
    gwplu_[i]->setToolTip(Q(CostHint(r.cost)));
    gwplu_[i]->setVisible(r.plus);
    // The maxima look like buttons only while a click on them counts, which is the free input
    // tested in their click handler.
    bmax_[i]->SetKind(v.maximaClickable ? tzlred : tzltext);
    bmax_[i]->SetAutoRaise(v.maximaClickable);
    bmax_[i]->SetAStyle3D(v.maximaClickable ? Raised3d : Normal3d);
    SetCursorShape(bmax_[i], v.maximaClickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  stlab_->setText(Num(v.stufe));
  mrlab_->setText(Num(v.mr));
  atlab_->setText(Num(v.atbas));
  palab_->setText(Num(v.pabas));
  inilab_->setText(Num(v.ini));
  fklab_->setText(Num(v.fkbas));
  const TEnergyRow* rows[3] = {&v.lep, &v.aup, &v.asp};
  for (int k = 0; k < 3; ++k) {
    const TEnergyRow& r = *rows[k];
    TEnergyControls& c = energy_[k];
    // The "+" is missing from this list because it has a condition of its own: an energy can be
    // visible while nothing more of it may be bought.
    for (QWidget* w : {static_cast<QWidget*>(c.caption), static_cast<QWidget*>(c.value), static_cast<QWidget*>(c.max),
                       static_cast<QWidget*>(c.zukaufbar), static_cast<QWidget*>(c.bonus)})
      w->setVisible(r.visible);
    SetEditText(c.value, Num(r.value));
    c.max->setText(Q(r.maxText));
    c.plus->setToolTip(Q(CostHint(r.cost)));
    c.plus->setVisible(r.plus);
    c.zukaufbar->setText(Num(r.zukaufbar));
    SetEditText(c.bonus, Num(r.bonus));
  }
  SetEditText(aped_, Num(v.apGesamt));
  SetEditText(kontoed_, Num(v.apKonto));
  SetEditText(soed_, Num(v.so));
  eingesetzt_->setText(Num(v.apEingesetzt));
  auswlab_->setText(Num(v.ausweichen));
  lpasp_->setText(Num(v.lostAsp));
  lpaspCaption_->setVisible(v.spellcaster);
  lpasp_->setVisible(v.spellcaster);
  paspplus_->setVisible(v.spellcaster);
  paspminus_->setVisible(v.buyBackLostAsp);
  meditation_->setVisible(v.meditation);
  // Free input mode: the button stays down and its caption takes the scheme's warning colour.
  freiBtn_->SetDown(v.freeInput);
  freiBtn_->SetFontColor(v.freeInput ? ToQColor(Scheme().kinds[tzlred].text) : ToQColor(Scheme().buttonTextColor));

  // Personal data.
  if (nameed_->text() != Q(v.name)) nameed_->setText(Q(v.name));
  // Equal texts are left alone here as in SetEditText. Setting a text moves the cursor to its end,
  // which would disturb a user typing in the middle of a field when a change notice arrives.
  if (rasseed_->text() != Q(v.rasse)) rasseed_->setText(Q(v.rasse));
  if (kulted_->text() != Q(v.kultur)) kulted_->setText(Q(v.kultur));
  if (profed_->text() != Q(v.profession)) profed_->setText(Q(v.profession));
  sexlab_->setText(Q(v.sex));
  if (gebort_->text() != Q(v.geburtsort)) gebort_->setText(Q(v.geburtsort));
  if (titeled_->text() != Q(v.titel)) titeled_->setText(Q(v.titel));
  // A day outside 1 to 30 clears the selection instead of showing a wrong date: 30 selects index
  // 29, while 0 and 31 both give -1.
  tagcb_->setCurrentIndex(v.day >= 1 && v.day <= 30 ? v.day - 1 : -1);
  monatcb_->setCurrentIndex(v.month >= 1 && v.month <= 13 ? v.month - 1 : -1);
  SetEditText(jahred_, Num(v.year));
  halab_->setText(Q(v.era));
  if (haared_->text() != Q(v.haar)) haared_->setText(Q(v.haar));
  if (augened_->text() != Q(v.augen)) augened_->setText(Q(v.augen));
  SetEditText(groesseed_, Num(v.groesse));
  SetEditText(gewichted_, Num(v.gewicht));
  QStringList remarks;
  for (const std::string& l : v.remarks) remarks << Q(l);
  // Setting the text would also reset the cursor and the undo history of the box, so it is done
  // only when the remarks really differ.
  if (bemerkung_->toPlainText() != remarks.join('\n')) bemerkung_->setPlainText(remarks.join('\n'));
  CheckBox1->setChecked(v.noble);
  // The buttons follow the windows' actual visibility, so a satellite that was closed by its own
  // title bar is shown as up after the next refresh.
  for (int k = 0; k < kSatelliteCount; ++k)
    satelliteBtn_[k]->SetDown(satellites_[k].window && satellites_[k].window->isVisible());
  refreshing_ = was;
}

// Refreshes the form and then the side windows that are visible. Hidden ones are passed over, as
// each gets the current hero when it is next shown. The comparison window takes no part and keeps
// the state of the moment it was filled.
void Teditor::RefreshAll() {
  ShowValues();
  const bool was = refreshing_;
  // Set again for the satellites: filling their controls may lead to MarkModified, which must not
  // take a refresh for a change.
  refreshing_ = true;
  for (const TEditorSatellite& s : satellites_)
    if (s.window && s.window->isVisible() && s.refresh) s.refresh();
  if (probe_ && probe_->isVisible()) probe_->Refresh(Hero());
  if (protokoll_ && protokoll_->isVisible()) protokoll_->Show(model_ ? &model_->Journal() : nullptr, Hero());
  refreshing_ = was;
}

void Teditor::HeroChanged() {
  if (!model_ || !model_->Hero()) return;  // in creation the hero is the wizard's
  // Marked before the refresh, so that windows asking for Modified() while they redraw already get
  // the new state.
  model_->SetModified(true);
  RefreshAll();
}

// For reports that may also come while controls are being filled; those are ignored. SetModified,
// which the print window's handler uses, has no such test and marks the hero even during a
// refresh.
void Teditor::MarkModified() {
  if (!refreshing_ && model_) model_->SetModified(true);
}

bool Teditor::Modified() const { return model_ && model_->Modified(); }

// Null while no hero is open, so callers have to test it. The pointer holds only until OpenModel
// or closeEvent replaces or releases the model; the same goes for the journal below.
theld* Teditor::Hero() { return model_ ? model_->Hero() : nullptr; }
TJournal* Teditor::Journal() { return model_ && model_->Hero() ? &model_->Journal() : nullptr; }

void Teditor::SetModified() {
  if (model_) model_->SetModified(true);
}

// ---------------------------------------------------------------------------------------------
// Panels and satellites

void Teditor::ShowPanel(bool grundwerte) {
  // Hiding a panel takes the focus from the field in it, which hands in a value still being typed.
  // refreshing_ is not set here, so that value reaches the hero.
  grundPanel_->setVisible(grundwerte);
  persPanel_->setVisible(!grundwerte);
  (grundwerte ? grundBtn_ : persBtn_)->SetDown(true);
  // The focus goes to a field of the panel now visible, as a field on the hidden one could not
  // receive input.
  if (grundwerte)
    zuletzt_->setFocus();
  else
    nameed_->setFocus();
}

void Teditor::SetSatellite(TSatelliteKind kind, TEditorSatellite satellite) {
  // Replaces the whole entry of that kind. Its window and both callbacks may be empty, so each use
  // of an entry tests them first.
  satellites_[static_cast<int>(kind)] = std::move(satellite);
}

void Teditor::ToggleSatellite(TSatelliteKind kind) {
  const int k = static_cast<int>(kind);
  TEditorSatellite& s = satellites_[k];
  if (!s.window || !model_) return;
  if (s.window->isVisible()) {
    s.window->close();
  } else {
    // The preparation runs while the window is still hidden, and the refresh comes after it is
    // shown. The refresh cannot be left out, because RefreshAll has passed over the window for as
    // long as it was hidden.
    if (s.beforeShow) s.beforeShow();
    s.window->move(SatellitePosition());
    s.window->show();
    if (s.refresh) s.refresh();
  }
  // Asked of the window instead of assumed, since a window can refuse to close and its button must
  // then stay down.
  satelliteBtn_[k]->SetDown(s.window->isVisible());
}

}  // namespace ormel
