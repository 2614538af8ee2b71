// The sheet generator's text machinery: escaping, first-free-row filling, clean-up, "$$$" lines,
// progress, file names.
#include <gtest/gtest.h>

#include <random>

#include "printing/sheetfiller.h"

namespace ormel {
namespace {

using Lines = std::vector<std::string>;

TEST(EscapeRtf, EveryRowOfTheTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"\\", "\\\\"}, {"'", "\\lquote "}, {"ä", "\\'e4"},
      {"Ä", "\\'c4"}, {"ö", "\\'f6"},     {"Ö", "\\'d6"},
      {"ü", "\\'fc"}, {"Ü", "\\'dc"},     {"ß", "\\'df"},
      {"{", "\\{"},   {"}", "\\}"},       {"§", "\\'a7"},
      {"²", "\\'b2"}, {"³", "\\'b3"},     {"\"", "\\rdblquote "},
      {"°", "\\'b0"}, {"!", "\\'21"},     {"abc XYZ 123", "abc XYZ 123"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(EscapeRtf(in), out) << in;
}

TEST(EscapeRtf, ProducedBackslashesStaySingleAndOtherCharactersPass) {
  // The backslashes the later rows write are not escaped again.
  EXPECT_EQ(EscapeRtf("Müller {Sohn}"), "M\\'fcller \\{Sohn\\}");
  EXPECT_EQ(EscapeRtf("a\\b'c\"d"), "a\\\\b\\lquote c\\rdblquote d");
  // "é" and "€" are single bytes of the code page: unchanged.
  EXPECT_EQ(EscapeRtf("Café 5€"), "Café 5€");
  // Characters outside the code page become RTF Unicode escapes instead of "?".
  EXPECT_EQ(EscapeRtf("Ω"), "\\u937?");
  EXPECT_EQ(EscapeRtf("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?");
}

TEST(SheetFileName, NamesStayInsideTheFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"Alrik", "Alrik.rtf"},
      {"Müller von Gareth", "Müller von Gareth.rtf"},
      {"../../etc/passwd", "_._.._etc_passwd.rtf"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.rtf"},
      {".", "_.rtf"},
      {"..", "_..rtf"},
      {"", "Held.rtf"},
      {"   ", "Held.rtf"},
      {" Alrik ", "Alrik.rtf"},
      {"Zeile\neins", "Zeile_eins.rtf"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SheetFileName(in), out) << in;
  std::string longName(300, 'x');
  EXPECT_LE(SheetFileName(longName).size(), 255u);
}

TEST(IsPlainFileName, RefusesFolderParts) {
  EXPECT_TRUE(IsPlainFileName("Standard.rtf"));
  EXPECT_TRUE(IsPlainFileName("Bögen 2.rtf"));
  EXPECT_FALSE(IsPlainFileName(""));
  EXPECT_FALSE(IsPlainFileName(".."));
  EXPECT_FALSE(IsPlainFileName("../Standard.rtf"));
  EXPECT_FALSE(IsPlainFileName("..\\geheim.rtf"));
  EXPECT_FALSE(IsPlainFileName("/etc/passwd"));
}

TEST(SheetFiller, StoresOnlyLinesWithExclamationMark) {
  TSheetFiller f({"{\\rtf1", "Name: !name!", "plain", "!x! und !y!"});
  ASSERT_EQ(f.Block().count(), 2);
  EXPECT_EQ(f.Block().lines[0], "Name: !name!");
  EXPECT_EQ(f.Block().lineNumbers[0], 1);
  EXPECT_EQ(f.Block().lineNumbers[1], 3);
}

TEST(SheetFiller, AllReplacesEveryOccurrenceEscapedOnce) {
  TSheetFiller f({"!name! und !name!", "kein", "Held: !name!"});
  EXPECT_TRUE(f.Replace("!name!", "Müller", false));
  EXPECT_EQ(f.Output(), (Lines{"M\\'fcller und M\\'fcller", "kein", "Held: M\\'fcller"}));
}

TEST(SheetFiller, InsertedTextIsNotSearchedAgain) {
  // A value that contains its own token is inserted once per occurrence, not endlessly (and shows
  // its "!" escaped, so that no later pass takes it for a placeholder).
  TSheetFiller f({"!a!-!a!"});
  f.Replace("!a!", "x!a!y", false);
  EXPECT_EQ(f.Output(), (Lines{"x\\'21a\\'21y-x\\'21a\\'21y"}));
  TSheetFiller raw({"!a!-!a!"});
  raw.ReplaceRaw("!a!", "x!a!y", false);
  EXPECT_EQ(raw.Output(), (Lines{"x!a!y-x!a!y"}));
}

TEST(SheetFiller, RowRuleMoreRowsThanItemsAndFewer) {
  const Lines tmpl = {"{\\rtf1", "\\row !tn1! \\cell !tw1! \\cell\\row", "\\row !tn1! \\cell !tw1! \\cell\\row",
                      "\\row !tn1! \\cell !tw1! \\cell\\row", "}"};
  const Lines clean = {"!tn1!", "!tw1!"};
  {
    // Five talents, three rows: the first three in list order, the others are dropped.
    TSheetFiller f(tmpl);
    const char* names[] = {"Klettern", "Schwimmen", "Reiten", "Tanzen", "Zechen"};
    int v = 1;
    for (const char* n : names) {
      f.Replace("!tn1!", n, true);
      f.Replace("!tw1!", std::to_string(v++), true);
    }
    f.CleanUp(clean);
    EXPECT_EQ(f.Output(), (Lines{"{\\rtf1", "\\row Klettern \\cell 1 \\cell\\row",
                                 "\\row Schwimmen \\cell 2 \\cell\\row", "\\row Reiten \\cell 3 \\cell\\row", "}"}));
  }
  {
    // Two talents, three rows: the third row's placeholders are erased by the clean-up list.
    TSheetFiller f(tmpl);
    f.Replace("!tn1!", "Klettern", true);
    f.Replace("!tw1!", "7", true);
    f.Replace("!tn1!", "Schwimmen", true);
    f.Replace("!tw1!", "4", true);
    f.CleanUp(clean);
    EXPECT_EQ(f.Output(), (Lines{"{\\rtf1", "\\row Klettern \\cell 7 \\cell\\row",
                                 "\\row Schwimmen \\cell 4 \\cell\\row", "\\row  \\cell  \\cell\\row", "}"}));
  }
}

TEST(SheetFiller, RowRuleTakesFirstOccurrenceWithinALine) {
  TSheetFiller f({"!zn! !zn!", "!zn!"});
  f.Replace("!zn!", "A", true);
  f.Replace("!zn!", "B", true);
  f.Replace("!zn!", "C", true);
  EXPECT_FALSE(f.Replace("!zn!", "D", true));
  EXPECT_EQ(f.Output(), (Lines{"A B", "C"}));
}

TEST(SheetFiller, UnlistedLeftoversStayAndEmptyCleanupLinesDoNothing) {
  // The astral placeholders of a hero who is no spellcaster stay unless the list names them.
  TSheetFiller a({"AsP !asb! LeP 30"});
  a.CleanUp({"", "!tn1!"});
  EXPECT_EQ(a.Output(), (Lines{"AsP !asb! LeP 30"}));
  TSheetFiller b({"AsP !asb! LeP 30"});
  b.CleanUp({"!asb!"});
  EXPECT_EQ(b.Output(), (Lines{"AsP  LeP 30"}));
}

TEST(SheetFiller, CleanupIsVerbatimNotEscaped) {
  TSheetFiller f({"x !tn0!\\cell y", "z \\cell !eb0!"});
  f.CleanUp({"!tn0!\\cell", "!eb0!"});
  EXPECT_EQ(f.Output(), (Lines{"x  y", "z \\cell "}));
}

TEST(SheetFiller, LineMarksSplitEditedLines) {
  TSheetFiller f({"{\\rtf1", "Bemerkungen: !bem!\\par", "Kosten: 5$$$ unverändert"});
  f.Replace("!bem!", "erste$$$zweite$$$dritte", false);
  // Only edited lines (those with "!") are split; the third line has no "!" and stays.
  EXPECT_EQ(f.Output(),
            (Lines{"{\\rtf1", "Bemerkungen: erste", "\\par zweite", "\\par dritte\\par", "Kosten: 5$$$ unverändert"}));
}

TEST(SplitAtLineMarks, EdgeCases) {
  Lines out;
  SplitAtLineMarks("$$$", out);
  EXPECT_EQ(out, (Lines{"", "\\par "}));
  out.clear();
  SplitAtLineMarks("a$$$$b!", out);
  EXPECT_EQ(out, (Lines{"a", "\\par $b!"}));
  out.clear();
  SplitAtLineMarks("ohne", out);
  EXPECT_EQ(out, (Lines{"ohne"}));
}

TEST(SheetFiller, ProgressCountsBothPassesAndReportsChangesOnly) {
  std::vector<int> seen;
  int idles = 0;
  TSheetProgress p{[&](int pct) { seen.push_back(pct); }, [&] { ++idles; }};
  Lines tmpl = {"a!", "b", "c!", "d"};
  TSheetFiller f(tmpl, p);
  f.Replace("!", "", false);
  f.CleanUp({"x"});
  f.Output();
  // 8 steps in total: 0, 13, 25, 38, 50 (first pass), 63, 75, 88, 100 (second pass).
  EXPECT_EQ(seen, (std::vector<int>{0, 13, 25, 38, 50, 63, 75, 88, 100}));
  EXPECT_EQ(idles, 2);
}

TEST(SheetFiller, ManyLinesWithoutLimit) {
  Lines tmpl(30000, "x !w! y");
  TSheetFiller f(tmpl);
  EXPECT_EQ(f.Block().count(), 30000);
  for (int i = 0; i < 30000; ++i) f.Replace("!w!", std::to_string(i), true);
  auto out = f.Output();
  EXPECT_EQ(out[0], "x 0 y");
  EXPECT_EQ(out[29999], "x 29999 y");
}

// The plain algorithm: every operation walks every stored line from the start.
class TReferenceFiller {
 public:
  explicit TReferenceFiller(const Lines& lines) : lines_(lines) {}
  void Replace(const std::string& token, const std::string& text, bool once) {
    for (auto& line : lines_) {
      size_t pos = line.find(token);
      while (pos != std::string::npos) {
        line.replace(pos, token.size(), text);
        if (once) return;
        pos = line.find(token, pos + text.size());
      }
    }
  }
  const Lines& lines() const { return lines_; }

 private:
  Lines lines_;
};

TEST(SheetFiller, CursorsGiveTheSameResultAsThePlainAlgorithm) {
  // Values that contain or complete other tokens ("!a" + "b!" ...) make new occurrences
  // appear before a token's last position; the fast search must still find them.
  std::mt19937 rng(4711);
  const std::vector<std::string> tokens = {"!a!", "!b!", "!ab!", "!a", "b!", "!"};
  const std::vector<std::string> values = {"", "x", "!a!", "!b", "a!", "!ab!", "b!!a!", "!"};
  for (int round = 0; round < 2000; ++round) {
    Lines tmpl;
    int n = 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < n; ++i) {
      std::string line;
      int parts = static_cast<int>(rng() % 5);
      for (int k = 0; k < parts; ++k) line += (rng() % 2 ? tokens[rng() % tokens.size()] : "-");
      tmpl.push_back(line + "!");
    }
    TSheetFiller fast(tmpl);
    TReferenceFiller slow(tmpl);
    int ops = 1 + static_cast<int>(rng() % 60);
    for (int k = 0; k < ops; ++k) {
      const std::string& t = tokens[rng() % tokens.size()];
      const std::string& v = values[rng() % values.size()];
      bool once = rng() % 3 != 0;
      fast.ReplaceRaw(t, v, once);
      slow.Replace(t, v, once);
    }
    ASSERT_EQ(fast.Block().lines, slow.lines()) << "round " << round;
  }
}

TEST(SheetFiller, PlaceholdersMadeByEditsAreFoundOnLongTemplates) {
  // Placeholders repeated on many lines, used once or everywhere, with values that hold or
  // complete placeholders ("p1" + "!" ...) and erasures that join the ends of two of them.
  std::mt19937 rng(815);
  const std::vector<std::string> tokens = {"!p0!", "!p1!", "!p2!", "!p0!p1!", "!p", "1!", "!"};
  const std::vector<std::string> values = {"", "x", "!p1!", "!p", "1!", "p2!", "!p0", "y!p2!z"};
  for (int round = 0; round < 200; ++round) {
    Lines tmpl;
    const int n = 50 + static_cast<int>(rng() % 200);
    for (int i = 0; i < n; ++i) {
      std::string line = "\\row ";
      const int parts = 1 + static_cast<int>(rng() % 4);
      for (int k = 0; k < parts; ++k) line += tokens[rng() % 3] + (rng() % 2 ? "" : "p");
      tmpl.push_back(line);
    }
    TSheetFiller fast(tmpl);
    TReferenceFiller slow(tmpl);
    const int ops = 1 + static_cast<int>(rng() % 80);
    for (int k = 0; k < ops; ++k) {
      const std::string& t = tokens[rng() % tokens.size()];
      const std::string& v = values[rng() % values.size()];
      const bool once = rng() % 2 != 0;
      fast.ReplaceRaw(t, v, once);
      slow.Replace(t, v, once);
    }
    ASSERT_EQ(fast.Block().lines, slow.lines()) << "round " << round;
  }
}

TEST(SheetMessages, Texts) {
  EXPECT_EQ(SheetCreatedQuestion("Alrik.rtf"), "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_STREQ(kMsgTemplateMissing, "Ich kann die Vorlage nicht finden!");
}

}  // namespace
}  // namespace ormel
