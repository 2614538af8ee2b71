#pragma once
// The placeholders of the character sheet and the whole generation of one sheet file.
#include <string>
#include <vector>

#include "catalog/status.h"
#include "printing/printit.h"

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

/// One whole run from a template file given by its path (see GenerateSheet).
TStatus GenerateSheetFrom(const theld& hero, const std::string& templatePath, const std::string& outputPath,
                          const std::vector<std::string>& cleanupList, const TSheetProgress& progress = {},
                          const TJournal* journal = nullptr);

/// One whole run: reads the template of that name in "vorlagen", fills it, erases the clean-up strings and writes the
/// sheet to `outputPath` (its folder is created when missing). A failure leaves an older sheet as it was; when the
/// template is missing its reason is kMsgTemplateMissing, and TemplatePath tells that case from the others.
TStatus GenerateSheet(const theld& hero, const std::string& templateName, const std::string& outputPath,
                      const std::vector<std::string>& cleanupList, const TSheetProgress& progress = {},
                      const TJournal* journal = nullptr);

}  // namespace ormel
