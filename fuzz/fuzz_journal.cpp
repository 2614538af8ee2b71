// The adventure journal reader on arbitrary bytes: it never fails, and what it kept is written
// and read back unchanged, without a damaged line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/journal.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const TJournalRead read = ParseJournal(bytes);
  if (read.damagedLines < 0 || (read.damagedLines > 0) != (read.firstDamagedLine > 0)) __builtin_trap();
  const std::string text = read.journal.Text();
  const TJournalRead again = ParseJournal(text);
  if (again.Damaged() || again.journal.Text() != text) __builtin_trap();
  for (const TJournalEntry& e : again.journal.Entries()) JournalEntryText(e);
  SumJournal(again.journal.Entries());
  return 0;
}
