/*
 * Holds the state of one print run and decides which files are written and which one is offered to
 * the viewer. WriteSheet comes first and sets `sheet_`; WriteHtml and WritePdf do nothing while it
 * is empty. `shown_` starts as the RTF sheet and moves to the PDF once WritePdf succeeds, and
 * AskToShow and StartViewer work on it. The free functions at the top choose template, target and
 * generator by format, and the model writes through them too.
 */
#include "printing/printmodel.h"

#include "base/dialogs.h"
#include "base/paths.h"
#include "printing/htmlsheet.h"
#include "printing/sheetfiller.h"
#include "rules/held.h"

namespace ormel {

std::string SheetTemplateName(const theld& hero, TSheetFormat format) {
  return format == TSheetFormat::Html ? HtmlTemplateFor(hero.bogenVorlage) : hero.bogenVorlage;
}

std::string SheetTargetPath(const theld& hero, TSheetFormat format) {
  return format == TSheetFormat::Html ? HtmlSheetOutputPath(hero) : SheetOutputPath(hero);
}

TStatus WriteSheetFile(const theld& hero, TSheetFormat format, const std::string& templatePath,
                       const std::string& target, const std::vector<std::string>& cleanupList,
                       const TSheetProgress& progress, TSheetRunInfo* info, const TDamagedSheetChoice& writeDamaged,
                       const TJournal* journal) {
  if (format == TSheetFormat::Html)
    return GenerateHtmlSheetFrom(hero, templatePath, target, cleanupList, info, journal);
  return GenerateSheetFrom(hero, templatePath, target, cleanupList, progress, info, writeDamaged, journal);
}

TPrintModel::TPrintModel(std::string& viewerProgram) : viewer_(viewerProgram) {
  // The reason is kept apart from `hint_` so that a later successful sheet can put it back in
  // place of a failure's reason.
  if (TStatus read = LoadCleanupList(cleanup_); !read) cleanupNote_ = read.Reason();
  hint_ = cleanupNote_;
}

void TPrintModel::Refresh(const std::string& office) {
  templates_ = SheetTemplateNames();
  office_ = office;
  // Runs the current choice through SetPdf again, after `office_` is set: without LibreOffice it
  // turns off. Once off it stays off, even if a later Refresh finds the program.
  SetPdf(pdf_);
}

int TPrintModel::SelectedTemplate() const {
  if (!hero_) return -1;
  for (size_t i = 0; i < templates_.size(); ++i)
    if (templates_[i] == hero_->bogenVorlage) return static_cast<int>(i);
  return -1;
}

bool TPrintModel::SelectTemplate(int index) {
  // The index refers to the list of the last Refresh; the -1 that SelectedTemplate gives for no
  // match is refused here.
  if (!hero_ || index < 0 || index >= static_cast<int>(templates_.size())) return false;
  hero_->bogenVorlage = templates_[index];
  return true;
}

std::string TPrintModel::PdfHint() const {
  return PdfPossible() ? "Erzeugt neben dem RTF-Bogen ein PDF mit LibreOffice" : kMsgNoOffice;
}

std::string TPrintModel::ViewerStart() const {
  if (!viewer_.empty() && FileExists(viewer_)) return viewer_;
  return "/usr/bin";
}

bool TPrintModel::NeedsViewerChoice() const { return viewer_.empty() || !FileExists(viewer_); }

TStatus TPrintModel::WriteSheet(IDialogs& dialogs, const TSheetProgress& progress) {
  // Cleared before anything can fail, so a missing template or a declined question cannot leave
  // the files of the previous run on offer.
  sheet_.clear();
  shown_.clear();
  page_.clear();
  if (!hero_) return TStatus::Ok();
  const std::string name = SheetTemplateName(*hero_, TSheetFormat::Rtf);
  const std::string path = TemplatePath(name);
  if (path.empty()) return TStatus::Fail(kMsgTemplateMissing);
  const std::string output = SheetTargetPath(*hero_, TSheetFormat::Rtf);
  // A sheet of a damaged-looking template replaces the last one only when the user says so.
  auto writeDamaged = [&](const TSheetDamage& damage) {
    // Runs while WriteSheetFile is working, so the captured references to `name`, `output` and
    // `dialogs` are still valid.
    std::string question = SheetDamageMessage(name, damage) + " Trotzdem einen Bogen daraus erstellen?";
    if (FileExists(output)) question += " Der bisherige Bogen \"" + BaseName(output) + "\" wird dabei ersetzt.";
    return dialogs.Ask(question, kJaNein, 0) == kResYes;
  };
  TSheetRunInfo info;
  TStatus written =
      WriteSheetFile(*hero_, TSheetFormat::Rtf, path, output, cleanup_, progress, &info, writeDamaged, journal_);
  // The cases go from the most specific to the general one. Declining and a vanished template
  // return before `hint_` is changed; the other two store the reason there.
  if (!written) {
    // Declined: the last sheet stays as it was, nothing more to say.
    if (info.declined) return TStatus::Ok();
    // The template may have gone while the sheet was being made.
    if (TemplatePath(name).empty()) return TStatus::Fail(kMsgTemplateMissing);
    hint_ = written.Reason();
    // No RTF file: the reason is the notice, the fixed one would point elsewhere.
    if (info.notRtf) return written;
    return TStatus::Fail(kMsgSheetFailed);
  }
  hint_ = cleanupNote_;
  sheet_ = shown_ = output;
  return TStatus::Ok();
}

TStatus TPrintModel::WriteHtml() {
  // WriteSheet sets `sheet_` only when there is a hero, so this test also covers the use of
  // `hero_` below.
  if (!html_ || sheet_.empty()) return TStatus::Ok();
  const std::string templ = SheetTemplateName(*hero_, TSheetFormat::Html);
  const std::string path = TemplatePath(templ);
  const std::string page = SheetTargetPath(*hero_, TSheetFormat::Html);
  TSheetRunInfo info;
  // The empty progress and damage callbacks have no effect, as WriteSheetFile passes neither on
  // for HTML.
  TStatus made = path.empty()
                     ? TStatus::Fail(std::string(kMsgTemplateMissing) + " (" + templ + ")")
                     : WriteSheetFile(*hero_, TSheetFormat::Html, path, page, cleanup_, {}, &info, {}, journal_);
  if (!made) return TStatus::Fail("Die HTML-Seite konnte nicht erstellt werden: " + made.Reason());
  // Set only on success, because ShowQuestion names the page whenever `page_` is filled.
  page_ = page;
  return TStatus::Ok();
}

TStatus TPrintModel::WritePdf(TPdfOptions options, TOfficeRun* run) {
  if (!pdf_ || sheet_.empty()) return TStatus::Ok();
  // `options` is a copy, so the caller's own stays unchanged. SetPdf and Refresh keep `pdf_` off
  // while `office_` is empty, so ConvertSheetToPdf does not search for the program itself.
  options.office = office_;
  TResult<std::string> made = ConvertSheetToPdf(sheet_, options, run);
  // Returns with `shown_` still naming the RTF sheet, which is what the added sentence tells the
  // user.
  if (!made) return TStatus::Fail(made.Reason() + " Angeboten wird der RTF-Bogen.");
  shown_ = made.Value();
  return TStatus::Ok();
}

std::string TPrintModel::ShowQuestion() const {
  std::string question = SheetCreatedQuestion(BaseName(shown_));
  if (!page_.empty()) question += " (Die HTML-Seite \"" + BaseName(page_) + "\" steht daneben.)";
  return question;
}

bool TPrintModel::AskToShow(IDialogs& dialogs) const {
  // With nothing written no dialog appears, and the answer counts as no.
  if (shown_.empty()) return false;
  return dialogs.Ask(ShowQuestion(), kJaNein, 0) == kResYes;
}

TStatus TPrintModel::StartViewer(const TViewerStarter& start) {
  // Without a usable viewer nothing is started and no failure is reported, so the caller has to
  // settle NeedsViewerChoice and SetViewer beforehand.
  if (shown_.empty() || NeedsViewerChoice()) return TStatus::Ok();
  if (start(viewer_, shown_)) return TStatus::Ok();
  hint_ = "Das Anzeigeprogramm \"" + viewer_ + "\" konnte nicht gestartet werden.";
  return TStatus::Fail(kMsgSheetFailed);
}

}  // namespace ormel
