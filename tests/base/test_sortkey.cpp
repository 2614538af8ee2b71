// The sort orders: the German order of the sorted lists and the two byte orders of stored lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/sortkey.h"

using namespace ormel;

namespace {
std::vector<std::string> GermanSorted(std::vector<std::string> texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return GermanLess(a, b); });
  return texts;
}
}  // namespace

TEST(GermanOrder, UmlautsSortWithTheirBaseLetterAndCaseDoesNotCount) {
  EXPECT_EQ(
      GermanSorted({"Zwerg", "Öl", "elf", "Ärger", "Mensch", "Apfel", "Straße", "Strasse", "Bär", "Baer", "ober"}),
      (std::vector<std::string>{"Apfel", "Ärger", "Baer", "Bär", "elf", "Mensch", "ober", "Öl", "Strasse", "Straße",
                                "Zwerg"}));
}

TEST(GermanOrder, KeysFoldCaseAccentsAndSharpS) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"ÄÖÜäöü", "aouaou"}, {"Straße", "strasse"}, {"ẞ", "ẞ"},  // capital sharp s is no Windows-1252 letter
      {"Café", "cafe"},     {"Œuvre", "œuvre"},    {"Ÿ", "y"}, {"Æther", "æther"}, {"10 Äxte", "10 axte"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GermanSortKey(c.text), c.key) << c.text;
  // A byte that is no UTF-8 stands for itself and does not stop the key.
  EXPECT_EQ(GermanSortKey("A\xFF"
                          "B"),
            "a\xFF"
            "b");
}

TEST(GermanOrder, EqualKeysStandInByteOrderWhateverTheInputOrder) {
  // "Strasse" and "Straße" have one key; the texts decide, so both input orders give one result.
  EXPECT_TRUE(GermanLess("Strasse", "Straße"));
  EXPECT_FALSE(GermanLess("Straße", "Strasse"));
  EXPECT_TRUE(GermanLess("Elf", "elf"));
  EXPECT_FALSE(GermanLess("elf", "elf"));
  EXPECT_EQ(GermanSorted({"Straße", "Strasse"}), GermanSorted({"Strasse", "Straße"}));
}

TEST(StoredOrders, NameKeyFoldsOnlyUpperUmlautsAndIndexKeyOnlyAsciiLetters) {
  EXPECT_EQ(NameSortKey("Öde"), "Ode");
  EXPECT_EQ(NameSortKey("ärger"), "\xE4rger");  // lower-case umlauts stay, after "z"
  EXPECT_LT(NameSortKey("Zorn"), NameSortKey("ärger"));
  EXPECT_LT(NameSortKey("Zorn"), NameSortKey("abend"));  // upper case before lower case
  EXPECT_EQ(NameSortKey("Straße"),
            "Stra\xDF"
            "e");
  EXPECT_EQ(IndexSortKey("r$ä$Öl"), "R$\xE4$\xD6L");
}
