#pragma once
// A scripted random source for the editor tests: each draw takes the next number of the script.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "editor/namengenerator.h"

namespace ormel::test {

/// Answers draws from a list; a draw beyond the list or outside 0..n-1 fails the test.
class TDrawScript {
 public:
  explicit TDrawScript(std::vector<int> draws) : draws_(draws.begin(), draws.end()) {}
  TDraw Draw() {
    return [this](int n) {
      ranges_.push_back(n);
      if (draws_.empty()) {
        ADD_FAILURE() << "one draw too many (range " << n << ")";
        return 0;
      }
      int d = draws_.front();
      draws_.pop_front();
      EXPECT_TRUE(d >= 0 && d < n) << "scripted draw " << d << " outside 0.." << n - 1;
      return d;
    };
  }
  bool AllUsed() const { return draws_.empty(); }
  /// The ranges asked for, in order (n of each draw).
  const std::vector<int>& Ranges() const { return ranges_; }

 private:
  std::deque<int> draws_;
  std::vector<int> ranges_;
};

}  // namespace ormel::test
