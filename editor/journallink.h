#pragma once
// How the editor's windows write into the hero's adventure journal: an entry for a change of the
// finished hero, marked as free input (and without cost) when free input mode is on.
#include <cstdint>
#include <string>

#include "rules/journal.h"

namespace ormel {

class IEditorLink;
class theld;

/// Records `entry` in the editor's journal and returns its id; 0 when nothing was recorded (no
/// editor, no journal, or a hero still in creation). In free input mode the entry becomes a
/// "Freie Eingabe" without cost.
uint64_t RecordInJournal(IEditorLink* editor, const theld& hero, TJournalEntry entry, bool freeInput);
uint64_t RecordInJournal(TJournal* journal, const theld& hero, TJournalEntry entry, bool freeInput);

/// An entry of `kind` about `what`, with a cost.
TJournalEntry JournalEntry(TJournalKind kind, const std::string& what, int ap);
/// A raise from `from` to `to`, in a raise mode ("spezielle Erfahrung", "Selbststudium" or empty).
TJournalEntry JournalRaise(const std::string& what, int from, int to, int ap, const std::string& mode = {});

/// Undo and redo of a change that recorded entry `id` (0: none).
void TakeFromJournal(IEditorLink* editor, uint64_t id);
void RestoreToJournal(IEditorLink* editor, uint64_t id);

}  // namespace ormel
