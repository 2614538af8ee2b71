#include <gtest/gtest.h>

#include "base/encoding.h"
#include "base/textutil.h"

using namespace ormel;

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
  EXPECT_EQ(SplitFirst("abc", ':'), std::make_pair(std::string(), std::string("abc")));
  EXPECT_EQ(SplitDetail("V_BTG[T_RAUF]"), std::make_pair(std::string("V_BTG"), std::string("T_RAUF")));
  EXPECT_EQ(SplitDetail("[L_MUT]"), std::make_pair(std::string("[L_MUT]"), std::string()));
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
  EXPECT_EQ(RoundUp(-1.5), 0);
  EXPECT_EQ(LastChar("abc"), "c");
  EXPECT_EQ(LastChar("aß"), "ß");
  EXPECT_EQ(LastChar(""), "");
  // Rounding results beyond 32 bits are held at the ends instead of being undefined.
  EXPECT_EQ(RoundHalfUp(3e10), INT32_MAX);
  EXPECT_EQ(RoundHalfUp(-3e10), INT32_MIN);
  EXPECT_EQ(RoundUp(2147483647.5), INT32_MAX);
  EXPECT_EQ(RoundUp(-2147483648.0), INT32_MIN);
}

// Numbers from files stay within the range the rules can add up without overflow; a text that is
// no number and one that is too large get different reasons.
TEST(Numbers, FileNumbersAreCheckedAgainstTheirRange) {
  const struct {
    const char* text;
    bool ok;
    int value;
    const char* reason;
  } cases[] = {
      {"9999999", true, 9999999, ""},
      {"-9999999", true, -9999999, ""},
      {"+12", true, 12, ""},
      {"10000000", false, 0, "die Zahl 10000000 liegt außerhalb des erlaubten Bereichs von -9999999 bis 9999999"},
      {"-10000000", false, 0, "die Zahl -10000000 liegt außerhalb"},
      {"2147483647", false, 0, "die Zahl 2147483647 liegt außerhalb"},
      {"99999999999999999999", false, 0, "die Zahl 99999999999999999999 liegt außerhalb"},
      {"12a", false, 0, "\"12a\" ist keine ganze Zahl"},
      {"", false, 0, "\"\" ist keine ganze Zahl"},
      {"-", false, 0, "\"-\" ist keine ganze Zahl"},
  };
  for (const auto& c : cases) {
    int v = -1;
    std::string reason;
    EXPECT_EQ(ParseFileInt(c.text, v, &reason), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -1) << c.text;
      EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    }
  }
  EXPECT_EQ(SafeInt("9999999"), 9999999);
  EXPECT_EQ(SafeInt("2147483647"), 0);
}

TEST(Encoding, Cp1252RoundTripKeepsEveryByte) {
  std::string all;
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

// A file is taken as UTF-8 only when all of it is strict UTF-8 with at least one multi-byte
// sequence; German Windows-1252 text never is.
TEST(Encoding, Utf8TextIsRecognisedStrictly) {
  const std::pair<const char*, bool> cases[] = {
      {"Zwerg\r\nK\xC3\xB6rperbeherrschung\r\n", true},  // UTF-8 "ö"
      {"\xEF\xBB\xBF"
       "102\r\n",
       true},                            // a byte order mark alone
      {"\xE2\x82\xAC", true},            // "€"
      {"\xF0\x9F\x98\x80", true},        // beyond the first plane
      {"K\xF6rperbeherrschung", false},  // Windows-1252 "ö"
      {"Stra\xDF"
       "e",
       false},                   // Windows-1252 "ß"
      {"nur ASCII\r\n", false},  // nothing to tell: stays Windows-1252
      {"", false},
      {"\xC3\xB6 und \xF6", false},  // mixed: one bad byte decides
      {"\xC0\xAF", false},           // overlong form of "/"
      {"\xED\xA0\x80", false},       // a surrogate
      {"\xF4\x90\x80\x80", false},   // above U+10FFFF
      {"\xC3", false},               // cut sequence
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(IsUtf8Text(bytes), utf8) << bytes;
}

TEST(Encoding, ValidUtf8KeepsSequencesAndTakesOtherBytesAsWindows1252) {
  EXPECT_EQ(ValidUtf8("K\xC3\xB6nig"), "K\xC3\xB6nig");
  EXPECT_EQ(ValidUtf8("K\xF6nig"), "König");
  EXPECT_EQ(ValidUtf8("\x80 \xC3\xB6 \xFF"), "€ ö ÿ");
  EXPECT_EQ(ValidUtf8("\xC3"), "Ã");
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "í\xC2\xA0\xE2\x82\xAC");
}

TEST(TextHelpers, LowerCaseFoldsAsciiAndLatinCapitalsOnly) {
  EXPECT_EQ(LowerCase("Schema NAME"), "schema name");
  EXPECT_EQ(LowerCase("ÄÖÜ ÀÞ äöü"), "äöü àþ äöü");
  EXPECT_EQ(LowerCase("ß × Œ"), "ß × Œ");  // no capital form, the multiplication sign, beyond Latin-1
  EXPECT_EQ(LowerCase("Ü\xC3"), "ü\xC3");  // a lead byte at the end stays
}
