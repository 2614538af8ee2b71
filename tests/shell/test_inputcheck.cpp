// The input check of the message dialog.
#include <gtest/gtest.h>

#include "shell/inputcheck.h"

namespace ormel {
namespace {

TEST(InputCheck, AllowedAndRefusedCharacters) {
  EXPECT_TRUE(IsPlainInput(""));
  EXPECT_TRUE(IsPlainInput("Ärger-Öse über Straße 12"));
  EXPECT_TRUE(IsPlainInput("1,5. Üb"));
  for (const char* bad : {"a/b", "a_b", "é", "x!", "tab\t", "ẞ", "\"", "a\\b", "100%"})
    EXPECT_FALSE(IsPlainInput(bad)) << bad;
}

}  // namespace
}  // namespace ormel
