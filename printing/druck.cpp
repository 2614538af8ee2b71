#include "printing/druck.h"
#include "shell/guidialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QShowEvent>
#include <QSignalBlocker>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "printing/pdfexport.h"
#include "rules/held.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "shell/refusal.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

Tdruck::Tdruck(QWidget* parent) : QDialog(parent), model_(RunWide().ViewerProgram) {
  setObjectName("Tdruck");
  setWindowTitle("Drucken");
  setModal(true);
  setFixedSize(330, 214);

  setMouseTracking(true);
  ZapButton1 = new TZapButton(this, "Anzeigeprogramm wählen");
  ZapButton1->setObjectName("ZapButton1");
  ZapButton1->setGeometry(16, 12, 298, 26);

  ZapLabel50 = new TZapLabel(this, "Dokumentenvorlage");
  ZapLabel50->SetKind(tzltext);
  ZapLabel50->setObjectName("ZapLabel50");
  ZapLabel50->setGeometry(16, 48, 298, 18);

  vorlage = new QComboBox(this);
  vorlage->setObjectName("vorlage");
  vorlage->setGeometry(16, 68, 298, 24);
  vorlage->setEditable(false);

  ZapButton2 = new TZapButton(this, "Dokument erstellen");
  ZapButton2->setObjectName("ZapButton2");
  ZapButton2->setGeometry(16, 102, 298, 26);

  proz = new QProgressBar(this);
  proz->setObjectName("proz");
  proz->setGeometry(16, 134, 298, 14);
  proz->setRange(0, 100);
  proz->setValue(0);
  proz->setVisible(false);

  ZapButton3 = new TZapButton(this, "Fertig");
  ZapButton3->setObjectName("ZapButton3");
  ZapButton3->setGeometry(214, 178, 100, 26);

  // Beside "Fertig": the sheet also as PDF, made by LibreOffice. The caption toggles the box, as
  // captions of check boxes do in the editor.
  pdf = new QCheckBox(this);
  pdf->setObjectName("pdf");
  pdf->setGeometry(16, 157, 18, 20);
  pdflab = new TZapLabel(this, "Auch als PDF");
  pdflab->SetKind(tzltext);
  pdflab->setObjectName("pdflab");
  pdflab->setGeometry(36, 157, 170, 20);
  pdflab->setCursor(Qt::PointingHandCursor);
  connect(pdflab, &TZapLabel::clicked, pdf, [this] {
    if (pdf->isEnabled()) pdf->toggle();
  });
  // In their place while LibreOffice converts; "Fertig" then reads "Abbrechen".
  pdfstatus = new TZapLabel(this, "LibreOffice wandelt um …");
  pdfstatus->SetKind(tzltext);
  pdfstatus->setObjectName("pdfstatus");
  pdfstatus->setGeometry(16, 157, 190, 20);
  pdfstatus->setVisible(false);

  // Under it: the sheet also as an HTML page for browsers, phones and tablets.
  html = new QCheckBox(this);
  html->setObjectName("html");
  html->setGeometry(16, 181, 18, 20);
  htmllab = new TZapLabel(this, "Auch als HTML");
  htmllab->SetKind(tzltext);
  htmllab->setObjectName("htmllab");
  htmllab->setGeometry(36, 181, 170, 20);
  htmllab->setCursor(Qt::PointingHandCursor);
  connect(htmllab, &TZapLabel::clicked, html, [this] {
    if (html->isEnabled()) html->toggle();
  });
  const QString htmlHint = "Erzeugt neben dem RTF-Bogen eine HTML-Seite für Browser, Telefon und Tablet";
  html->setToolTip(htmlHint);
  htmllab->setToolTip(htmlHint);

  // The template text of a run is held by the generator; this box stays as the hidden holder.
  dok = new QPlainTextEdit(this);
  dok->setObjectName("dok");
  dok->setVisible(false);

  connect(ZapButton1, &TZapButton::clicked, this, &Tdruck::ZapButton1Click);
  connect(vorlage, qOverload<int>(&QComboBox::currentIndexChanged), this, &Tdruck::vorlageChange);
  connect(ZapButton2, &TZapButton::clicked, this, &Tdruck::ZapButton2Click);
  connect(ZapButton3, &TZapButton::clicked, this, &Tdruck::ZapButton3Click);
  connect(pdf, &QCheckBox::toggled, this, &Tdruck::pdfToggle);
  connect(html, &QCheckBox::toggled, this, &Tdruck::htmlToggle);

  // Without the clean-up list sheets are still made, with their unfilled placeholders left in;
  // the reason stays on "Dokument erstellen".
  ZapButton2->setToolTip(Q(model_.CreateHint()));
}

Tdruck::~Tdruck() = default;

void Tdruck::ShowModal() {
  Hover(nullptr);
  // Enter makes the sheet at once; Escape is "Fertig".
  SetOpeningFocus(ZapButton2);
  CenterOnScreen(this);
  ExecModal();
}

void Tdruck::showEvent(QShowEvent* event) {
  // Templates and LibreOffice may have come or gone since the last showing.
  model_.Refresh(FindOffice());
  Redraw();
  QDialog::showEvent(event);
}

void Tdruck::Redraw() {
  filling_ = true;
  vorlage->clear();
  for (const std::string& name : model_.Templates()) vorlage->addItem(Q(name));
  vorlage->setCurrentIndex(model_.SelectedTemplate());
  filling_ = false;
  const QSignalBlocker quietPdf(pdf);
  const QSignalBlocker quietHtml(html);
  pdf->setEnabled(!running_ && model_.PdfPossible());
  pdflab->setEnabled(model_.PdfPossible());
  pdf->setChecked(model_.Pdf());
  html->setChecked(model_.Html());
  const QString hint = Q(model_.PdfHint());
  pdf->setToolTip(hint);
  pdflab->setToolTip(hint);
  ZapButton2->setToolTip(Q(model_.CreateHint()));
}

void Tdruck::reject() {
  if (converting_) cancelPdf_ = true;
  if (!running_) QDialog::reject();
}

void Tdruck::closeEvent(QCloseEvent* event) {
  if (running_) {
    if (converting_) cancelPdf_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void Tdruck::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tdruck::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

void Tdruck::vorlageChange(int index) {
  if (filling_) return;
  if (model_.SelectTemplate(index) && onModified_) onModified_();
}

void Tdruck::pdfToggle(bool on) { model_.SetPdf(on); }

void Tdruck::htmlToggle(bool on) { model_.SetHtml(on); }

bool Tdruck::ChooseViewer() {
  const QString chosen = PickProgramFile(this, "Anzeigeprogramm wählen", Q(model_.ViewerStart()));
  if (chosen.isEmpty()) return false;
  model_.SetViewer(S(chosen));
  return true;
}

void Tdruck::ZapButton1Click() { ChooseViewer(); }

void Tdruck::SetBusy(bool busy) {
  running_ = busy;
  ZapButton1->setEnabled(!busy);
  ZapButton2->setEnabled(!busy);
  ZapButton3->setEnabled(!busy);
  vorlage->setEnabled(!busy);
  pdf->setEnabled(!busy && model_.PdfPossible());
  html->setEnabled(!busy);
  htmllab->setEnabled(!busy);
}

void Tdruck::ZapButton2Click() {
  if (running_ || !model_.Hero()) return;
  SetBusy(true);
  proz->setValue(0);
  proz->setVisible(true);
  TSheetProgress progress;
  progress.percent = [this](int percent) {
    proz->setValue(percent);
    proz->repaint();
  };
  // The window stays responsive; its buttons are disabled until the run ends.
  progress.idle = [] { QCoreApplication::processEvents(); };
  const TStatus written = model_.WriteSheet(Dialogs(), progress);
  proz->setVisible(false);
  SetBusy(false);
  ZapButton2->setToolTip(Q(model_.CreateHint()));
  if (!ShowRefusal(written)) return;
  if (model_.Sheet().empty()) return;  // declined
  ShowRefusal(model_.WriteHtml());
  if (model_.Pdf()) MakePdf();
  if (model_.AskToShow(Dialogs())) ShowSheet();
}

void Tdruck::ShowConverting(bool converting, const std::string& sheetPath) {
  converting_ = converting;
  pdf->setVisible(!converting);
  pdflab->setVisible(!converting);
  pdfstatus->setVisible(converting);
  // Without a share to count, the bar only shows that LibreOffice is at work.
  proz->setRange(0, converting ? 0 : 100);
  proz->setVisible(converting);
  ZapButton3->SetCaption(converting ? "Abbrechen" : "Fertig");
  ZapButton3->setEnabled(converting || !running_);
  if (converting) {
    const std::string waiting = PdfWaitMessage(BaseName(sheetPath), TPdfOptions{}.limit);
    pdfstatus->setToolTip(Q(waiting));
    ZapButton3->setToolTip("Bricht das Umwandeln ab; der RTF-Bogen bleibt.");
  } else {
    ZapButton3->setToolTip(QString());
  }
}

void Tdruck::MakePdf() {
  SetBusy(true);
  cancelPdf_ = false;
  ShowConverting(true, model_.Sheet());
  TPdfOptions options;
  options.idle = [] { QCoreApplication::processEvents(); };
  options.cancel = [this] { return cancelPdf_; };
  TOfficeRun run;
  const TStatus made = model_.WritePdf(options, &run);
  SetBusy(false);
  ShowConverting(false);
  // The notice is German; what LibreOffice printed can be opened beside it.
  if (!made) Dialogs().AskWithDetail(made.Reason(), OfficeOutputDetail(run), kBtnOK);
}

void Tdruck::ShowSheet() {
  // A viewer that no longer exists leads to the choice; cancelling it ends quietly.
  if (model_.NeedsViewerChoice() && !ChooseViewer()) return;
  const TStatus started =
      model_.StartViewer(startViewer_ ? startViewer_ : [](const std::string& program, const std::string& sheet) {
        return QProcess::startDetached(Q(program), QStringList{Q(sheet)});
      });
  // The notice keeps its fixed text; why it failed stays on "Dokument erstellen" until the next run.
  ZapButton2->setToolTip(Q(model_.CreateHint()));
  ShowRefusal(started);
}

void Tdruck::ZapButton3Click() {
  if (converting_) {
    cancelPdf_ = true;  // "Abbrechen" while LibreOffice converts
    return;
  }
  if (running_) return;
  accept();
}

}  // namespace ormel
