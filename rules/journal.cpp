/*
 * Keeps a hero's journal entries in memory and turns them into tab-separated text and back.
 * TJournal holds the live entries and those taken back; its growing ids tie undo and redo to a
 * place in the list. On saving, Text writes a header and one escaped line per entry; on loading,
 * ParseJournal checks lines one by one, leaves out what it cannot read and passes the rest through
 * Add, so ids are given anew in file order. Writer and reader must agree on column order, kind
 * names and escapes. Damage is reported in TJournalRead instead of ending the load.
 */
#include "rules/journal.h"

#include <algorithm>
#include <ctime>

#include "base/encoding.h"
#include "base/safefile.h"
#include "base/textutil.h"
#include "rules/held.h"

namespace ormel {
namespace {

constexpr const char* kHeader = "Ormel-Abenteuerprotokoll 1";
// Indexed by the enum's number, so the order must match TJournalKind. The names are also what the
// file stores: with a changed name, lines already written would count as damaged.
constexpr const char* kKindNames[kJournalKindCount] = {
    "Beginn",     "Erschaffung", "AP erhalten",  "Steigerung",       "Kauf",
    "Entfernung", "ASP-Verlust", "ASP-Rückkauf", "Große Meditation", "Freie Eingabe"};
constexpr int kFields = 10;

// Returns a reference to the one stored clock, so that the setter at the end can assign through
// it.
std::function<std::string()>& Clock() {
  static std::function<std::string()> clock;
  return clock;
}

// A clock that is set must deliver the same 19-character form, or ValidStamp rejects the entry
// when the file is read again.
std::string Now() {
  if (Clock()) return Clock()();
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Tabs and line breaks inside a field would split the line: they are written as \t, \n, \r.
std::string Escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      // The backslash itself is doubled, so that a typed backslash followed by "t" comes back as
      // these two characters and not as a tab.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Strict inverse of Escaped: a backslash at the end or before an unknown letter fails, and `out`
// then holds only the part before it.
bool Unescaped(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// Checks the shape only, not the calendar: a month 13 passes.
bool ValidStamp(const std::string& s) {
  // "YYYY-MM-DD HH:MM:SS"
  if (s.size() != 19) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (i == 4 || i == 7) {
      if (c != '-') return false;
    } else if (i == 10) {
      if (c != ' ') return false;
    } else if (i == 13 || i == 16) {
      if (c != ':') return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// On false `e` may be partly filled, so the caller must drop it.
bool ParseLine(const std::string& line, TJournalEntry& e) {
  if (ValidUtf8(line) != line) return false;
  TStrings f;
  size_t start = 0;
  // Splitting comes before unescaping: a tab inside a text is still written as \t here and cannot
  // shift the columns. Empty fields count, so nine tabs give the ten fields.
  for (;;) {
    const size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (static_cast<int>(f.size()) != kFields) return false;
  if (!ValidStamp(f[0])) return false;
  e.when = f[0];
  if (!JournalKindOf(f[1], e.kind)) return false;
  if (!ParseFileInt(f[2], e.ap) || !ParseFileInt(f[3], e.awarded)) return false;
  // Two empty columns mean an entry without values; as soon as one is filled, both must be
  // readable numbers.
  e.hasValues = !f[4].empty() || !f[5].empty();
  if (e.hasValues && (!ParseFileInt(f[4], e.from) || !ParseFileInt(f[5], e.to))) return false;
  return Unescaped(f[6], e.mode) && Unescaped(f[7], e.what) && Unescaped(f[8], e.note) && (f[9].empty() || f[9] == "-");
}

std::string Line(const TJournalEntry& e) {
  std::string s = e.when;
  s += '\t';
  s += JournalKindName(e.kind);
  s += '\t' + IntToStr(e.ap) + '\t' + IntToStr(e.awarded) + '\t';
  // Without values both columns stay empty but keep their tabs. A purchase of "Eisern" with 0 AP
  // awarded and no mode has three tabs between the 0 and the name.
  if (e.hasValues)
    s += IntToStr(e.from) + '\t' + IntToStr(e.to);
  else
    s += '\t';
  s += '\t' + Escaped(e.mode) + '\t' + Escaped(e.what) + '\t' + Escaped(e.note) + "\t-";
  return s;
}

}  // namespace

const char* JournalKindName(TJournalKind kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < kJournalKindCount ? kKindNames[i] : "";
}

bool JournalKindOf(const std::string& name, TJournalKind& kind) {
  for (int i = 0; i < kJournalKindCount; ++i)
    if (name == kKindNames[i]) {
      kind = static_cast<TJournalKind>(i);
      return true;
    }
  return false;
}

// For example "MU" from 12 to 13 at 50 AP gives "MU 12 → 13: 50 AP"; with -50 the end reads "50 AP
// zurück". Free input shows no AP, whatever `ap` holds.
std::string JournalEntryText(const TJournalEntry& e) {
  std::string s;
  switch (e.kind) {
    case TJournalKind::Beginn:
      s = "Protokoll begonnen (AP gesamt " + IntToStr(e.from) + ", AP-Konto " + IntToStr(e.to) + ")";
      break;
    case TJournalKind::Erschaffung:
      s = e.what + ": " + e.note;
      break;
    case TJournalKind::Erhalten:
      s = IntToStr(e.awarded) + " AP erhalten";
      break;
    default:
      s = e.what;
      if (e.hasValues) s += " " + IntToStr(e.from) + " → " + IntToStr(e.to);
      if (!e.note.empty()) s += (s.empty() ? "" : ", ") + e.note;
      break;
  }
  if (!e.mode.empty()) s += " (" + e.mode + ")";
  if (e.kind == TJournalKind::FreieEingabe)
    s += " (freie Eingabe, ohne Kosten)";
  else if (e.ap > 0)
    s += ": " + IntToStr(e.ap) + " AP";
  else if (e.ap < 0)
    s += ": " + IntToStr(-e.ap) + " AP zurück";
  return s;
}

// An id brought along is overwritten. Appending with rising ids keeps the list sorted by id, which
// Restore relies on.
uint64_t TJournal::Add(TJournalEntry entry) {
  if (entry.when.empty()) entry.when = Now();
  entry.id = next_++;
  entries_.push_back(std::move(entry));
  // What was taken back stays restorable: the talents window may redo its raise after the editor
  // recorded something else in between.
  return entries_.back().id;
}

bool TJournal::Take(uint64_t id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const TJournalEntry& e) { return e.id == id; });
  if (it == entries_.end()) return false;
  taken_.push_back(std::move(*it));
  entries_.erase(it);
  return true;
}

// With ids 1, 2, 3: after taking 2 and adding 4, restoring 2 puts it before 3.
bool TJournal::Restore(uint64_t id) {
  auto it = std::find_if(taken_.begin(), taken_.end(), [id](const TJournalEntry& e) { return e.id == id; });
  if (it == taken_.end()) return false;
  // Ids grow with the entries' order: the entry goes back before the first later one.
  auto at = std::find_if(entries_.begin(), entries_.end(), [id](const TJournalEntry& e) { return e.id > id; });
  entries_.insert(at, std::move(*it));
  taken_.erase(it);
  return true;
}

// The id counter runs on, so an id handed out earlier cannot hit an entry added later.
void TJournal::Clear() {
  entries_.clear();
  taken_.clear();
}

std::string TJournal::Text() const {
  std::string s = std::string(kHeader) + "\n";
  for (const TJournalEntry& e : entries_) s += Line(e) + "\n";
  return s;
}

std::string JournalPath(const std::string& heroPath) {
  const size_t slash = heroPath.find_last_of('/');
  // A dot before the last slash belongs to a directory and is no extension. "x.HE4" becomes
  // "x.protokoll", "x.txt" becomes "x.txt.protokoll".
  const size_t dot = heroPath.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
      LowerCase(heroPath.substr(dot)) == ".he4")
    return heroPath.substr(0, dot) + ".protokoll";
  return heroPath + ".protokoll";
}

TJournalRead ParseJournal(const std::string& bytes) {
  TJournalRead read;
  int number = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // A last line without a line break is still read; `start` then lies past the end and stops the
    // loop.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line == kHeader) continue;
    if (line.empty()) continue;
    TJournalEntry e;
    // A first line with content other than the header counts as damaged, even if it would parse as
    // an entry.
    if (number == 1 || !ParseLine(line, e)) {
      if (read.damagedLines++ == 0) read.firstDamagedLine = number;
      continue;
    }
    read.journal.Add(std::move(e));
  }
  return read;
}

// An existing but empty file is neither missing nor damaged: it gives an empty journal.
TJournalRead ReadJournal(const std::string& journalPath) {
  if (!PathExists(journalPath)) {
    TJournalRead read;
    read.missing = true;
    return read;
  }
  std::string bytes;
  if (TStatus s = ReadRegularFile(journalPath, TFileKind::Other, bytes); !s) {
    TJournalRead read;
    read.failure = ReadFailureReason(s);
    return read;
  }
  return ParseJournal(bytes);
}

TStatus SaveJournal(const TJournal& journal, const std::string& journalPath) {
  return SaveFileSafely(journalPath, journal.Text())
      .Prefixed("Das Abenteuerprotokoll \"" + journalPath + "\" konnte nicht gespeichert werden. ");
}

TResult<std::string> SetJournalAside(const std::string& journalPath) {
  std::string bytes;
  ORMEL_RETURN_IF_FAILED(ReadRegularFile(journalPath, TFileKind::Other, bytes));
  std::string aside = journalPath + ".defekt";
  // Takes the first free name, so earlier copies are kept. The original stays in place.
  for (int n = 2; PathExists(aside); ++n) aside = journalPath + ".defekt" + IntToStr(n);
  ORMEL_RETURN_IF_FAILED(SaveFileSafely(aside, bytes));
  return aside;
}

std::string JournalDamageNotice(const std::string& journalPath, const TJournalRead& read, const std::string& aside) {
  std::string s = "Das Abenteuerprotokoll \"" + journalPath + "\" ist beschädigt";
  if (!read.failure.empty())
    s += " und konnte nicht gelesen werden: " + read.failure;
  else
    s += " (" + IntToStr(read.damagedLines) + (read.damagedLines == 1 ? " Zeile" : " Zeilen") +
         " nicht lesbar, zuerst Zeile " + IntToStr(read.firstDamagedLine) +
         "). Die lesbaren Einträge bleiben erhalten.";
  if (!aside.empty()) s += " Die beschädigte Datei wurde als \"" + aside + "\" beiseitegelegt.";
  s += " Der Held wurde vollständig geladen.";
  return s;
}

TJournalSums SumJournal(const std::vector<TJournalEntry>& entries) {
  TJournalSums sums;
  for (const TJournalEntry& e : entries) {
    // AP given back are negative and lower the sum: 50 and -50 give 0.
    sums.spent += e.ap;
    sums.awarded += e.awarded;
  }
  return sums;
}

// `when` stays empty here, so Add stamps the entry.
TJournalEntry JournalStart(const theld& hero) {
  TJournalEntry e;
  e.kind = TJournalKind::Beginn;
  e.hasValues = true;
  e.from = hero.apGesamt;
  e.to = hero.apKonto;
  return e;
}

TJournalEntry JournalCreation(const theld& hero) {
  TJournalEntry e;
  e.kind = TJournalKind::Erschaffung;
  e.what = hero.name;
  e.note = "Rasse " + hero.rasseName + ", Kultur " + hero.kulturName + ", Profession " + hero.professionName + ", GP " +
           IntToStr(hero.verfuegbareGP);
  // The totals go into the file, though JournalEntryText leaves them out for this kind.
  e.hasValues = true;
  e.from = hero.apGesamt;
  e.to = hero.apKonto;
  return e;
}

// An empty function brings the local time back.
void SetJournalClockForTests(std::function<std::string()> clock) { Clock() = std::move(clock); }

}  // namespace ormel
