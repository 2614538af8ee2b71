/*
 * Pins down the edge cases of the text helpers: splitting, cutting, replacing, number parsing,
 * rounding and the conversion between Windows-1252 and UTF-8. The tests share no data, so each
 * stands alone and reads as a table of inputs and results.
 */
#include <gtest/gtest.h>

#include "catalog/encoding.h"
#include "catalog/textutil.h"

using namespace ormel;

// A separator ends a field, so a trailing one opens no empty field after it: "a\b\" gives two
// fields and a lone "\" gives one empty field, while empty text gives none.
TEST(Split, FieldsFollowTheSeparatorRules) {
  struct Case {
    std::string text;
    TStrings fields;
  } cases[] = {
      {"a\\b\\c", {"a", "b", "c"}},
      {"a\\\\c", {"a", "", "c"}},
      {"a\\b\\", {"a", "b"}},
      {"\\a", {"", "a"}},
      {"", {}},
      {"abc", {"abc"}},
      {"\\", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text, '\\'), c.fields) << c.text;
}

TEST(SplitHelpers, SplitFirstAndSplitDetail) {
  EXPECT_EQ(SplitFirst("a:b:c", ':'), std::make_pair(std::string("a"), std::string("b:c")));
  // Without a separator the whole text lands in the second part, not the first.
  EXPECT_EQ(SplitFirst("abc", ':'), std::make_pair(std::string(), std::string("abc")));
  EXPECT_EQ(SplitDetail("V_BTG[T_RAUF]"), std::make_pair(std::string("V_BTG"), std::string("T_RAUF")));
  EXPECT_EQ(SplitDetail("[L_MUT]"), std::make_pair(std::string("[L_MUT]"), std::string()));
  // The last character is dropped without a check that it is "]", and as a whole character: both
  // bytes of "Ä" go, which leaves an empty detail.
  EXPECT_EQ(SplitDetail("V_X[ab"), std::make_pair(std::string("V_X"), std::string("a")));
  EXPECT_EQ(SplitDetail("V_X[Ä"), std::make_pair(std::string("V_X"), std::string()));
}

TEST(TextHelpers, CutBetweenReplaceCount) {
  std::string t = "vor#innen#nach";
  EXPECT_EQ(CutBetween(t, "#"), "innen");
  EXPECT_EQ(t, "vornach");
  t = "ohne";
  EXPECT_EQ(CutBetween(t, "#"), "");
  EXPECT_EQ(t, "ohne");
  // With no closing mark the cut runs to the end of the text.
  t = "a#offen";
  EXPECT_EQ(CutBetween(t, "#"), "offen");
  EXPECT_EQ(t, "a");

  t = "x-x-x";
  ReplaceText(t, "x", "y", false);
  EXPECT_EQ(t, "y-x-x");
  ReplaceText(t, "x", "y", true);
  EXPECT_EQ(t, "y-y-y");
  t = "ab";
  ReplaceText(t, "a", "aa", true);  // must terminate
  EXPECT_EQ(t, "aab");
  EXPECT_EQ(CountAndRemove("!T!x!T!", "!T!"), 2);
  EXPECT_EQ(CountAndRemove("aaa", ""), 0);

  TStrings arr = {"a", "b", "c"};
  DeleteText(arr, 1);
  EXPECT_EQ(arr, (TStrings{"a", "c"}));
  DeleteText(arr, 5);
  DeleteText(arr, -1);
  EXPECT_EQ(arr.size(), 2u);
}

TEST(Numbers, SafeIntAndRounding) {
  EXPECT_EQ(SafeInt("12"), 12);
  EXPECT_EQ(SafeInt("-7"), -7);
  EXPECT_EQ(SafeInt("+3"), 3);
  EXPECT_EQ(SafeInt("12a"), 0);
  EXPECT_EQ(SafeInt(""), 0);
  EXPECT_EQ(SafeInt("-"), 0);
  EXPECT_EQ(SafeInt(" 1"), 0);
  EXPECT_EQ(SafeInt("99999999999"), 0);
  EXPECT_EQ(RoundHalfUp(100.1), 100);
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(2.49), 2);
  EXPECT_EQ(RoundUp(2.25), 3);
  EXPECT_EQ(RoundUp(2.0), 2);
  // Not a ceiling for negative numbers: -1.5 gives 0, where ceil would give -1.
  EXPECT_EQ(RoundUp(-1.5), 0);
  EXPECT_EQ(LastChar("abc"), "c");
  EXPECT_EQ(LastChar("aß"), "ß");
  EXPECT_EQ(LastChar(""), "");
}

TEST(Encoding, Cp1252RoundTripKeepsEveryByte) {
  std::string all;
  // Zero is left out; bytes that Windows-1252 leaves undefined, such as 0x81, are included and
  // must come back unchanged.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  EXPECT_EQ(Cp1252ToUtf8("\xC4\xD6\xDC\xDF\x80"), "ÄÖÜß€");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(Utf8ToCp1252("日"), "?");
  EXPECT_EQ(CharCount("Ärger"), 5u);
  EXPECT_EQ(CharSubstr("Ärger", 0, 4), "Ärge");
  EXPECT_EQ(CharSubstr("Ärger", 2, 3), "ger");
}

TEST(TextHelpers, LowerCaseFoldsAsciiAndLatinCapitalsOnly) {
  EXPECT_EQ(LowerCase("Schema NAME"), "schema name");
  EXPECT_EQ(LowerCase("ÄÖÜ ÀÞ äöü"), "äöü àþ äöü");
  EXPECT_EQ(LowerCase("ß × Œ"), "ß × Œ");  // no capital form, the multiplication sign, beyond Latin-1
  EXPECT_EQ(LowerCase("Ü\xC3"), "ü\xC3");  // a lead byte at the end stays
}
