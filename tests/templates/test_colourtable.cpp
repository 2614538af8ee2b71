// The colour tables of a race as memo lines, and reading the memo back.
#include <gtest/gtest.h>

#include "templates/colourtable.h"

namespace ormel {
namespace {

TColourTable Filled(std::initializer_list<std::pair<int, const char*>> runs) {
  TColourTable t;
  int from = 1;
  for (auto [to, colour] : runs) {
    for (int n = from; n <= to; ++n) t[n] = colour;
    from = to + 1;
  }
  return t;
}

TEST(ColourTable, RunsBecomeOneLineEach) {
  EXPECT_EQ(ColourTableLines(Filled({{10, "blond"}, {19, "braun"}, {20, "rot"}})),
            (TStrings{"1-10 blond", "11-19 braun", "20 rot"}));
  // A new template: every entry the same.
  EXPECT_EQ(ColourTableLines(Filled({{20, "braun"}})), TStrings{"1-20 braun"});
  // Empty runs give no line, except the one that ends at 20; an empty table shows 1 to 20 bare.
  EXPECT_EQ(ColourTableLines(Filled({{4, "grau"}, {6, ""}, {7, "grau"}, {20, ""}})),
            (TStrings{"1-4 grau", "7 grau", "8-20 "}));
  EXPECT_EQ(ColourTableLines(TColourTable{}), TStrings{"1-20 "});
  // Equal colours that are not neighbours are separate runs.
  EXPECT_EQ(ColourTableLines(Filled({{1, "rot"}, {19, "blau"}, {20, "rot"}})),
            (TStrings{"1 rot", "2-19 blau", "20 rot"}));
}

TEST(ColourTable, AcceptedMemosReadBackAndShowTheirRuns) {
  auto t = ParseColourTable({"1-10 blond", "11-19 braun", "20 rot"});
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, Filled({{10, "blond"}, {19, "braun"}, {20, "rot"}}));
  EXPECT_EQ(ColourTableLines(*t), (TStrings{"1-10 blond", "11-19 braun", "20 rot"}));

  // Lines in any order; a second number above 20 is 20; lines without a number count for nothing;
  // the one character after the numbers is dropped, whatever it is, and the colour may hold blanks.
  t = ParseColourTable({"11-25:dunkles Braun", "Haare", "", "1-10 hellblond"});
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, Filled({{10, "hellblond"}, {20, "dunkles Braun"}}));

  // A line for 5-3 sets entry 5 only.
  t = ParseColourTable({"1-4 schwarz", "5-3 grau", "6-20 weiß"});
  ASSERT_TRUE(t);
  EXPECT_EQ((*t)[5], "grau");
  EXPECT_EQ((*t)[4], "schwarz");
  EXPECT_EQ((*t)[6], "weiß");
}

TEST(ColourTable, RefusedMemos) {
  const std::vector<TStrings> refused = {
      {"1-10 blond", "10-20 braun"},             // entry 10 set twice
      {"1-10 blond"},                            // 11 to 20 empty
      {"1-4 schwarz", "5-3 grau", "7-20 weiß"},  // 5-3 is entry 5 alone, so 6 stays empty
      {"1-20 "},                                 // the shown form of an empty table
      {"1-19 rot", "20"},                        // a number without separator and colour
  };
  for (const TStrings& lines : refused) EXPECT_FALSE(ParseColourTable(lines)) << lines.front();
  // A line starting above 20 counts for nothing, so the other line still fills the table.
  EXPECT_TRUE(ParseColourTable({"1-20 rot", "21 blau"}));
  EXPECT_FALSE(ParseColourTable({"1-20 rot", "20 blau"}));
  EXPECT_FALSE(ParseColourTable({}));
}

}  // namespace
}  // namespace ormel
