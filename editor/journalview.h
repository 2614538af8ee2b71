#pragma once
// What the windows "Protokoll" and "Vergleichen" show, prepared from the journal and from the
// differences of two heroes: rows newest first, the kind filter, and the sums set against the
// hero's own AP.
#include <string>
#include <vector>

#include "rules/herodiff.h"
#include "rules/journal.h"

namespace ormel {

class theld;

/// One row of a list with four or five columns.
struct TJournalRow {
  std::string when, kind, text, ap;
};

/// The window "Protokoll".
struct TJournalPanel {
  std::vector<TJournalRow> rows;  ///< newest first
  std::string sums;               ///< "Erhalten: … AP, eingesetzt: … AP" of the rows shown
  std::string balance;            ///< the sums since the journal began against "Eingesetzte AP" and "AP-Konto"
  bool agrees = true;             ///< the balance agrees with the hero
};

/// The filter choices: "alle Einträge", then every kind.
std::vector<std::string> JournalFilterChoices();
/// The panel for the filter choice `filter` (0: all entries, k: kind k - 1).
TJournalPanel JournalPanel(const TJournal& journal, int filter, const theld& hero);

/// The window "Vergleichen": the rows and the line under them.
struct TComparePanel {
  std::vector<THeroDifference> rows;
  std::string summary;
};
TComparePanel ComparePanel(const theld& shown, const theld& other, const std::string& otherFile);

}  // namespace ormel
