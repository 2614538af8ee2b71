// The journal's placeholders on the sheet: the last entries, newest first.
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/journal.h"

namespace ormel {

void FillJournalPlaceholders(const TJournal* journal, TSheetFiller& filler) {
  std::vector<std::string> lines;
  if (journal) {
    const std::vector<TJournalEntry>& entries = journal->Entries();
    for (auto it = entries.rbegin(); it != entries.rend() && static_cast<int>(lines.size()) < kSheetJournalEntries;
         ++it) {
      // the day is enough on paper
      lines.push_back(it->when.substr(0, 10) + " " + JournalKindName(it->kind) + ": " + JournalEntryText(*it));
    }
  }
  if (lines.empty()) lines.push_back("noch keine Einträge");
  for (int i = 0; i < kSheetJournalEntries; ++i) {
    const std::string token = "!prot" + std::to_string(i + 1) + "!";
    // The entries follow each other in one paragraph, parted by semicolons; escaped as the sheet's
    // format wants it (RTF or HTML).
    std::string value;
    if (i < static_cast<int>(lines.size())) value = lines[i] + (i + 1 < static_cast<int>(lines.size()) ? ";" : "");
    filler.Replace(token, value, false);
  }
}

}  // namespace ormel
