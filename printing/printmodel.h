#pragma once
// TPrintModel: what the dialog "Drucken" (Tdruck) shows and decides - the template, the formats
// beside the RTF sheet, the checks before a sheet is written, the question to show it and the
// viewer. The rules a sheet is written by (which template, which file, which generator) are free
// functions here, so that ormel-cli sheet writes by the same ones.
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "printing/pdfexport.h"
#include "printing/sheetvalues.h"

namespace ormel {

class IDialogs;
class TJournal;
class theld;

/// The kinds of sheet a template is filled into. A PDF is made from the RTF sheet.
enum class TSheetFormat { Rtf, Html };

/// The template a hero's sheet of that format is filled from: its own sheet template, for HTML the
/// HTML template that goes with it (HtmlTemplateFor). Only the name; TemplatePath finds the file.
std::string SheetTemplateName(const theld& hero, TSheetFormat format);
/// Where a hero's sheet of that format goes: helden/<name>.rtf or helden/<name>.html.
std::string SheetTargetPath(const theld& hero, TSheetFormat format);
/// Fills the template file at `templatePath` into `target` by the generator of the format
/// (GenerateSheetFrom or GenerateHtmlSheetFrom; an HTML page is never damaged enough to ask).
TStatus WriteSheetFile(const theld& hero, TSheetFormat format, const std::string& templatePath,
                       const std::string& target, const std::vector<std::string>& cleanupList,
                       const TSheetProgress& progress, TSheetRunInfo* info, const TDamagedSheetChoice& writeDamaged,
                       const TJournal* journal);

/// The state of "Drucken" for the hero being printed.
class TPrintModel {
 public:
  /// Starts the viewer with the sheet path as its one argument; false when it could not start.
  using TViewerStarter = std::function<bool(const std::string& program, const std::string& sheet)>;

  /// `viewerProgram` is the run-wide viewer setting, read and changed in place. Reads the clean-up
  /// list; without it sheets are still made and CreateHint says why.
  explicit TPrintModel(std::string& viewerProgram);

  /// The hero whose sheet is made (not owned; none: nothing is made).
  void SetHero(theld* hero) { hero_ = hero; }
  theld* Hero() const { return hero_; }
  /// The hero's journal for the sheet's last entries (not owned; none: no entries).
  void SetJournal(const TJournal* journal) { journal_ = journal; }

  const std::vector<std::string>& CleanupList() const { return cleanup_; }

  /// Reads the templates of "vorlagen" again and takes the LibreOffice found now (empty: none);
  /// without it "Auch als PDF" is switched off.
  void Refresh(const std::string& office);
  /// The sheet templates offered, sorted, and the one of the hero (-1: none of them, the name is
  /// compared exactly).
  const std::vector<std::string>& Templates() const { return templates_; }
  int SelectedTemplate() const;
  /// Makes that template the hero's; true when the hero changed.
  bool SelectTemplate(int index);

  /// "Auch als PDF" can be chosen only with LibreOffice; the hint says what it does or why not.
  bool PdfPossible() const { return !office_.empty(); }
  std::string PdfHint() const;
  bool Pdf() const { return pdf_; }
  void SetPdf(bool on) { pdf_ = on && PdfPossible(); }
  bool Html() const { return html_; }
  void SetHtml(bool on) { html_ = on; }

  /// The hint on "Dokument erstellen": why the last run or viewer start failed, else why the
  /// clean-up list could not be read, else empty.
  const std::string& CreateHint() const { return hint_; }

  /// Where the viewer choice starts: the current viewer when it exists, else "/usr/bin".
  std::string ViewerStart() const;
  /// A viewer that is not set or no longer exists must be chosen before a sheet is shown.
  bool NeedsViewerChoice() const;
  void SetViewer(const std::string& program) { viewer_ = program; }

  /// Writes the RTF sheet of the hero's template to helden/<name>.rtf. A template that looks
  /// damaged is written only when the user agrees (asked through `dialogs`); declining is no
  /// failure and leaves Sheet() empty. A failure gives the notice to show: the template is missing,
  /// it is no RTF file (why), or the sheet could not be written (the reason goes to CreateHint).
  TStatus WriteSheet(IDialogs& dialogs, const TSheetProgress& progress = {});
  /// The sheet of the last run ("" when none was written), and what is offered to the viewer.
  const std::string& Sheet() const { return sheet_; }
  const std::string& Shown() const { return shown_; }
  const std::string& Page() const { return page_; }

  /// With "Auch als HTML", the HTML page beside the sheet; a failure gives the notice to show.
  TStatus WriteHtml();
  /// With "Auch als PDF", the PDF beside the sheet by LibreOffice (`options.office` is set here),
  /// which is then offered instead of the sheet. A failure gives the notice to show, and the RTF
  /// sheet stays the one offered; `run` tells what LibreOffice printed.
  TStatus WritePdf(TPdfOptions options, TOfficeRun* run);

  /// The question after a run: "Datei "NAME" wurde erzeugt! Jetzt anzeigen?", with the HTML page
  /// named when there is one.
  std::string ShowQuestion() const;
  /// Asks ShowQuestion; true when the sheet is to be shown.
  bool AskToShow(IDialogs& dialogs) const;
  /// Starts the viewer on Shown(); a viewer that does not start gives the fixed notice, its reason
  /// goes to CreateHint.
  TStatus StartViewer(const TViewerStarter& start);

 private:
  std::string& viewer_;
  theld* hero_ = nullptr;
  const TJournal* journal_ = nullptr;
  std::vector<std::string> cleanup_;
  std::string cleanupNote_;
  std::string hint_;
  std::vector<std::string> templates_;
  std::string office_;
  bool pdf_ = false;
  bool html_ = false;
  std::string sheet_, shown_, page_;
};

}  // namespace ormel
