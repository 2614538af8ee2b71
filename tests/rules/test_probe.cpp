// The exact chance of a probe, checked against a second way of counting and against hand-counted
// cases, and the roller checked against the exact distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/random.h"
#include "rules/probe.h"

namespace ormel {
namespace {

TProbe Talent(int a, int b, int c, int value) {
  TProbe p;
  p.kind = TProbeKind::Talent;
  p.name = "Klettern";
  p.attributes = "MU/GE/KK";
  p.values = {a, b, c};
  p.value = value;
  return p;
}

TProbe Attribute(int value) {
  TProbe p;
  p.kind = TProbeKind::Attribute;
  p.name = "Mut";
  p.attributes = "MU";
  p.values = {value, 0, 0};
  return p;
}

// ---------------------------------------------------------------------------------------------
// A second way of counting: no walk over the 8,000 outcomes with the module's rule. The ordinary
// successes come from a closed form (E < 0: the dice are independent, each must stay at or below
// its lowered attribute) or from convolving the three dice's cost histograms (E >= 0). Only the
// 116 outcomes with two or three 1s or two or three 20s are listed one by one and corrected.

struct TCount {
  long long successes = 0;
  std::map<int, long long> left;  // points left -> outcomes
};

TCount CountByConvolution(const std::array<int, 3>& a, int value, int difficulty) {
  const int e = value - difficulty;
  const int cap = std::max(0, value);
  TCount c;
  // what the ordinary rule gives for one outcome (used only for the 116 special outcomes)
  auto ordinary = [&](const std::array<int, 3>& d, int& left) {
    if (e < 0) {
      left = 0;
      return d[0] <= a[0] + e && d[1] <= a[1] + e && d[2] <= a[2] + e;
    }
    int rest = e;
    for (int i = 0; i < 3; ++i) rest -= std::max(0, d[i] - a[i]);
    left = std::min(rest, cap);
    return rest >= 0;
  };
  if (e < 0) {
    long long n = 1;
    for (int i = 0; i < 3; ++i) n *= std::clamp(a[i] + e, 0, 20);
    c.successes = n;
    if (n) c.left[0] = n;
  } else {
    // cost histograms of each die, convolved: total[s] = outcomes whose dice cost s together
    std::vector<long long> total{1};
    for (int i = 0; i < 3; ++i) {
      std::vector<long long> h(21, 0);
      for (int d = 1; d <= 20; ++d) ++h[std::max(0, d - a[i])];
      std::vector<long long> next(total.size() + h.size() - 1, 0);
      for (size_t x = 0; x < total.size(); ++x)
        for (size_t y = 0; y < h.size(); ++y) next[x + y] += total[x] * h[y];
      total = next;
    }
    for (int s = 0; s <= e && s < static_cast<int>(total.size()); ++s) {
      if (!total[s]) continue;
      c.successes += total[s];
      c.left[std::min(e - s, cap)] += total[s];
    }
  }
  // the outcomes with at least two 1s or at least two 20s
  std::vector<std::array<int, 3>> special;
  for (int face : {1, 20}) {
    special.push_back({face, face, face});
    for (int other = 1; other <= 20; ++other) {
      if (other == face) continue;
      special.push_back({other, face, face});
      special.push_back({face, other, face});
      special.push_back({face, face, other});
    }
  }
  EXPECT_EQ(special.size(), 116u);
  for (const auto& d : special) {
    int left = 0;
    const bool ok = ordinary(d, left);
    if (ok) {
      --c.successes;
      --c.left[left];
    }
    if (std::count(d.begin(), d.end(), 1) >= 2) {  // two or three 1s: a success, never below 0 points
      ++c.successes;
      ++c.left[std::max(0, left)];
    }
  }
  for (auto it = c.left.begin(); it != c.left.end();) it = it->second ? std::next(it) : c.left.erase(it);
  return c;
}

std::map<int, long long> AsMap(const TProbeChance& c) {
  std::map<int, long long> m;
  for (const auto& [left, n] : c.pointsLeft) m[left] = n;
  return m;
}

TEST(ProbeChance, AgreesWithASecondWayOfCounting) {
  const std::vector<std::array<int, 3>> attributes = {{1, 1, 1},  {20, 20, 20}, {1, 20, 10}, {9, 9, 9},   {12, 14, 11},
                                                      {20, 1, 1}, {8, 15, 20},  {1, 9, 20},  {13, 13, 1}, {18, 7, 12}};
  for (const auto& a : attributes)
    for (int value : {-3, 0, 1, 6, 12, 18})
      for (int difficulty : {-10, -4, 0, 3, 7, 15, 20}) {
        const TProbeChance got = ProbeChance(Talent(a[0], a[1], a[2], value), difficulty);
        const TCount want = CountByConvolution(a, value, difficulty);
        SCOPED_TRACE(testing::Message() << a[0] << "/" << a[1] << "/" << a[2] << " value " << value << " difficulty "
                                        << difficulty);
        EXPECT_EQ(got.outcomes, 8000);
        EXPECT_EQ(got.successes, want.successes);
        EXPECT_EQ(AsMap(got), want.left);
      }
}

// The chance and the roll follow one rule: the chance is what the single outcomes add up to.
TEST(ProbeChance, IsWhatTheSingleOutcomesAddUpTo) {
  for (const TProbe& p : {Talent(13, 8, 17, 6), Talent(1, 20, 4, 0), Talent(-3, 0, 25, 4), Talent(11, 11, 11, -2)})
    for (int difficulty : {-10, -3, 0, 2, 9, 20}) {
      TProbeChance sum;
      for (int a = 1; a <= 20; ++a)
        for (int b = 1; b <= 20; ++b)
          for (int d = 1; d <= 20; ++d) {
            const TProbeResult r = EvaluateProbe(p, difficulty, {a, b, d});
            if (!Succeeded(r.outcome)) continue;
            ++sum.successes;
            ++sum.pointsLeft[r.pointsLeft];
          }
      const TProbeChance got = ProbeChance(p, difficulty);
      SCOPED_TRACE(testing::Message() << p.values[0] << "/" << p.values[1] << "/" << p.values[2] << " value " << p.value
                                      << " difficulty " << difficulty);
      EXPECT_EQ(got.successes, sum.successes);
      EXPECT_EQ(got.pointsLeft, sum.pointsLeft);
    }
}

// Cases counted by hand, each naming the rule it shows.
TEST(ProbeChance, HandCountedCases) {
  struct TCase {
    const char* what;
    TProbe probe;
    int difficulty;
    int successes;
    const char* percent;
    std::map<int, long long> left;
  };
  const TCase cases[] = {
      // every die at or below 20 costs nothing; only the 58 outcomes with two or three 20s fail
      {"attributes of 20", Talent(20, 20, 20, 0), 0, 7942, "99,3 %", {{0, 7942}}},
      // attributes of 1: only the 1s pass; the one ordinary success (1/1/1) is among the 58 with two 1s
      {"attributes of 1", Talent(1, 1, 1, 0), 0, 58, "0,7 %", {{0, 58}}},
      // E = 8 but never more than the value 3 is left
      {"cap on points left", Talent(20, 20, 20, 3), -5, 7942, "99,3 %", {{3, 7942}}},
      // E = -5: attributes count as 5; 5^3 ordinary, plus two 1s with the third die above 5 (3 * 15)
      {"E below 0", Talent(10, 10, 10, 5), 10, 170, "2,1 %", {{0, 170}}},
      // E = -6 lowers the attributes below 1: only two or three 1s succeed
      {"E below 0 past the attribute", Talent(5, 5, 5, 0), 6, 58, "0,7 %", {{0, 58}}},
      // E = 0: 12^3 ordinary, plus two 1s with the third die above 12 (3 * 8)
      {"two 1s with E = 0", Talent(12, 12, 12, 0), 0, 1752, "21,9 %", {{0, 1752}}},
      // E = 1 against 19/19/19: one die may show 20 unless two do; (1,1,20) leaves 0 points
      {"one 20 costs",
       Talent(19, 19, 19, 1),
       0,
       19 * 19 * 19 + 3 * 19 * 19,
       "99,3 %",
       {{1, 19 * 19 * 19}, {0, 3 * 19 * 19}}},
      {"attribute probe", Attribute(12), 0, 12, "60,0 %", {{0, 12}}},
      {"attribute probe: a 1 always succeeds", Attribute(12), 15, 1, "5,0 %", {{0, 1}}},
      {"attribute probe: a 20 always fails", Attribute(20), -5, 19, "95,0 %", {{0, 19}}},
      {"attribute of 1", Attribute(1), 0, 1, "5,0 %", {{0, 1}}},
      {"attribute probe made easier", Attribute(8), -3, 11, "55,0 %", {{0, 11}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TProbeChance got = ProbeChance(c.probe, c.difficulty);
    EXPECT_EQ(got.successes, c.successes);
    EXPECT_EQ(got.Percent(), c.percent);
    EXPECT_EQ(AsMap(got), c.left);
    EXPECT_EQ(got.outcomes, c.probe.ThreeDice() ? 8000 : 20);
  }
}

TEST(ProbeChance, SingleOutcomesInWords) {
  struct TCase {
    TProbe probe;
    int difficulty;
    std::array<int, 3> dice;
    TProbeOutcome outcome;
    int left;
    const char* text;
  };
  const TCase cases[] = {
      {Talent(12, 12, 12, 5), 0, {14, 12, 3}, TProbeOutcome::Success, 3, "gelungen, 3 Punkte übrig"},
      {Talent(12, 12, 12, 5), 0, {14, 16, 3}, TProbeOutcome::Failure, 0, "misslungen"},
      {Talent(12, 12, 12, 5), 0, {13, 12, 3}, TProbeOutcome::Success, 4, "gelungen, 4 Punkte übrig"},
      {Talent(12, 12, 12, 1), 0, {13, 12, 3}, TProbeOutcome::Success, 0, "gelungen, 0 Punkte übrig"},
      {Talent(12, 12, 12, 2), 0, {13, 12, 3}, TProbeOutcome::Success, 1, "gelungen, 1 Punkt übrig"},
      // two 1s succeed against any values; what the third die costs still counts, never below 0
      {Talent(3, 3, 3, 0), 8, {1, 19, 1}, TProbeOutcome::DoubleOne, 0, "Doppel-1: gelungen, 0 Punkte übrig"},
      {Talent(3, 3, 3, 6), 0, {1, 5, 1}, TProbeOutcome::DoubleOne, 4, "Doppel-1: gelungen, 4 Punkte übrig"},
      {Talent(3, 3, 3, 6),
       -4,
       {1, 1, 1},
       TProbeOutcome::TripleOne,
       6,
       "Drei Einsen: spektakulär gelungen, 6 Punkte übrig"},
      // two 20s fail against any values
      {Talent(20, 20, 20, 18), -10, {20, 1, 20}, TProbeOutcome::DoubleTwenty, 0, "Doppel-20: misslungen"},
      {Talent(20, 20, 20, 18), -10, {20, 20, 20}, TProbeOutcome::TripleTwenty, 0, "Drei Zwanzigen: eine Katastrophe"},
      // E < 0: every die against its lowered attribute, 0 points on success
      {Talent(14, 13, 12, 2), 4, {12, 11, 10}, TProbeOutcome::Success, 0, "gelungen, 0 Punkte übrig"},
      {Talent(14, 13, 12, 2), 4, {12, 11, 11}, TProbeOutcome::Failure, 0, "misslungen"},
      {Attribute(12), 0, {12, 0, 0}, TProbeOutcome::Success, 0, "gelungen"},
      {Attribute(12), 0, {13, 0, 0}, TProbeOutcome::Failure, 0, "misslungen"},
      {Attribute(3), 5, {1, 0, 0}, TProbeOutcome::Success, 0, "Eine 1: gelungen"},
      {Attribute(25), 0, {20, 0, 0}, TProbeOutcome::Failure, 0, "Eine 20: misslungen"},
  };
  for (const TCase& c : cases) {
    const TProbeResult r = EvaluateProbe(c.probe, c.difficulty, c.dice);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.pointsLeft, c.left);
    EXPECT_EQ(ResultText(c.probe, r), c.text);
  }
}

TEST(ProbeChance, HugeValuesFromAFileDoNotOverflow) {
  const TProbeChance up = ProbeChance(Talent(12, 12, 12, 2147483647), -10);
  EXPECT_EQ(up.successes, 7942);
  // E = 2^31 + 9 minus what the dice cost (at most 22 on a success): the value itself is the most that is left
  EXPECT_EQ(up.pointsLeft.rbegin()->first, 2147483647);
  EXPECT_EQ(up.pointsLeft.begin()->first, 2147483647 - 12);  // 20, 19, 19 cost 22
  const TProbeChance down = ProbeChance(Talent(12, 12, 12, -2147483647 + 5), 20);
  EXPECT_EQ(down.successes, 58);
  EXPECT_EQ(ProbeChance(Attribute(-2147483647 + 5), 20).successes, 1);
}

TEST(ProbeChance, CurveFallsWithTheDifficultyAndTexts) {
  const std::vector<int> curve = ChanceCurve(Talent(13, 12, 14, 7));
  ASSERT_EQ(curve.size(), static_cast<size_t>(kMaxDifficulty - kMinDifficulty + 1));
  EXPECT_TRUE(std::is_sorted(curve.rbegin(), curve.rend()));
  EXPECT_EQ(curve[-kMinDifficulty], ProbeChance(Talent(13, 12, 14, 7), 0).PerMille());
  EXPECT_EQ(DifficultyText(3), "Erschwernis 3");
  EXPECT_EQ(DifficultyText(-2), "Erleichterung 2");
  EXPECT_EQ(DifficultyText(0), "ohne Erschwernis");
  EXPECT_EQ(ChanceHint(Talent(12, 12, 12, 0)), "Probe (MU/GE/KK) ohne Erschwernis: 21,9 %");
  EXPECT_EQ(ProbeChance(Talent(12, 12, 12, 0), 0).Fraction(), "1752/8000");
}

// ---------------------------------------------------------------------------------------------
// The roller against the exact distribution. The seed is fixed, so the check gives the same
// verdict on every run; the bound is one that a fair roller passes by a wide margin.

TEST(ProbeRoll, FollowsTheExactDistribution) {
  struct TCase {
    TProbe probe;
    int difficulty;
  };
  const TCase cases[] = {{Talent(13, 11, 14, 7), 2}, {Talent(10, 10, 10, 5), 8}, {Attribute(12), 3}};
  for (const TCase& c : cases) {
    SeedRandom(20270102);
    const TProbeChance exact = ProbeChance(c.probe, c.difficulty);
    const int n = 80000;
    std::map<int, long long> seen;  // -1: failure, else points left
    std::array<long long, 21> faces{};
    for (int i = 0; i < n; ++i) {
      const TProbeResult r = RollProbe(c.probe, c.difficulty);
      seen[Succeeded(r.outcome) ? r.pointsLeft : -1]++;
      for (int k = 0; k < (c.probe.ThreeDice() ? 3 : 1); ++k) {
        ASSERT_GE(r.dice[k], 1);
        ASSERT_LE(r.dice[k], 20);
        ++faces[r.dice[k]];
      }
      // the dice decide, nothing else
      const TProbeResult again = EvaluateProbe(c.probe, c.difficulty, r.dice);
      ASSERT_EQ(again.outcome, r.outcome);
      ASSERT_EQ(again.pointsLeft, r.pointsLeft);
    }
    std::map<int, double> expected;
    expected[-1] = static_cast<double>(exact.outcomes - exact.successes) * n / exact.outcomes;
    for (const auto& [left, count] : exact.pointsLeft) expected[left] = static_cast<double>(count) * n / exact.outcomes;
    // nothing outside the exact distribution, and a chi-square far below what a bias would give
    for (const auto& [k, count] : seen) EXPECT_TRUE(expected.count(k)) << "points left " << k;
    double chi2 = 0;
    for (const auto& [k, e] : expected) {
      const double d = static_cast<double>(seen[k]) - e;
      chi2 += d * d / e;
    }
    // below the 0.1 % point of the chi-square distribution for these degrees of freedom (at most 9)
    EXPECT_LT(chi2, 27.9) << "categories " << expected.size();
    double faceChi2 = 0;
    const double perFace = static_cast<double>(n) * (c.probe.ThreeDice() ? 3 : 1) / 20;
    for (int f = 1; f <= 20; ++f) faceChi2 += (faces[f] - perFace) * (faces[f] - perFace) / perFace;
    EXPECT_LT(faceChi2, 43.8);  // 19 degrees of freedom, 0.1 % point
  }
}

TEST(ProbeRoll, DrawsItsDiceFromTheProgramsGenerator) {
  SeedRandom(99);
  const int a = Roll(20), b = Roll(20), c = Roll(20), d = Roll(20);
  SeedRandom(99);
  const TProbeResult three = RollProbe(Talent(10, 10, 10, 3), 0);
  EXPECT_EQ(three.dice, (std::array<int, 3>{a, b, c}));
  const TProbeResult one = RollProbe(Attribute(10), 0);
  EXPECT_EQ(one.dice, (std::array<int, 3>{d, 0, 0}));
}

}  // namespace
}  // namespace ormel
