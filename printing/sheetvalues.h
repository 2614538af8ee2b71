#pragma once
// The placeholders of the character sheet and the whole generation of one sheet file.
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "printing/sheetfiller.h"

namespace ormel {

class TJournal;
class theld;

/// The month names of the birthday, month 1 ("Praios") to 13 ("Namenloser"); "" outside.
std::string MonthName(int month);

/// The text of "!rtp!" and "!itp!": "W+" and (KK - 10) / 3, truncated towards zero.
std::string UnarmedDamage(int kk);

/// Fills every placeholder of the table in its order (not the clean-up list).
void FillPlaceholders(const theld& hero, TSheetFiller& filler);

/// The placeholders of the journal: "!prot1!" ... "!prot3!" the last entries, newest first
/// (day, kind, text; each but the last followed by ";"); "!prot1!" says "noch keine Einträge"
/// when there are none.
inline constexpr int kSheetJournalEntries = 3;
void FillJournalPlaceholders(const TJournal* journal, TSheetFiller& filler);

/// The path of a template name in "vorlagen" (letter case tolerant), or "" when the name is not
/// a plain file name or nothing stands there. Something that is no regular file (a FIFO, a folder)
/// is returned too: reading it fails with the reason.
std::string TemplatePath(const std::string& templateName);
/// The sheet templates the print dialog offers: the ".rtf" files of "vorlagen", sorted.
std::vector<std::string> SheetTemplateNames();

/// The sheet of a hero in "helden": StartDir + "helden/" + SheetFileName(hero name).
std::string SheetOutputPath(const theld& hero);

/// What a filled sheet says about its template: placeholders that no value filled and the clean-up
/// list did not erase, and RTF groups left open, as a template cut off in the middle leaves them.
struct TSheetDamage {
  int unfilled = 0;                   ///< placeholders ("!word!") still in the sheet
  std::vector<std::string> examples;  ///< the first few of them, each once
  int openGroups = 0;                 ///< "{" without "}" at the end (negative: "}" too many)
  bool Any() const { return unfilled > 0 || openGroups != 0; }
};

/// Finds the damage in the lines of a filled sheet. A placeholder is "!", a lower-case letter,
/// then up to 23 lower-case letters, digits or "_", and "!"; escaped braces ("\{", "\}") are text.
TSheetDamage FindSheetDamage(const std::vector<std::string>& sheetLines);
/// The German text for a damaged template: how many placeholders stayed unfilled (with
/// examples) or that the RTF ends inside a group, and that the template is probably damaged.
std::string SheetDamageMessage(const std::string& templateName, const TSheetDamage& damage);
/// The German text for a template that is no RTF file.
std::string NoRtfMessage(const std::string& templateName);

/// How a run went beyond its status.
struct TSheetRunInfo {
  bool notRtf = false;    ///< the template does not begin as RTF does ("{\rtf"): nothing was written
  TSheetDamage damage;    ///< what the filled sheet says about its template
  bool declined = false;  ///< the sheet looked damaged and was not to be written: nothing was written
};
/// Asked before a sheet whose template looks damaged replaces an older one; false: not written.
using TDamagedSheetChoice = std::function<bool(const TSheetDamage&)>;

/// One whole run from a template file given by its path (see GenerateSheet).
TStatus GenerateSheetFrom(const theld& hero, const std::string& templatePath, const std::string& outputPath,
                          const std::vector<std::string>& cleanupList, const TSheetProgress& progress = {},
                          TSheetRunInfo* info = nullptr, const TDamagedSheetChoice& writeDamaged = {},
                          const TJournal* journal = nullptr);

/// One whole run: reads the template of that name in "vorlagen", fills it, erases the clean-up strings and writes the
/// sheet to `outputPath` (its folder is created when missing). A failure leaves an older sheet as it was; when the
/// template is missing its reason is kMsgTemplateMissing, and TemplatePath tells that case from the others. A
/// template that is no RTF file is refused (NoRtfMessage); a sheet that looks damaged (FindSheetDamage) is written
/// unless `writeDamaged` says no. `info`, when given, tells which of these happened.
TStatus GenerateSheet(const theld& hero, const std::string& templateName, const std::string& outputPath,
                      const std::vector<std::string>& cleanupList, const TSheetProgress& progress = {},
                      TSheetRunInfo* info = nullptr, const TDamagedSheetChoice& writeDamaged = {},
                      const TJournal* journal = nullptr);

}  // namespace ormel
