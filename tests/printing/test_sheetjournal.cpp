// The journal's placeholders on the sheet: the last three entries, newest first, and a word when
// there are none.
#include <gtest/gtest.h>

#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/journal.h"

namespace ormel {
namespace {

std::vector<std::string> Filled(const TJournal* journal) {
  TSheetFiller filler({"{\\rtf1", "A !prot1! !prot2! !prot3!\\par", "}"});
  FillJournalPlaceholders(journal, filler);
  return filler.Output();
}

TEST(SheetJournal, TheLastEntriesNewestFirst) {
  TJournal j;
  for (int i = 1; i <= 7; ++i) {
    TJournalEntry e;
    e.kind = TJournalKind::Erhalten;
    e.awarded = i * 10;
    e.when = "2027-01-0" + std::to_string(i) + " 10:00:59";
    j.Add(e);
  }
  TJournalEntry raise;
  raise.kind = TJournalKind::Steigerung;
  raise.what = "Körperbeherrschung";
  raise.hasValues = true;
  raise.from = 4;
  raise.to = 5;
  raise.ap = 12;
  raise.when = "2027-01-08 11:30:00";
  j.Add(raise);
  const std::vector<std::string> out = Filled(&j);
  ASSERT_EQ(out.size(), 3u);
  // Umlauts as RTF escapes, the arrow as a Unicode escape, the entries parted by semicolons.
  EXPECT_EQ(out[1].rfind("A 2027-01-08 Steigerung: K\\'f6rperbeherrschung 4 \\u8594", 0), 0u) << out[1];
  const std::string rest =
      " 12 AP; 2027-01-07 AP erhalten: 70 AP erhalten; 2027-01-06 AP erhalten: 60 AP erhalten\\par";
  EXPECT_EQ(out[1].substr(out[1].size() - rest.size()), rest) << out[1];

  const std::vector<std::string> none = Filled(nullptr);
  EXPECT_EQ(none[1], "A noch keine Eintr\\'e4ge  \\par");
  TJournal empty;
  EXPECT_EQ(Filled(&empty)[1], none[1]);
}

}  // namespace
}  // namespace ormel
