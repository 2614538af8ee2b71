#pragma once
// The hero's adventure journal: every award and spending of adventure points the editor and its
// windows make, kept in a file beside the hero file (UTF-8, one entry a line) so that the hero
// file itself stays exactly as it is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class theld;

/// What an entry records.
enum class TJournalKind {
  Beginn,        ///< the journal starts on a hero that had none (AP totals at that moment)
  Erschaffung,   ///< the hero left the wizard: race, culture, professions, GP
  Erhalten,      ///< adventure points awarded ("zuletzt erhalten")
  Steigerung,    ///< a value raised (attribute, energy, talent, spell, bad trait lowered)
  Kauf,          ///< a special ability, maneuver, advantage or disadvantage acquired
  Entfernung,    ///< one of them removed
  AspVerlust,    ///< an astral point lost for good
  AspRueckkauf,  ///< a lost astral point bought back
  Meditation,    ///< the great meditation
  FreieEingabe,  ///< a change in free input mode: no cost
};
inline constexpr int kJournalKindCount = 10;

/// The kind's German name as the journal file and the window show it ("Steigerung").
const char* JournalKindName(TJournalKind kind);
/// The kind of a name; false when no kind has it.
bool JournalKindOf(const std::string& name, TJournalKind& kind);

/// One entry of the journal.
struct TJournalEntry {
  std::string when;  ///< local date and time, "2027-01-02 04:50:41"
  TJournalKind kind = TJournalKind::Steigerung;
  std::string what;  ///< the value or item concerned ("Klettern", "MU", "Eisern")
  bool hasValues = false;
  int from = 0, to = 0;  ///< a raise's old and new value; Beginn/Erschaffung: AP total and account
  int ap = 0;            ///< AP spent (negative: given back)
  int awarded = 0;       ///< AP awarded
  std::string mode;      ///< "spezielle Erfahrung", "Selbststudium" or empty
  std::string note;      ///< further text (the creation's race, culture ...)
  uint64_t id = 0;       ///< in memory only: who recorded it takes it back by this
};

/// One line of text for an entry as the window and `journal` show it (without date and kind).
std::string JournalEntryText(const TJournalEntry& entry);

/// The journal of one hero, in the order the entries were made.
class TJournal {
 public:
  const std::vector<TJournalEntry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  /// Appends an entry stamped with the clock (unless it carries a time); returns its id.
  uint64_t Add(TJournalEntry entry);
  /// Undo: takes the entry out and keeps it for Restore. False when no entry has the id.
  bool Take(uint64_t id);
  /// Redo: puts an entry taken out back in its place (by the order of the ids, also after newer
  /// entries were added).
  bool Restore(uint64_t id);
  void Clear();
  /// The file's bytes.
  std::string Text() const;

 private:
  std::vector<TJournalEntry> entries_;
  std::vector<TJournalEntry> taken_;
  uint64_t next_ = 1;
};

/// What reading a journal file found.
struct TJournalRead {
  TJournal journal;
  bool missing = false;      ///< no file: a new journal starts
  int damagedLines = 0;      ///< lines that could not be read (left out)
  int firstDamagedLine = 0;  ///< 1-based
  std::string failure;       ///< the file exists but could not be read at all
  bool Damaged() const { return damagedLines > 0 || !failure.empty(); }
};

/// The journal file of a hero file: ".he4" replaced by ".protokoll" (appended to other names).
std::string JournalPath(const std::string& heroPath);
/// Parses a journal's bytes; every readable line is kept.
TJournalRead ParseJournal(const std::string& bytes);
/// Reads the journal of a hero file; never fails: a missing, unreadable or damaged file is said so.
TJournalRead ReadJournal(const std::string& journalPath);
/// Writes a journal safely (temporary file and rename).
TStatus SaveJournal(const TJournal& journal, const std::string& journalPath);
/// Copies a damaged journal aside (".defekt", ".defekt2" ...) so that the next save does not
/// destroy it; returns the copy's path.
TResult<std::string> SetJournalAside(const std::string& journalPath);
/// The German notice about a damaged journal, naming the file, the line and where the copy went.
std::string JournalDamageNotice(const std::string& journalPath, const TJournalRead& read, const std::string& aside);

/// The sums of a list of entries.
struct TJournalSums {
  long long spent = 0;
  long long awarded = 0;
};
TJournalSums SumJournal(const std::vector<TJournalEntry>& entries);

/// The entry that begins the journal of a hero without one: the AP totals it has now.
TJournalEntry JournalStart(const theld& hero);
/// The entry of a hero that just left the wizard.
TJournalEntry JournalCreation(const theld& hero);

/// Tests set the clock that stamps new entries (none: the local time).
void SetJournalClockForTests(std::function<std::string()> clock);

}  // namespace ormel
