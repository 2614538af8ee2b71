#pragma once
// Tdruck: the dialog "Drucken" that writes a hero's character sheet and opens it in a viewer.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "shell/modalseam.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;

namespace ormel {

class TJournal;
class theld;
struct TSheetDamage;
class TZapButton;
class TZapLabel;

class Tdruck : public QDialog, public TModalSeam<Tdruck> {
  Q_OBJECT

 public:
  explicit Tdruck(QWidget* parent = nullptr);
  ~Tdruck() override;

  /// Shows the dialog modally (tests answer it through SetNextAction); returns when it is closed.
  void ShowModal();

  /// The hero whose sheet is made (the current hero; not owned).
  void SetHero(theld* hero) { hero_ = hero; }
  theld* Hero() const { return hero_; }
  /// The hero's adventure journal for the sheet's last entries (not owned; none: no entries).
  void SetJournal(const TJournal* journal) { journal_ = journal; }
  /// Called when the choice of template changed the hero (the editor sets its Modified flag).
  void SetModifiedHandler(std::function<void()> handler) { onModified_ = std::move(handler); }

  /// Starts the viewer with the sheet path as its one argument; false when it could not start.
  using TViewerStarter = std::function<bool(const std::string& program, const std::string& sheet)>;
  void SetViewerStarter(TViewerStarter starter) { startViewer_ = std::move(starter); }

  /// Whether LibreOffice was found when the dialog was shown: only then can "Auch als PDF" be
  /// chosen, which converts each sheet into a PDF beside it and offers that one to the viewer.
  bool PdfPossible() const { return !office_.empty(); }

  /// The clean-up list read when the dialog was created.
  const std::vector<std::string>& CleanupList() const { return cleanup_; }
  /// Where the viewer choice (PickProgramFile) starts: the current viewer when it exists, else
  /// "/usr/bin".
  static std::string ViewerStart();

 public slots:
  /// Escape and the close box do nothing while a sheet is being written, and cancel the
  /// conversion while LibreOffice makes the PDF.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private slots:
  void ZapButton1Click();
  void vorlageChange(int index);
  void ZapButton2Click();
  void ZapButton3Click();

 private:
  void FillTemplates();
  /// The viewer choice; on a chosen file it becomes ViewerProgram. False on cancel.
  bool ChooseViewer();
  void ShowSheet(const std::string& sheetPath);
  /// The notice of a failed run or viewer start, its reason kept as the tooltip of ZapButton2
  /// (which otherwise tells why the clean-up list could not be read, if it could not).
  void ReportFailure(const TStatus& failure);
  void SetBusy(bool busy);
  /// The sheet as PDF beside it; a failure is told and the RTF sheet is offered instead. While
  /// LibreOffice works the dialog says so and "Fertig" (or Escape) cancels the conversion.
  std::string MakePdf(const std::string& sheetPath);
  /// The HTML page beside the sheet, from the HTML template of the sheet's template; its path, or
  /// "" when it could not be made (which is told).
  std::string MakeHtml();
  /// The question before a sheet of a damaged-looking template replaces the last one.
  bool WriteDamaged(const TSheetDamage& damage, const std::string& output);
  /// Shows or hides what the dialog shows while LibreOffice converts.
  void ShowConverting(bool converting, const std::string& sheetPath = {});

  TZapButton* ZapButton1;
  TZapLabel* ZapLabel50;
  QComboBox* vorlage;
  TZapButton* ZapButton2;
  QProgressBar* proz;
  TZapButton* ZapButton3;
  QPlainTextEdit* dok;
  QCheckBox* pdf;
  TZapLabel* pdflab;
  TZapLabel* pdfstatus;  ///< "LibreOffice wandelt um …" while a PDF is made
  QCheckBox* html;
  TZapLabel* htmllab;

  theld* hero_ = nullptr;
  const TJournal* journal_ = nullptr;
  bool filling_ = false;
  bool running_ = false;
  bool converting_ = false;  ///< LibreOffice is making the PDF
  bool cancelPdf_ = false;   ///< the user asked to end the conversion
  std::vector<std::string> cleanup_;
  std::string cleanupNote_;  ///< why the clean-up list could not be read, or empty
  std::string office_;       ///< LibreOffice, looked up on every showing
  std::function<void()> onModified_;
  TViewerStarter startViewer_;
};

}  // namespace ormel
