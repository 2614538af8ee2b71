/*
 * Builds journal entries, records them for a finished hero, and takes them out or puts them back
 * by id. The overload for the editor only looks up the journal and passes on to the other one,
 * which adapts the entry to free input. Undo and redo need the id that recording returned.
 */
#include "editor/journallink.h"

#include "editor/editorlink.h"
#include "rules/held.h"

namespace ormel {

uint64_t RecordInJournal(TJournal* journal, const theld& hero, TJournalEntry entry, bool freeInput) {
  // Nothing is recorded during creation, so callers can record without checking the phase
  // themselves.
  if (!journal || hero.generierung) return 0;
  if (freeInput) {
    // What free input mode does costs nothing and is told as such; the kind it would have had
    // stays in the text.
    if (entry.kind != TJournalKind::FreieEingabe && entry.kind != TJournalKind::Steigerung) {
      const std::string kind = JournalKindName(entry.kind);
      entry.note = entry.note.empty() ? kind : kind + ", " + entry.note;
    }
    entry.kind = TJournalKind::FreieEingabe;
    // With both amounts cleared, a purchase priced at 50 shows an empty AP column in the journal
    // panel.
    entry.ap = 0;
    entry.awarded = 0;
  }
  return journal->Add(std::move(entry));
}

uint64_t RecordInJournal(IEditorLink* editor, const theld& hero, TJournalEntry entry, bool freeInput) {
  return RecordInJournal(editor ? editor->Journal() : nullptr, hero, std::move(entry), freeInput);
}

TJournalEntry JournalEntry(TJournalKind kind, const std::string& what, int ap) {
  TJournalEntry e;
  e.kind = kind;
  e.what = what;
  e.ap = ap;
  return e;
}

TJournalEntry JournalRaise(const std::string& what, int from, int to, int ap, const std::string& mode) {
  TJournalEntry e = JournalEntry(TJournalKind::Steigerung, what, ap);
  e.hasValues = true;
  e.from = from;
  e.to = to;
  e.mode = mode;
  return e;
}

void TakeFromJournal(IEditorLink* editor, uint64_t id) {
  if (id && editor && editor->Journal()) editor->Journal()->Take(id);
}

void RestoreToJournal(IEditorLink* editor, uint64_t id) {
  if (id && editor && editor->Journal()) editor->Journal()->Restore(id);
}

}  // namespace ormel
