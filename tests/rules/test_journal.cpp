// The adventure journal file: entries written and read back, damaged lines left out and counted,
// the journal file's name beside the hero file, and taking entries back and restoring them.
#include <gtest/gtest.h>

#include "base/safefile.h"
#include "rules/journal.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Checks the journal by writing entries to text, parsing them back and comparing, first in memory
// and then through real files. Raise builds the sample entry that the tests share, with a fixed
// time so that the text is the same on every run. TJournal::Text supplies the bytes, which some
// cases damage on purpose before ParseJournal or ReadJournal sees them. The last test needs no
// text: it takes entries out and restores them by the ids that Add returned.
TJournalEntry Raise(const std::string& what, int from, int to, int ap, const std::string& mode = {}) {
  TJournalEntry e;
  e.kind = TJournalKind::Steigerung;
  e.what = what;
  e.hasValues = true;
  e.from = from;
  e.to = to;
  e.ap = ap;
  e.mode = mode;
  e.when = "2027-01-02 10:11:12";
  return e;
}

TEST(Journal, EntriesComeBackAsWrittenWithTabsBreaksAndUmlauts) {
  TJournal j;
  j.Add(Raise("Körperbeherrschung", 4, 5, 12, "spezielle Erfahrung"));
  // Tab and line break are the format's own separators and the backslash starts an escape, so this
  // name survives only if all of them are escaped. The negative numbers check that the sign is
  // kept.
  TJournalEntry odd = Raise("Tab\there\\and\nbreak\r", -3, 0, -7);
  odd.kind = TJournalKind::FreieEingabe;
  odd.note = "Notiz mit ÄÖÜß";
  j.Add(odd);
  TJournalEntry award;
  award.kind = TJournalKind::Erhalten;
  award.awarded = 250;
  award.when = "2027-01-03 00:00:00";
  j.Add(award);
  const std::string text = j.Text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "Ormel-Abenteuerprotokoll 1");
  // The break inside the second entry's name must not count here; written raw, it would make five.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);  // header and one line per entry

  const TJournalRead back = ParseJournal(text);
  EXPECT_FALSE(back.Damaged());
  // Stops the test on a wrong count, because the loop below indexes three entries on both sides.
  ASSERT_EQ(back.journal.Entries().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const TJournalEntry& a = j.Entries()[i];
    const TJournalEntry& b = back.journal.Entries()[i];
    EXPECT_EQ(a.when, b.when);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.what, b.what);
    EXPECT_EQ(a.hasValues, b.hasValues);
    EXPECT_EQ(a.from, b.from);
    EXPECT_EQ(a.to, b.to);
    EXPECT_EQ(a.ap, b.ap);
    EXPECT_EQ(a.awarded, b.awarded);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.note, b.note);
  }
  EXPECT_EQ(back.journal.Text(), text);
  EXPECT_EQ(JournalEntryText(j.Entries()[0]), "Körperbeherrschung 4 → 5 (spezielle Erfahrung): 12 AP");
  EXPECT_EQ(JournalEntryText(j.Entries()[2]), "250 AP erhalten");
  const TJournalSums sums = SumJournal(back.journal.Entries());
  // A negative cost lowers the sum, so 12 and -7 give 5; the 250 awarded points are summed
  // separately.
  EXPECT_EQ(sums.spent, 12 - 7);
  EXPECT_EQ(sums.awarded, 250);
}

TEST(Journal, DamagedLinesAreLeftOutAndCountedTheRestIsKept) {
  TJournal j;
  j.Add(Raise("MU", 12, 13, 100));
  j.Add(Raise("KL", 11, 12, 90));
  const std::string good = j.Text();
  // Keeps its line break, so that lines can be put between the header and the entries.
  const std::string firstLine = good.substr(0, good.find('\n') + 1);
  const std::string entries = good.substr(firstLine.size());
  struct Case {
    const char* name;
    std::string bytes;
    int kept;
    int damaged;
    int firstDamaged;
  };
  const Case cases[] = {
      {"intact", good, 2, 0, 0},
      {"CR LF lines", "Ormel-Abenteuerprotokoll 1\r\n" + entries.substr(0, entries.find('\n')) + "\r\n", 1, 0, 0},
      {"cut in the last line", good.substr(0, good.size() - 6), 1, 1, 3},
      {"a line of rubbish in between", firstLine + "Müll\n" + entries, 2, 1, 2},
      {"unknown kind", firstLine + "2027-01-02 10:11:12\tZauberei\t0\t0\t\t\t\t\t\t-\n" + entries, 2, 1, 2},
      {"bad date", firstLine + "2027-1-02 10:11:12\tKauf\t5\t0\t\t\t\tX\t\t-\n", 0, 1, 2},
      {"bad number", firstLine + "2027-01-02 10:11:12\tKauf\t5x\t0\t\t\t\tX\t\t-\n", 0, 1, 2},
      {"bad escape", firstLine + "2027-01-02 10:11:12\tKauf\t5\t0\t\t\t\tX\\q\t\t-\n", 0, 1, 2},
      {"not UTF-8", firstLine + "2027-01-02 10:11:12\tKauf\t5\t0\t\t\t\tK\xF6rper\t\t-\n", 0, 1, 2},
      {"header missing", entries, 1, 1, 1},
      {"binary rubbish", std::string("\0\x01\x02\xff\n\n", 6), 0, 1, 1},
      {"empty file", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TJournalRead r = ParseJournal(c.bytes);
    EXPECT_EQ(static_cast<int>(r.journal.Entries().size()), c.kept) << c.name;
    EXPECT_EQ(r.damagedLines, c.damaged) << c.name;
    EXPECT_EQ(r.firstDamagedLine, c.firstDamaged) << c.name;
  }
}

TEST(Journal, FilesBesideTheHeroMissingDamagedAndSetAside) {
  // The hero ending is replaced whatever its case; any other ending stays and the new one is
  // appended. A dot in a folder name is not taken for an ending.
  EXPECT_EQ(JournalPath("/a/b/Alrik.he4"), "/a/b/Alrik.protokoll");
  EXPECT_EQ(JournalPath("/a/b/Alrik.HE4"), "/a/b/Alrik.protokoll");
  EXPECT_EQ(JournalPath("/a/b.c/Alrik"), "/a/b.c/Alrik.protokoll");
  EXPECT_EQ(JournalPath("Alrik.txt"), "Alrik.txt.protokoll");

  test::TTempDir dir;
  const std::string file = dir.File("Alrik.protokoll");
  TJournalRead missing = ReadJournal(file);
  EXPECT_TRUE(missing.missing);
  // A missing file is reported by its own flag and does not count as damage.
  EXPECT_FALSE(missing.Damaged());

  TJournal j;
  j.Add(Raise("MU", 12, 13, 100));
  ASSERT_TRUE(SaveJournal(j, file));
  EXPECT_EQ(ReadJournal(file).journal.Text(), j.Text());

  dir.WriteBytes("Alrik.protokoll", j.Text() + "kaputt\n");
  const TJournalRead damaged = ReadJournal(file);
  EXPECT_TRUE(damaged.Damaged());
  EXPECT_EQ(damaged.journal.Entries().size(), 1u);
  TResult<std::string> aside = SetJournalAside(file);
  ASSERT_TRUE(aside) << aside.Reason();
  EXPECT_EQ(aside.Value(), file + ".defekt");
  // Nothing is written to the journal between the two calls.
  TResult<std::string> second = SetJournalAside(file);  // an older copy is not overwritten
  ASSERT_TRUE(second);
  EXPECT_EQ(second.Value(), file + ".defekt2");
  std::string bytes;
  ASSERT_TRUE(ReadRegularFile(aside.Value(), TFileKind::Other, bytes));
  EXPECT_EQ(bytes, j.Text() + "kaputt\n");
  const std::string notice = JournalDamageNotice(file, damaged, aside.Value());
  EXPECT_NE(notice.find("ist beschädigt (1 Zeile nicht lesbar, zuerst Zeile 3)"), std::string::npos) << notice;
  EXPECT_NE(notice.find(aside.Value()), std::string::npos);

  // A folder where the journal should be: not readable, said so, nothing to set aside.
  const TJournalRead folder = ReadJournal(dir.path());
  EXPECT_TRUE(folder.Damaged());
  EXPECT_FALSE(folder.failure.empty());
}

TEST(Journal, TakenEntriesComeBackInTheirPlace) {
  TJournal j;
  const uint64_t a = j.Add(Raise("A", 1, 2, 1));
  const uint64_t b = j.Add(Raise("B", 1, 2, 2));
  const uint64_t c = j.Add(Raise("C", 1, 2, 3));
  EXPECT_TRUE(j.Take(c));
  EXPECT_TRUE(j.Take(b));
  // An entry already taken cannot be taken again.
  EXPECT_FALSE(j.Take(b));
  ASSERT_EQ(j.Entries().size(), 1u);
  EXPECT_TRUE(j.Restore(b));
  EXPECT_TRUE(j.Restore(c));
  ASSERT_EQ(j.Entries().size(), 3u);
  EXPECT_EQ(j.Entries()[1].what, "B");
  EXPECT_EQ(j.Entries()[2].what, "C");
  // Taken back, another entry recorded meanwhile (the editor beside the talents window), then
  // restored: it goes back before the newer entry.
  EXPECT_TRUE(j.Take(a));
  j.Add(Raise("D", 1, 2, 4));
  // The taken entry's 1 point is left out of the sum, giving 9.
  EXPECT_EQ(SumJournal(j.Entries()).spent, 2 + 3 + 4);
  EXPECT_TRUE(j.Restore(a));
  ASSERT_EQ(j.Entries().size(), 4u);
  EXPECT_EQ(j.Entries()[0].what, "A");
  EXPECT_EQ(j.Entries()[3].what, "D");
  // Restoring works only for an entry that is currently taken.
  EXPECT_FALSE(j.Restore(a));
}

}  // namespace
}  // namespace ormel
