#pragma once
// What the tests of the purchase dialog models share: the model on the in-memory catalog with
// scripted dialogs that must use every answer, the hero a test fills, and the texts of a list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/purchaseline.h"
#include "rules/enginefixture.h"
#include "support/testsupport.h"

namespace ormel::test {

template <class Model>
class TPurchaseModelFixture : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(dialogs.AllAnswersUsed()); }
  static std::vector<std::string> Texts(const std::vector<TPurchaseLine>& lines) {
    std::vector<std::string> t;
    for (const TPurchaseLine& l : lines) t.push_back(l.text);
    return t;
  }

  TScriptedDialogs dialogs;
  bool freeInput = false;
  std::unique_ptr<theld> hero;
  Model model{Catalog(), dialogs, freeInput};
};

}  // namespace ormel::test
