#pragma once
// Tdruck: the dialog "Drucken" that writes a hero's character sheet and opens it in a viewer. What
// it decides is TPrintModel's; the dialog builds its controls, forwards and redraws.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "printing/printmodel.h"
#include "shell/modalseam.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;

namespace ormel {

class TJournal;
class theld;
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
  void SetHero(theld* hero) { model_.SetHero(hero); }
  theld* Hero() const { return model_.Hero(); }
  /// The hero's adventure journal for the sheet's last entries (not owned; none: no entries).
  void SetJournal(const TJournal* journal) { model_.SetJournal(journal); }
  /// Called when the choice of template changed the hero (the editor sets its Modified flag).
  void SetModifiedHandler(std::function<void()> handler) { onModified_ = std::move(handler); }

  /// Starts the viewer with the sheet path as its one argument; false when it could not start.
  using TViewerStarter = TPrintModel::TViewerStarter;
  void SetViewerStarter(TViewerStarter starter) { startViewer_ = std::move(starter); }

  /// Whether LibreOffice was found when the dialog was shown: only then can "Auch als PDF" be
  /// chosen, which converts each sheet into a PDF beside it and offers that one to the viewer.
  bool PdfPossible() const { return model_.PdfPossible(); }

  /// The clean-up list read when the dialog was created.
  const std::vector<std::string>& CleanupList() const { return model_.CleanupList(); }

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
  void pdfToggle(bool on);
  void htmlToggle(bool on);

  void Redraw();
  /// The viewer choice; on a chosen file it becomes the viewer. False on cancel.
  bool ChooseViewer();
  void ShowSheet();
  void SetBusy(bool busy);
  /// The PDF beside the sheet. While LibreOffice works the dialog says so and "Fertig" (or
  /// Escape) cancels the conversion.
  void MakePdf();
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

  TPrintModel model_;
  bool filling_ = false;
  bool running_ = false;
  bool converting_ = false;  ///< LibreOffice is making the PDF
  bool cancelPdf_ = false;   ///< the user asked to end the conversion
  std::function<void()> onModified_;
  TViewerStarter startViewer_;
};

}  // namespace ormel
