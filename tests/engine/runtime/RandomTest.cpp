/*
 * Checks the random generator at its edges: a float range includes both ends, an int range leaves
 * out its upper bound, equal seeds repeat, and sphere points are bounded and evenly spread.
 * UnitFromBits and RangeFromUnit are fed exact inputs, so the ends need no lucky draw. The sampled
 * checks use fixed seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/runtime/Random.h"

namespace engine {
namespace {

TEST(Random, FloatRangeReachesBothEnds) {
  EXPECT_EQ(RandomGenerator::UnitFromBits(0), 0.0f);
  EXPECT_EQ(RandomGenerator::UnitFromBits(0x7FFFFFu), 1.0f);
  EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFFFFFFFu), 1.0f) << "only the low 23 bits count";
  EXPECT_LT(RandomGenerator::UnitFromBits(0x7FFFFEu), 1.0f);
  struct Case {
    float min, max;
  };
  // -0.7 + (0.2 - -0.7) rounds to just below 0.2 in float: the top draw must still give 0.2.
  const Case cases[] = {{-0.7f, 0.2f}, {0.1f, 0.7f}, {-3.3f, 7.7f}, {5, 5}, {2, -1}};
  // An equal pair and a reversed pair (2 down to -1) keep the same rule: 0 gives min and 1 gives
  // max, exactly.
  for (const Case& c : cases) {
    EXPECT_EQ(RandomGenerator::RangeFromUnit(c.min, c.max, 0.0f), c.min);
    EXPECT_EQ(RandomGenerator::RangeFromUnit(c.min, c.max, 1.0f), c.max);
  }
  RandomGenerator rng(7);
  for (int i = 0; i < 10000; ++i) {
    float v = rng.Range(-0.7f, 0.2f);
    ASSERT_GE(v, -0.7f);
    ASSERT_LE(v, 0.2f);
  }
}

TEST(Random, IntRangeExcludesTheUpperBound) {
  RandomGenerator rng(11);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(rng.Range(-2, 3));
  // Comparing whole sets catches both a value that never came up and a stray 3.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(rng.Range(4, 5), 4);
  EXPECT_EQ(rng.Range(6, 6), 6) << "an empty range gives its lower end";
}

TEST(Random, SameSeedSameSequence) {
  RandomGenerator a(1234), b(1234), c(1235);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 64; ++i) {
    sa.push_back(a.NextUInt());
    sb.push_back(b.NextUInt());
    sc.push_back(c.NextUInt());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);

  Random::InitState(99);
  float first = Random::Range(0.0f, 10.0f);
  int second = Random::Range(0, 100);
  Random::InitState(99);
  // The replay makes the same calls in the same order as the first pass; swapping them could give
  // other values.
  EXPECT_EQ(Random::Range(0.0f, 10.0f), first);
  EXPECT_EQ(Random::Range(0, 100), second);
}

TEST(Random, InsideUnitSphereStaysInsideAndFillsIt) {
  RandomGenerator rng(5);
  int outerShell = 0;
  for (int i = 0; i < 5000; ++i) {
    Vector3 p = rng.insideUnitSphere();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    if (p.magnitude() > 0.5f) ++outerShell;
    ASSERT_NEAR(rng.onUnitSphere().magnitude(), 1.0f, 1e-5f);
  }
  // Uniform over the ball: 7/8 of the volume lies beyond radius 0.5.
  EXPECT_NEAR(outerShell / 5000.0, 0.875, 0.03);
}

}  // namespace
}  // namespace engine
