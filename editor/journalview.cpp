/*
 * Turns the journal and the differences of two heroes into finished German texts for the windows.
 * The journal panel walks the entries from back to front and keeps those that pass the filter both
 * as rows and as a list to sum. The balance is taken over the whole journal instead, so the filter
 * changes the rows and the sums line but not the verdict.
 */
#include "editor/journalview.h"

#include "base/textutil.h"
#include "rules/held.h"

namespace ormel {

std::vector<std::string> JournalFilterChoices() {
  std::vector<std::string> c{"alle Einträge"};
  for (int k = 0; k < kJournalKindCount; ++k) c.push_back(JournalKindName(static_cast<TJournalKind>(k)));
  return c;
}

TJournalPanel JournalPanel(const TJournal& journal, int filter, const theld& hero) {
  TJournalPanel p;
  const std::vector<TJournalEntry>& all = journal.Entries();
  std::vector<TJournalEntry> shown;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (filter > 0 && static_cast<int>(it->kind) != filter - 1) continue;
    shown.push_back(*it);
    std::string ap;
    // An award takes precedence over a cost. Costs are stored positive and shown negated, so 50
    // reads "-50"; 0 leaves the column empty.
    if (it->awarded)
      ap = "+" + IntToStr(it->awarded);
    else if (it->ap)
      ap = IntToStr(-it->ap);
    p.rows.push_back({it->when, JournalKindName(it->kind), JournalEntryText(*it), ap});
  }
  const TJournalSums sums = SumJournal(shown);
  p.sums = "Erhalten: " + IntToStr(sums.awarded) + " AP, eingesetzt: " + IntToStr(sums.spent) + " AP";

  // The first entry holds the AP totals the journal began with.
  const TJournalSums total = SumJournal(all);
  // Spent AP follow from total minus account: 1000 in total with 200 on the account are 800 spent.
  const int spentNow = hero.apGesamt - hero.apKonto;
  if (!all.empty() && all.front().hasValues &&
      (all.front().kind == TJournalKind::Beginn || all.front().kind == TJournalKind::Erschaffung)) {
    const int spentThen = all.front().from - all.front().to;
    const long long spentSince = static_cast<long long>(spentNow) - spentThen;
    const long long awardedSince = static_cast<long long>(hero.apGesamt) - all.front().from;
    // Both sums must match exactly. A start of 1000 with 200 on the account and a present 1100
    // with 250 need 50 spent and 100 awarded.
    p.agrees = spentSince == total.spent && awardedSince == total.awarded;
    p.balance = "Seit Beginn des Protokolls: Eingesetzte AP " + IntToStr(spentThen) + " → " + IntToStr(spentNow) +
                ", AP-Konto " + IntToStr(all.front().to) + " → " + IntToStr(hero.apKonto) + ". ";
    p.balance += p.agrees ? "Das Protokoll stimmt damit überein."
                          : "Das Protokoll weicht davon ab (Änderungen von Hand an den AP oder ohne Protokoll).";
  } else {
    p.agrees = false;
    p.balance = "Der Beginn des Protokolls fehlt; Eingesetzte AP jetzt " + IntToStr(spentNow) + ", AP-Konto " +
                IntToStr(hero.apKonto) + ".";
  }
  return p;
}

TComparePanel ComparePanel(const theld& shown, const theld& other, const std::string& otherFile) {
  TComparePanel p;
  p.rows = CompareHeroes(shown, other);
  long long ap = 0;
  // A difference without an AP value adds nothing here but still counts in the number of
  // differences.
  for (const THeroDifference& d : p.rows) ap += d.hasAP ? d.ap : 0;
  if (p.rows.empty())
    p.summary = "Der Held in \"" + otherFile + "\" gleicht dem angezeigten.";
  else
    p.summary = IntToStr(static_cast<long long>(p.rows.size())) + " Unterschiede zu \"" + otherFile +
                "\"; die bewerteten zusammen " + IntToStr(ap) + " AP.";
  return p;
}

}  // namespace ormel
