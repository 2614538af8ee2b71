/*
 * Builds the template editor window in code and keeps its widgets and one TMetaEditorModel in
 * step. Signal handlers write what the user enters into the model. Fill and the Redraw methods
 * copy the model back, with filling_ set around writes whose change signals would otherwise come
 * back as user input. The colour memos and the height are only marked as edited while typing and
 * reach the model in the Commit methods, on focus loss or through CommitFields. New, load and
 * close go through ConfirmReplace first, and a show by the program starts a new template.
 */
#include "templates/metaeditor.h"
#include "shell/guidialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

#include "base/dialogs.h"
#include "base/textfile.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "shell/refusal.h"
#include "templates/bonimat.h"
#include "templates/formparts.h"
#include "templates/sonderregeln.h"
#include "templates/vnkosten.h"
#include "templates/voreditor.h"

namespace ormel {
namespace {

// The header sizes panelButtons_ and panels_ with a literal 8, so a change here has to be made
// there and in both name tables too.
constexpr int kPanelCount = 8;
// Entry i belongs to the panel whose TMetaPanel value is i, because BuildHead casts the loop index
// to TMetaPanel and BuildPanels looks panels up through Index. The order must therefore follow the
// enumeration.
const char* const kPanelNames[kPanelCount] = {"_modi",   "_vn",       "_sf",       "_vors",
                                              "_zauber", "_aussehen", "_muttersp", "_sonst"};
const char* const kPanelButtonNames[kPanelCount] = {"btnModi",   "btnVN",       "btnSF",       "btnVors",
                                                    "btnZauber", "btnAussehen", "btnMuttersp", "btnSonst"};

// The result is used unchecked as an index into panels_ and panelButtons_, so the values of
// TMetaPanel have to stay within 0 to 7.
int Index(TMetaPanel p) { return static_cast<int>(p); }

// The object made is a TZapEdit although the return type is QLineEdit. The static_casts for Edit2,
// groesse and gewicht rely on this, so creating another class here would make them invalid.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint = {}) {
  auto* e = new TZapEdit(parent);
  e->setObjectName(name);
  e->setFont(ArialFont(13));
  e->setGeometry(geometry);
  if (!hint.isEmpty()) e->setToolTip(hint);
  return e;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const QRect& geometry) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setFont(ArialFont(13));
  m->setGeometry(geometry);
  // Without wrapping, one visible row is one line of text, which matters for the colour tables,
  // where a line is one entry or one range.
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  return m;
}

// A text shown beside a button: word-wrapped value text.
QLabel* MakeText(QWidget* parent, const char* name, const QRect& geometry) {
  auto* l = new TZapLabel(parent);
  l->setObjectName(name);
  l->setFont(ArialFont(13));
  l->SetKind(tzlvalue);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setGeometry(geometry);
  return l;
}

// A read-only list of descriptions.
QListWidget* MakeShowList(QWidget* parent, const char* name, const QRect& geometry) {
  QListWidget* l = MakeList(parent, name, geometry);
  // No row of these lists is ever acted on; their content changes through the button beside them.
  // Lists whose current row or key presses are used, such as sonderregelnliste, come from MakeList
  // directly.
  l->setSelectionMode(QAbstractItemView::NoSelection);
  l->setFocusPolicy(Qt::NoFocus);
  l->setWordWrap(true);
  return l;
}

// Code descriptions, each followed by a tiny spacer line.
void ShowCodeLines(QListWidget* list, const std::vector<TMetaLine>& lines) {
  // Rebuilds the list from nothing, so scroll position and items are not carried over. A spacer
  // gets a size hint 3 pixels high, and the tiny font goes with it so that its text does not ask
  // for a full row.
  list->clear();
  for (const TMetaLine& line : lines) {
    auto* item = new QListWidgetItem(Q(line.text), list);
    if (line.spacer) {
      item->setFont(ArialFont(2));
      item->setSizeHint(QSize(0, 3));
    }
  }
}

}  // namespace

// The model receives the program-wide Dialogs() for its questions, while the parameter dialogs
// holds the sub-editors this window opens itself. The model must exist before BuildPanels, which
// reads MarkEntries from it; as the first member declared it is also the first one built.
Tmetaeditor::Tmetaeditor(const twertecontainer& catalog, const TCatalogTables& tables, const std::string& startDir,
                         TMetaDialogs dialogs, QWidget* parent)
    : QWidget(parent), model_(catalog, tables, startDir, Dialogs()), dialogs_(dialogs) {
  setObjectName("metaeditor");
  setWindowTitle("QRX 4-Vorlagengenerator");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The fixed size matches the coordinates used below: a panel is 784 by 446 at (8, 110), so 8 +
  // 784 + 8 = 800 and 110 + 446 + 8 = 564 leave a margin of 8 pixels at the sides and the bottom.
  setFixedSize(800, 564);
  setFont(ArialFont(13));
  setMouseTracking(true);
  BuildHead();
  BuildPanels();
  // The callback is asked for the current state at each use and reads the model live. It gives
  // nothing while the window is hidden or the template is unmodified, so a Sync has to come after
  // the change of state it should reflect.
  recovery_ = new TRecoveryKeeper(
      TRecoveryKind::Template,
      [this]() -> std::optional<TRecoverySnapshot> {
        // A template left with "Nein" stays in the model, but it has been given up.
        if (!isVisible() || !model_.Modified()) return std::nullopt;
        TLineWriter lines;
        for (const std::string& line : model_.Template().TemplateLines()) lines.Add(line);
        // The kind follows from the file's extension when the copy is read back.
        return TRecoverySnapshot{model_.Template().name, {}, lines.Bytes(), model_.SaveRequest().suffix};
      },
      this);
}

Tmetaeditor::~Tmetaeditor() = default;

// Shows the window first, then replaces the new template by the one read from the copy. The
// content takes a detour through a scratch file, since LoadRecovered reads from a path. On failure
// the reason is both shown to the user and returned.
TStatus Tmetaeditor::OpenRecovered(const TRecoveryCopy& copy) {
  TRecoveryStore* store = Recovery();
  if (!store) return TStatus::Fail("Keine Wiederherstellungskopien.");
  // Showing starts a new template; the copy's comes after.
  show();
  raise();
  activateWindow();
  std::string scratch;
  // The copy's detail becomes the file extension, from which the reader tells the kind of
  // template.
  TStatus read = store->WriteScratch(copy, "." + copy.detail, scratch);
  if (read) read = model_.LoadRecovered(scratch);
  // Runs whether or not writing and loading worked, so that a failed attempt leaves no scratch
  // file behind.
  TRecoveryStore::RemoveScratch(scratch);
  if (!read) {
    // Hiding instead of closing bypasses closeEvent, so neither the question about unsaved changes
    // nor OnClosed runs here.
    hide();
    const std::string reason = "Die Wiederherstellungskopie \"" + copy.path + "\" lässt sich nicht öffnen. " +
                               read.Reason() + " Sie bleibt für einen späteren Start.";
    Dialogs().Ask(reason, kBtnOK, 0);
    return TStatus::Fail(reason);
  }
  Fill();
  recovery_->Sync();  // this program's own copy, before the old one goes
  return TStatus::Ok();
}

// --- Building ----------------------------------------------------------------------------------------

void Tmetaeditor::BuildHead() {
  ZapButton1 = MakeButton(this, "ZapButton1", "Neu", {8, 8, 96, 24});
  ZapButton2 = MakeButton(this, "ZapButton2", "Laden", {112, 8, 96, 24});
  ZapButton3 = MakeButton(this, "ZapButton3", "Speichern", {216, 8, 96, 24});
  MakeCaption(this, "lblKosten", "Kosten in GP", 616, 12);
  Edit2 = static_cast<TZapEdit*>(MakeEdit(this, "Edit2", {712, 8, 80, 24}));
  Edit2->SetKind(Tzapedkinds::tzeint);

  MakeCaption(this, "lblTypus", "Typus", 8, 46);
  Edit1 = MakeEdit(this, "Edit1", {56, 42, 182, 24}, "Bezeichnung des Grundtyps");
  tliste = MakeCombo(this, "tliste", {246, 42, 104, 24}, ToQStrings(TMetaEditorModel::KindNames()));
  MakeCaption(this, "lblVariante", "Variante", 360, 46);
  Edit5 = MakeEdit(this, "Edit5", {424, 42, 144, 24}, "Bezeichnung der Variante");
  MakeCaption(this, "lblKategorie", "Kategorie", 578, 46);
  gtliste = MakeCombo(this, "gtliste", {652, 42, 140, 24});

  // One group of panel buttons; the button of the kind shares its place with the other two kinds'.
  const int x0 = 8, w = 126, step = 131, y = 78;
  for (int i = 0; i < kPanelCount; ++i) {
    // Panels 0 to 4 get a column each and panels 5 to 7 share column 5. For example, i = 2 gives x
    // = 8 + 2 * 131 = 270, while 5, 6 and 7 all give 8 + 5 * 131 = 663. RedrawKind must keep just
    // one of those three visible, or they would cover each other.
    const int column = i < 5 ? i : 5;
    TZapButton* b =
        MakeButton(this, kPanelButtonNames[i], Q(TMetaEditorModel::PanelCaption(static_cast<TMetaPanel>(i))),
                   {x0 + column * step, y, w, 24});
    b->SetGroup(1);
    connect(b, &TZapButton::clicked, this, [this, i] { ShowPanel(static_cast<TMetaPanel>(i)); });
    panelButtons_[i] = b;
  }

  connect(ZapButton1, &TZapButton::clicked, this, &Tmetaeditor::NewClick);
  connect(ZapButton2, &TZapButton::clicked, this, &Tmetaeditor::LoadClick);
  connect(ZapButton3, &TZapButton::clicked, this, [this] { SaveTemplate(); });
  // textChanged also fires when the program calls setText, which is why this handler and the
  // similar ones below test filling_. Without the test, Fill would write values back into the
  // model while it is still showing them.
  connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetGPText(S(t));
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetName(S(t));
  });
  connect(Edit5, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetVariante(S(t));
  });
  connect(tliste, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    // An index of -1 means no entry is selected, which is no kind the model could take.
    if (filling_ || index < 0) return;
    model_.SetKind(index);
    // The categories, the kind's own panel button and the starting capital field depend on the
    // kind, so they have to be brought up to date at once.
    RedrawKind();
  });
  connect(gtliste, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!filling_) model_.SetCategory(index);
  });
}

// The panels all lie at the same place, and ShowPanel keeps a single one visible.
QWidget* Tmetaeditor::MakePanel(const char* name) {
  auto* p = new QWidget(this);
  p->setObjectName(name);
  p->setGeometry(8, 110, 784, 446);
  // With tracking on, the bare panel gets mouse moves without a pressed button. A plain QWidget
  // ignores them, so they travel on to the window's mouseMoveEvent, which ends the hovering.
  p->setMouseTracking(true);
  return p;
}

// Creates all panels first and then fills them one by one, reusing p and b for the current panel
// and button. The lambdas capture only this, so reassigning p and b does not affect handlers
// already connected.
void Tmetaeditor::BuildPanels() {
  for (int i = 0; i < kPanelCount; ++i) panels_[i] = MakePanel(kPanelNames[i]);

  // "Modifikatoren"
  QWidget* p = panels_[Index(TMetaPanel::Modifikatoren)];
  MakeCaption(p, "lblModi", "Grundwert- / Talentmodifikatoren", 0, 0);
  modiliste = MakeShowList(p, "modiliste", {0, 20, 600, 390});
  TZapButton* b = MakeButton(p, "modiBearbeiten", "Liste bearbeiten", {0, 418, 160, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditList(TMetaList::Modifikatoren); });

  // "Vor-/Nachteile"
  p = panels_[Index(TMetaPanel::VorNachteile)];
  MakeCaption(p, "lblAutoVN", "automatische Vor- und Nachteile", 0, 0);
  autovnliste = MakeShowList(p, "autovnliste", {0, 20, 384, 390});
  b = MakeButton(p, "autovnBearbeiten", "Liste bearbeiten", {0, 418, 160, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditList(TMetaList::AutoVN); });
  b = MakeButton(p, "empfohlen", "Empfohlene Vor-/Nachteile", {400, 0, 384, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditText(TMetaText::Empfohlen); });
  empfohlenliste = MakeShowList(p, "empfohlenliste", {400, 28, 384, 182});
  b = MakeButton(p, "ungeeignet", "Ungeeignete Vor-/Nachteile", {400, 222, 384, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditText(TMetaText::Ungeeignet); });
  ungeeignetliste = MakeShowList(p, "ungeeignetliste", {400, 250, 384, 192});

  // "Sonderfertigkeiten"
  p = panels_[Index(TMetaPanel::Sonderfertigkeiten)];
  MakeCaption(p, "lblAutoSF", "automatische Sonderfertigkeiten", 0, 0);
  autosfliste = MakeShowList(p, "autosfliste", {0, 20, 384, 390});
  b = MakeButton(p, "autosfBearbeiten", "Liste bearbeiten", {0, 418, 160, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditList(TMetaList::AutoSF); });
  MakeCaption(p, "lblSFVerbilligt", "verbilligte Sonderfertigkeiten", 400, 0);
  sfverbilligtliste = MakeShowList(p, "sfverbilligtliste", {400, 20, 384, 390});
  b = MakeButton(p, "sfverbilligtBearbeiten", "Liste bearbeiten", {400, 418, 160, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditList(TMetaList::SFVerbilligt); });

  // "Vorauss./Sonstiges"
  p = panels_[Index(TMetaPanel::Voraussetzungen)];
  MakeCaption(p, "lblVoraussetzungen", "Voraussetzungen", 0, 0);
  vorausstext = MakeText(p, "vorausstext", {0, 20, 384, 56});
  b = MakeButton(p, "voraussetzungen", "Voraussetzungen modifizieren", {0, 80, 230, 24});
  connect(b, &TZapButton::clicked, this, &Tmetaeditor::EditPrerequisites);
  MakeCaption(p, "lblSOMax", "SO-Maximum", 0, 120);
  ComboBox1 = MakeCombo(p, "ComboBox1", {110, 116, 70, 24}, ToQStrings(TMetaEditorModel::SOMaxEntries()));
  b = MakeButton(p, "zweitsprache", "Zweitsprache", {0, 150, 120, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditText(TMetaText::Zweitsprache); });
  zweitsprachetext = MakeText(p, "zweitsprachetext", {128, 154, 256, 36});
  lblStartkapital = MakeCaption(p, "lblStartkapital", "Startkapital", 0, 202);
  startkapital = MakeEdit(p, "startkapital", {110, 198, 274, 24}, "Bezeichnung des Grundtyps");
  MakeCaption(p, "lblMarken", "Spezielle Regeln", 0, 232);
  mliste = MakeList(p, "mliste", {0, 252, 384, 190});
  // The row of an item is the number of its mark: SetMarkTicked gets the row, and RedrawVors sets
  // the ticks by the same number. The list must stay unsorted and complete. itemChanged is
  // connected only after this loop, so creating the items reports no ticks to the model.
  for (const std::string& name : model_.MarkEntries()) {
    auto* item = new QListWidgetItem(Q(name), mliste);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  MakeCaption(p, "lblSonderregeln", "Sonderregeln", 400, 0);
  sonderregelnliste = MakeList(p, "sonderregelnliste", {400, 20, 384, 170});
  // Insert and Delete in this list are handled in eventFilter, beside the two buttons below it.
  sonderregelnliste->installEventFilter(this);
  b = MakeButton(p, "sonderregelnNeu", "hinzufügen", {400, 194, 120, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditSpecialRule(true); });
  b = MakeButton(p, "sonderregelnWeg", "löschen", {528, 194, 120, 24});
  connect(b, &TZapButton::clicked, this, &Tmetaeditor::RemoveSpecialRule);
  MakeCaption(p, "lblVNKosten", "Änderung von Vor-Nachteilkosten", 400, 228);
  vnkostenliste = MakeList(p, "vnkostenliste", {400, 248, 384, 166});
  vnkostenliste->installEventFilter(this);
  b = MakeButton(p, "vnkostenNeu", "hinzufügen", {400, 418, 120, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditCostChange(true); });
  b = MakeButton(p, "vnkostenWeg", "löschen", {528, 418, 120, 24});
  connect(b, &TZapButton::clicked, this, &Tmetaeditor::RemoveCostChange);

  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!filling_) model_.SetSOMaxIndex(index);
  });
  connect(startkapital, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetStartkapital(S(t));
  });
  connect(mliste, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!filling_) model_.SetMarkTicked(mliste->row(item), item->checkState() == Qt::Checked);
  });
  connect(sonderregelnliste, &QListWidget::itemDoubleClicked, this, [this] { EditSpecialRule(false); });
  connect(vnkostenliste, &QListWidget::itemDoubleClicked, this, [this] { EditCostChange(false); });

  // "Zauber"
  p = panels_[Index(TMetaPanel::Zauber)];
  MakeCaption(p, "lblHauszauber", "Hauszauber", 0, 0);
  hauszauberliste = MakeShowList(p, "hauszauberliste", {0, 20, 384, 390});
  b = MakeButton(p, "hauszauberBearbeiten", "Liste bearbeiten", {0, 418, 160, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditList(TMetaList::Hauszauber); });
  MakeCaption(p, "lblSonstigeZauber", "sonstige Zauber", 400, 0);
  sonstigezauberliste = MakeShowList(p, "sonstigezauberliste", {400, 20, 384, 390});
  b = MakeButton(p, "sonstigezauberBearbeiten", "Liste bearbeiten", {400, 418, 160, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditList(TMetaList::SonstigeZauber); });

  // "Aussehen"
  p = panels_[Index(TMetaPanel::Aussehen)];
  MakeCaption(p, "lblHaare", "Haar-/Fell-/Schuppenfarbe", 0, 0);
  haare = MakeMemo(p, "haare", {0, 20, 250, 330});
  MakeCaption(p, "lblAugen", "Augenfarbe", 266, 0);
  augen = MakeMemo(p, "augen", {266, 20, 250, 330});
  MakeCaption(p, "lblGroesse", "Größe in cm", 536, 0);
  groesse = static_cast<TZapEdit*>(MakeEdit(p, "groesse", {536, 20, 200, 24}));
  groesse->SetKind(Tzapedkinds::tzedice);
  MakeCaption(p, "lblGewicht", "Gewicht = Größe -", 536, 56);
  gewicht = static_cast<TZapEdit*>(MakeEdit(p, "gewicht", {536, 76, 80, 24}, "Zahlenfeld, normalerweise=110"));
  gewicht->SetKind(Tzapedkinds::tzeint);
  gestreift = MakeCheck(p, "gestreift", "gestreift (wie Achaz)", {536, 112, 248, 22});
  // The filter catches the loss of focus, which is when the colours and the height are stored and
  // the weight is shown in its stored form.
  for (QWidget* w : std::initializer_list<QWidget*>{haare, augen, groesse, gewicht}) w->installEventFilter(this);
  // Only a flag is set here, because a table is rarely complete while it is being typed.
  // CommitColours reads the memo as a whole later.
  connect(haare, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) hairEdited_ = true;
  });
  connect(augen, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) eyeEdited_ = true;
  });
  // textEdited fires for the user's input only, so neither Fill nor the setText in this handler
  // marks the height as edited.
  connect(groesse, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The height is written in upper case ("2W20+160").
    heightEdited_ = true;
    if (t != t.toUpper()) {
      // setText moves the cursor to the end, so its position is saved and restored; otherwise
      // typing a small "w" in the middle of "2W20+160" would throw the user out of place.
      const int pos = groesse->cursorPosition();
      groesse->setText(t.toUpper());
      groesse->setCursorPosition(pos);
    }
  });
  connect(gewicht, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetWeightText(S(t));
  });
  connect(gestreift, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) model_.SetGestreift(on);
  });

  // "Muttersprache(n)"
  p = panels_[Index(TMetaPanel::Muttersprache)];
  b = MakeButton(p, "muttersprache", "Muttersprache", {0, 0, 200, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditText(TMetaText::Muttersprache); });
  muttersprachetext = MakeText(p, "muttersprachetext", {0, 30, 784, 70});
  b = MakeButton(p, "muttersprache2", "2. Muttersprache", {0, 120, 200, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditText(TMetaText::Muttersprache2); });
  muttersprache2text = MakeText(p, "muttersprache2text", {0, 150, 784, 70});

  // "Professionsdetails"
  p = panels_[Index(TMetaPanel::Professionsdetails)];
  zeitintensiv = MakeCheck(p, "zeitintensiv", "zeitintensiv (keine Zweitprofession möglich)", {0, 0, 384, 22});
  erstprofession = MakeCheck(p, "erstprofession", "Erstprofession", {0, 26, 384, 22});
  b = MakeButton(p, "wegfallend", "wegfallende Vor- und Nachteile", {0, 60, 250, 24});
  connect(b, &TZapButton::clicked, this, [this] { EditText(TMetaText::Wegfallend); });
  wegfallendtext = MakeText(p, "wegfallendtext", {0, 88, 384, 70});
  MakeCaption(p, "lblTradition", "Magische Tradition", 0, 170);
  trliste = MakeCombo(p, "trliste", {0, 190, 300, 24});
  MakeCaption(p, "lblBesitz", "Besonderer Besitz", 400, 0);
  besitz = MakeMemo(p, "besitz", {400, 20, 384, 420});
  connect(zeitintensiv, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) model_.SetZeitintensiv(on);
  });
  connect(erstprofession, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) model_.SetErstprofession(on);
  });
  connect(trliste, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!filling_) model_.SetTraditionIndex(index);
  });
  // Unlike the colour memos, this text has no form to check, so each change goes straight to the
  // model.
  connect(besitz, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) model_.SetBesitzText(S(besitz->toPlainText()));
  });
}

// --- Showing the template ------------------------------------------------------------------------------

void Tmetaeditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored. Going on here would throw away the template being edited.
  if (event->spontaneous()) return;
  // Clearing and refilling a combo box changes its current index, which would otherwise be stored
  // as the user's choice of tradition.
  filling_ = true;
  trliste->clear();
  trliste->addItems(ToQStrings(model_.TraditionEntries()));
  filling_ = false;
  model_.New();
  model_.ShowPanel(TMetaPanel::Modifikatoren);
  Fill();
  CenterOnScreen(this);
}

// Overwrites all fields with the model's state, including text not yet committed, so edits worth
// keeping have to be committed before. NewClick and LoadClick do this through ConfirmReplace.
void Tmetaeditor::Fill() {
  filling_ = true;
  const TTyp& t = model_.Template();
  tliste->setCurrentIndex(model_.Kind());
  Edit1->setText(Q(t.name));
  Edit5->setText(Q(t.variante));
  Edit2->setText(Q(model_.GPText()));
  ComboBox1->setCurrentIndex(model_.SOMaxIndex());
  startkapital->setText(Q(t.startkapital));
  groesse->setText(Q(t.groesse));
  gewicht->setText(Q(model_.WeightText()));
  gestreift->setChecked(t.gestreift);
  haare->setPlainText(MemoText(model_.HairLines()));
  augen->setPlainText(MemoText(model_.EyeLines()));
  besitz->setPlainText(Q(model_.BesitzText()));
  zeitintensiv->setChecked(t.zeitintensiv);
  erstprofession->setChecked(t.erstprofession);
  // A tradition the table does not know shows "---" and stays in the template.
  trliste->setCurrentIndex(model_.TraditionIndex());
  // The guard is a plain flag, not a counter. RedrawKind and RedrawVors set and clear it
  // themselves, so they are called after this block; calling one inside it would end the
  // protection early.
  filling_ = false;
  // The fields now equal the model. A flag left set would make the next loss of focus store them
  // again as if the user had typed them.
  hairEdited_ = eyeEdited_ = heightEdited_ = false;
  RedrawKind();
  RedrawLists();
  RedrawVors();
  RedrawChoices();
}

// Refills the categories, whose names depend on the kind, and shows the one button that belongs to
// it. The guard is needed because clear() reports index -1, which would replace the category in
// the model before CategoryIndex is read.
void Tmetaeditor::RedrawKind() {
  filling_ = true;
  tliste->setCurrentIndex(model_.Kind());
  gtliste->clear();
  gtliste->addItems(ToQStrings(TMetaEditorModel::CategoryNames(model_.Kind())));
  gtliste->setCurrentIndex(model_.CategoryIndex());
  filling_ = false;
  const TMetaPanel kindPanel = model_.KindPanel();
  for (TMetaPanel k : {TMetaPanel::Aussehen, TMetaPanel::Muttersprache, TMetaPanel::Professionsdetails})
    panelButtons_[Index(k)]->setVisible(k == kindPanel);
  lblStartkapital->setVisible(model_.StartCapitalVisible());
  startkapital->setVisible(model_.StartCapitalVisible());
  // The panel is taken from the model again, so that buttons and panels agree with it after a
  // change of kind.
  ShowPanel(model_.Panel());
}

// Hands the wish to the model and then shows whatever panel the model reports, so the model has
// the last word. The button is pressed by hand because this is also called without a click, from
// RedrawKind and CommitFields.
void Tmetaeditor::ShowPanel(TMetaPanel panel) {
  model_.ShowPanel(panel);
  const int shown = Index(model_.Panel());
  for (int i = 0; i < kPanelCount; ++i) panels_[i]->setVisible(i == shown);
  panelButtons_[shown]->SetDown(true);
  panelButtons_[shown]->update();
  if (model_.Panel() == TMetaPanel::Zauber) {
    ShowCodeLines(hauszauberliste, model_.CodeLines(TMetaList::Hauszauber));
    ShowCodeLines(sonstigezauberliste, model_.CodeLines(TMetaList::SonstigeZauber));
  }
}

void Tmetaeditor::RedrawLists() {
  ShowCodeLines(modiliste, model_.CodeLines(TMetaList::Modifikatoren));
  ShowCodeLines(autovnliste, model_.CodeLines(TMetaList::AutoVN));
  ShowCodeLines(autosfliste, model_.CodeLines(TMetaList::AutoSF));
  ShowCodeLines(sfverbilligtliste, model_.CodeLines(TMetaList::SFVerbilligt));
  ShowCodeLines(hauszauberliste, model_.CodeLines(TMetaList::Hauszauber));
  ShowCodeLines(sonstigezauberliste, model_.CodeLines(TMetaList::SonstigeZauber));
  SetLines(empfohlenliste, model_.NameLines(TMetaText::Empfohlen));
  SetLines(ungeeignetliste, model_.NameLines(TMetaText::Ungeeignet));
}

// Refreshes what depends on the prerequisites together with the marks, special rules and cost
// changes. setCheckState fires itemChanged for a changed tick, hence the guard. The loop stops at
// the shorter of list and ticks.
void Tmetaeditor::RedrawVors() {
  vorausstext->setText(Q(model_.PrerequisiteText()));
  filling_ = true;
  const std::vector<bool> ticks = model_.MarkTicks();
  for (int i = 0; i < mliste->count() && i < static_cast<int>(ticks.size()); ++i)
    mliste->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
  RedrawSpecialRules();
  RedrawCostChanges();
}

// SetLines keeps the items while their number stays the same, so replacing a rule does not lose
// the current row.
void Tmetaeditor::RedrawSpecialRules() { SetLines(sonderregelnliste, model_.SpecialRuleLines()); }
void Tmetaeditor::RedrawCostChanges() { SetLines(vnkostenliste, model_.CostChangeLines()); }

void Tmetaeditor::RedrawChoices() {
  zweitsprachetext->setText(Q(model_.ChoiceText(TMetaText::Zweitsprache)));
  muttersprachetext->setText(Q(model_.ChoiceText(TMetaText::Muttersprache)));
  muttersprache2text->setText(Q(model_.ChoiceText(TMetaText::Muttersprache2)));
  wegfallendtext->setText(Q(model_.ChoiceText(TMetaText::Wegfallend)));
}

// --- The dialogs -----------------------------------------------------------------------------------

void Tmetaeditor::EditList(TMetaList which) {
  Tbonimat* bonus = dialogs_.bonus;
  if (!bonus) return;
  bonus->SetMode(TMetaEditorModel::BonusMode(which));
  // The automatic special abilities rebuild the choices each time.
  if (which == TMetaList::AutoSF) bonus->ForceRebuild();
  bonus->SetEntries(model_.List(which));
  if (bonus->Run() != kResOK) return;
  model_.SetList(which, bonus->Entries());
  RedrawLists();
}

// Same course as EditList for a single text. The texts are shown partly in lists and partly in
// labels, so both groups are redrawn, except after Wegfallend, where Fill refreshes the whole
// window.
void Tmetaeditor::EditText(TMetaText which) {
  Tbonimat* bonus = dialogs_.bonus;
  if (!bonus) return;
  bonus->SetMode(TMetaEditorModel::BonusMode(which));
  bonus->SetSingleText(model_.Text(which));
  if (bonus->Run() != kResOK) return;
  model_.SetText(which, bonus->SingleText());
  if (which == TMetaText::Wegfallend) {
    Fill();
    return;
  }
  RedrawLists();
  RedrawChoices();
}

void Tmetaeditor::EditPrerequisites() {
  if (!dialogs_.prerequisites) return;
  std::optional<std::string> notation = dialogs_.prerequisites->Edit(model_.PrerequisiteNotation());
  // No value means the dialog was left without a result. An empty string is a value and is stored.
  if (!notation) return;
  model_.SetPrerequisiteNotation(*notation);
  RedrawVors();
}

// Adds a rule or edits the current one, depending on add. The row of the list is also the index
// into the template's sonderregeln, so the list must show them in the same order and number.
void Tmetaeditor::EditSpecialRule(bool add) {
  if (!dialogs_.specialRules) return;
  const int row = sonderregelnliste->currentRow();
  // currentRow is -1 when no line is current. Adding does not need a row, but editing would use it
  // as an index.
  if (!add && row < 0) return;
  std::optional<std::string> entry =
      dialogs_.specialRules->Edit(add ? std::string() : model_.Template().sonderregeln[row]);
  if (!entry) return;
  if (add)
    model_.AddSpecialRule(*entry);
  else
    model_.ReplaceSpecialRule(row, *entry);
  RedrawSpecialRules();
}

// Works like EditSpecialRule, with the rows of vnkostenliste as indices into the template's
// vnkosten. A new entry starts from an empty string.
void Tmetaeditor::EditCostChange(bool add) {
  if (!dialogs_.costChanges) return;
  const int row = vnkostenliste->currentRow();
  if (!add && row < 0) return;
  std::optional<std::string> entry = dialogs_.costChanges->Edit(add ? std::string() : model_.Template().vnkosten[row]);
  if (!entry) return;
  if (add)
    model_.AddCostChange(*entry);
  else
    model_.ReplaceCostChange(row, *entry);
  RedrawCostChanges();
}

// The row goes to the model as it is, -1 included when no line is current; RemoveCostChange does
// the same.
void Tmetaeditor::RemoveSpecialRule() {
  model_.RemoveSpecialRule(sonderregelnliste->currentRow());
  RedrawSpecialRules();
}

void Tmetaeditor::RemoveCostChange() {
  model_.RemoveCostChange(vnkostenliste->currentRow());
  RedrawCostChanges();
}

// --- Fields that commit on leaving ---------------------------------------------------------------------

void Tmetaeditor::CommitColours(QPlainTextEdit* memo) {
  bool& edited = memo == haare ? hairEdited_ : eyeEdited_;
  if (!edited) return;
  const TStrings lines = MemoLines(memo);
  TStatus s = memo == haare ? model_.SetHairLines(lines) : model_.SetEyeLines(lines);
  if (!s) {
    // The memo keeps the user's text for the correction.
    ShowRefusal(s);
    return;
  }
  edited = false;
  // The memo is rewritten in the table's own form, where equal neighbours are joined: "1-5 blond",
  // "6-10 blond" and "11-20 rot" come back as "1-10 blond" and "11-20 rot". Without the guard this
  // rewrite would count as a new edit.
  filling_ = true;
  memo->setPlainText(MemoText(memo == haare ? model_.HairLines() : model_.EyeLines()));
  filling_ = false;
}

// heightEdited_ doubles as the result: it stays true when the model does not accept the text, and
// CommitFields tests it for that.
void Tmetaeditor::CommitHeight() {
  if (!heightEdited_) return;
  if (!model_.SetHeight(S(groesse->text()))) {
    // The focus stays in the field until the expression is one.
    QTimer::singleShot(0, groesse, [this] { groesse->setFocus(); });
    return;
  }
  heightEdited_ = false;
}

// Needed before saving or asking about changes, since a shortcut or the close button need not take
// the focus from a field. Only the height decides the result; a refused colour table has shown its
// message by then but does not make this false.
bool Tmetaeditor::CommitFields() {
  CommitColours(haare);
  CommitColours(augen);
  CommitHeight();
  if (heightEdited_) {
    // A field on a hidden panel cannot take the focus, so its panel comes first.
    ShowPanel(TMetaPanel::Aussehen);
    groesse->setFocus();
    return false;
  }
  // A weight field left with text that is no number shows the 110 it stored.
  filling_ = true;
  gewicht->setText(Q(model_.WeightText()));
  filling_ = false;
  return true;
}

// The focus cases only add work and let the event pass, because the field still needs it for its
// own handling. The two keys return true, so the list does not see them.
bool Tmetaeditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == haare || watched == augen) CommitColours(static_cast<QPlainTextEdit*>(watched));
    if (watched == groesse) CommitHeight();
    // The model already has the weight from textChanged; this just replaces the typed text by the
    // number it stored.
    if (watched == gewicht) {
      filling_ = true;
      gewicht->setText(Q(model_.WeightText()));
      filling_ = false;
    }
  }
  if (event->type() == QEvent::KeyPress && (watched == sonderregelnliste || watched == vnkostenliste)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool rules = watched == sonderregelnliste;
    if (key == Qt::Key_Insert) {
      rules ? EditSpecialRule(true) : EditCostChange(true);
      return true;
    }
    if (key == Qt::Key_Delete) {
      rules ? RemoveSpecialRule() : RemoveCostChange();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- "Neu", "Laden", "Speichern", closing -----------------------------------------------------------------

bool Tmetaeditor::ConfirmReplace() {
  CommitFields();
  switch (model_.AskSaveChanges()) {
    case TSaveAnswer::Proceed:
      return true;
    case TSaveAnswer::Save:
      return SaveTemplate();
    case TSaveAnswer::Cancel:
      return false;
  }
  return false;
}

// Each step can end the save: fields, validation, file choice, writing. Validation follows the
// commit so that it judges the latest input, and comes before the file dialog so that nobody picks
// a name for a template that cannot be saved.
bool Tmetaeditor::SaveTemplate() {
  if (!CommitFields()) return false;
  if (!ShowRefusal(model_.Validate())) return false;
  const TFileRequest r = model_.SaveRequest();
  const QString path = PickSaveFile(this, "Vorlage speichern", Q(r.dir), Q(r.fileName), Q(r.filter), Q(r.suffix));
  if (path.isEmpty()) return false;
  if (!ShowRefusal(model_.Save(S(path)))) return false;
  // With the changes written, the recovery copy is brought in line with the model's new state.
  recovery_->Sync();
  return true;
}

void Tmetaeditor::NewClick() {
  if (!ConfirmReplace()) return;
  model_.New();
  Fill();
}

// The question about unsaved changes comes before the file dialog. Leaving that dialog without a
// choice keeps the current template.
void Tmetaeditor::LoadClick() {
  if (!ConfirmReplace()) return;
  const TFileRequest r = model_.OpenRequest();
  const QString path = PickOpenFile(this, "Vorlage laden", Q(r.dir), Q(r.filter));
  if (path.isEmpty()) return;
  ShowRefusal(model_.Load(S(path)));
  // Runs after a failed load too, so the fields show what the model holds in either case.
  Fill();
}

// Ignoring the event keeps the window open when the user cancels or the save does not succeed.
void Tmetaeditor::closeEvent(QCloseEvent* event) {
  if (!ConfirmReplace()) {
    event->ignore();
    return;
  }
  Hover(nullptr);
  event->accept();
  // Qt hides the window only after this handler returns, and until then the recovery callback sees
  // it as visible. An immediate Sync would still count a template given up with "Nein" as unsaved
  // work.
  QTimer::singleShot(0, recovery_, [this] { recovery_->Sync(); });  // once hidden
  if (OnClosed) OnClosed();
}

void Tmetaeditor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

// Reached when the mouse is over the bare window or a bare panel, so no control counts as hovered
// any more.
void Tmetaeditor::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
