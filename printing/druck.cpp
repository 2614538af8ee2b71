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

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "printing/htmlsheet.h"
#include "printing/pdfexport.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "shell/outfits.h"
#include "shell/pickers.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

Tdruck::Tdruck(QWidget* parent) : QDialog(parent) {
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

  // Without the clean-up list sheets are still made, with their unfilled placeholders left in;
  // the reason stays on "Dokument erstellen".
  TStatus cleanupRead = LoadCleanupList(cleanup_);
  if (!cleanupRead) cleanupNote_ = cleanupRead.Reason();
  ZapButton2->setToolTip(Q(cleanupNote_));
}

Tdruck::~Tdruck() = default;

std::string Tdruck::ViewerStart() {
  const std::string& viewer = RunWide().ViewerProgram;
  if (!viewer.empty() && FileExists(viewer)) return viewer;
  return "/usr/bin";
}

void Tdruck::ShowModal() {
  Hover(nullptr);
  // Enter makes the sheet at once; Escape is "Fertig".
  SetOpeningFocus(ZapButton2);
  CenterOnScreen(this);
  ExecModal();
}

void Tdruck::showEvent(QShowEvent* event) {
  FillTemplates();
  // LibreOffice may have been installed or removed since the last showing.
  office_ = FindOffice();
  pdf->setEnabled(!office_.empty());
  pdflab->setEnabled(!office_.empty());
  if (office_.empty()) pdf->setChecked(false);
  const QString hint =
      office_.empty() ? Q(kMsgNoOffice) : QString("Erzeugt neben dem RTF-Bogen ein PDF mit LibreOffice");
  pdf->setToolTip(hint);
  pdflab->setToolTip(hint);
  QDialog::showEvent(event);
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

void Tdruck::FillTemplates() {
  filling_ = true;
  vorlage->clear();
  const std::vector<std::string> names = SheetTemplateNames();
  int selected = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    vorlage->addItem(Q(names[i]));
    if (hero_ && names[i] == hero_->bogenVorlage) selected = static_cast<int>(i);
  }
  vorlage->setCurrentIndex(selected);
  filling_ = false;
}

void Tdruck::vorlageChange(int index) {
  if (filling_ || index < 0 || !hero_) return;
  hero_->bogenVorlage = S(vorlage->itemText(index));
  if (onModified_) onModified_();
}

bool Tdruck::ChooseViewer() {
  const QString chosen = PickProgramFile(this, "Anzeigeprogramm wählen", Q(ViewerStart()));
  if (chosen.isEmpty()) return false;
  RunWide().ViewerProgram = S(chosen);
  return true;
}

void Tdruck::ZapButton1Click() { ChooseViewer(); }

void Tdruck::SetBusy(bool busy) {
  running_ = busy;
  ZapButton1->setEnabled(!busy);
  ZapButton2->setEnabled(!busy);
  ZapButton3->setEnabled(!busy);
  vorlage->setEnabled(!busy);
  pdf->setEnabled(!busy && !office_.empty());
  html->setEnabled(!busy);
  htmllab->setEnabled(!busy);
}

void Tdruck::ZapButton2Click() {
  if (running_ || !hero_) return;
  if (TemplatePath(hero_->bogenVorlage).empty()) {
    Dialogs().Ask(kMsgTemplateMissing, kBtnOK, 0);
    return;
  }
  const std::string output = SheetOutputPath(*hero_);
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
  TSheetRunInfo info;
  TStatus written = GenerateSheet(
      *hero_, hero_->bogenVorlage, output, cleanup_, progress, &info,
      [this, &output](const TSheetDamage& damage) { return WriteDamaged(damage, output); }, journal_);
  proz->setVisible(false);
  SetBusy(false);
  if (!written) {
    // Declined: the last sheet stays as it was, nothing more to say.
    if (info.declined) return;
    // The template may have gone while the sheet was being made.
    if (TemplatePath(hero_->bogenVorlage).empty()) {
      Dialogs().Ask(kMsgTemplateMissing, kBtnOK, 0);
      return;
    }
    // No RTF file: the reason is the message, the fixed one would point elsewhere.
    if (info.notRtf) {
      ZapButton2->setToolTip(Q(written.Reason()));
      Dialogs().Ask(written.Reason(), kBtnOK, 0);
      return;
    }
    ReportFailure(written);
    return;
  }
  ZapButton2->setToolTip(Q(cleanupNote_));
  const std::string page = html->isChecked() ? MakeHtml() : std::string();
  const std::string shown = pdf->isChecked() ? MakePdf(output) : output;
  std::string question = SheetCreatedQuestion(BaseName(shown));
  if (!page.empty()) question += " (Die HTML-Seite \"" + BaseName(page) + "\" steht daneben.)";
  if (Dialogs().Ask(question, kJaNein, 0) == kResYes) ShowSheet(shown);
}

bool Tdruck::WriteDamaged(const TSheetDamage& damage, const std::string& output) {
  std::string question = SheetDamageMessage(hero_->bogenVorlage, damage) + " Trotzdem einen Bogen daraus erstellen?";
  if (FileExists(output)) question += " Der bisherige Bogen \"" + BaseName(output) + "\" wird dabei ersetzt.";
  return Dialogs().Ask(question, kJaNein, 0) == kResYes;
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

std::string Tdruck::MakePdf(const std::string& sheetPath) {
  SetBusy(true);
  cancelPdf_ = false;
  ShowConverting(true, sheetPath);
  TPdfOptions options;
  options.office = office_;
  options.idle = [] { QCoreApplication::processEvents(); };
  options.cancel = [this] { return cancelPdf_; };
  TOfficeRun run;
  TResult<std::string> made = ConvertSheetToPdf(sheetPath, options, &run);
  SetBusy(false);
  ShowConverting(false);
  if (made) return made.Value();
  // The message is German; what LibreOffice printed can be opened beside it.
  Dialogs().AskWithDetail(made.Reason() + " Angeboten wird der RTF-Bogen.", OfficeOutputDetail(run), kBtnOK);
  return sheetPath;
}

std::string Tdruck::MakeHtml() {
  const std::string templ = HtmlTemplateFor(hero_->bogenVorlage);
  const std::string path = TemplatePath(templ);
  const std::string page = HtmlSheetOutputPath(*hero_);
  TSheetRunInfo info;
  TStatus made = path.empty() ? TStatus::Fail(std::string(kMsgTemplateMissing) + " (" + templ + ")")
                              : GenerateHtmlSheetFrom(*hero_, path, page, cleanup_, &info, journal_);
  if (made) return page;
  Dialogs().Ask("Die HTML-Seite konnte nicht erstellt werden: " + made.Reason(), kBtnOK, 0);
  return {};
}

void Tdruck::ReportFailure(const TStatus& failure) {
  // The notice keeps its fixed text; why it failed stays on "Dokument erstellen" until the next run.
  ZapButton2->setToolTip(Q(failure.Reason()));
  Dialogs().Ask(kMsgSheetFailed, kBtnOK, 0);
}

void Tdruck::ShowSheet(const std::string& sheetPath) {
  if (RunWide().ViewerProgram.empty() || !FileExists(RunWide().ViewerProgram)) {
    // A viewer that no longer exists leads to the choice; cancelling it ends quietly.
    if (!ChooseViewer()) return;
  }
  const std::string& program = RunWide().ViewerProgram;
  bool started =
      startViewer_ ? startViewer_(program, sheetPath) : QProcess::startDetached(Q(program), QStringList{Q(sheetPath)});
  if (!started) {
    ReportFailure(TStatus::Fail("Das Anzeigeprogramm \"" + program + "\" konnte nicht gestartet werden."));
  }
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
