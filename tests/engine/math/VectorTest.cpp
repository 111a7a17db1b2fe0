/*
 * Checks vector and scalar helpers at the points where they change behaviour: tiny lengths,
 * factors outside 0 to 1, steps that reach the target, and values that wrap. Vector2 results are
 * widened to Vector3 with z = 0, so one tolerance check serves both types.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

TEST(Vector, NormalizedOfATinyVectorIsZero) {
  struct Case {
    Vector3 v;
    Vector3 expected;
  };
  // The cut-off is on the whole length: two components of 0.000005 have length 0.000007 and give
  // zero, while 0.00002 still gives a unit vector.
  const Case cases[] = {
      {{0.000009f, 0, 0}, Vector3::zero()},
      {{0, 0.000005f, 0.000005f}, Vector3::zero()},
      {{0.00002f, 0, 0}, Vector3::right()},
      {{0, -3, 4}, {0, -0.6f, 0.8f}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(c.v.normalized(), c.expected, 1e-6f)) << ::testing::PrintToString(c.v);
    // Reuses y and z as a 2D case. This works because x is 0 in each row where y or z is not.
    Vector2 flat(c.v.y, c.v.z);
    EXPECT_TRUE(Near(Vector3(flat.normalized()), Vector3(c.expected.y, c.expected.z), 1e-6f));
  }
}

TEST(Vector, LerpClampsItsFactor) {
  Vector3 a(1, 2, 3), b(3, 6, -1);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {1.5f, 3, 2}));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -2.0f), a));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 7.0f), b));
  // Without the clamp, factor 2 goes as far again beyond b: 1 + 2 * 2 = 5, 2 + 2 * 4 = 10 and 3 -
  // 2 * 4 = -5.
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {5, 10, -5}));
  EXPECT_TRUE(Near(Vector3(Vector2::Lerp({0, 0}, {2, 4}, 1.5f)), {2, 4, 0}));
  EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 2), 20);
  // (25 - 10) / 10 is 1.5, which is limited to 1.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
}

TEST(Vector, SlerpTurnsDirectionsAndClamps) {
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f), {0.70710678f, 0, 0.70710678f}));
  // The ends have lengths 2 and 4. Factor 1.5 counts as 1, so the result is the second vector with
  // its full length.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward() * 2, Vector3::right() * 4, 1.5f), {4, 0, 0}));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), -1.0f), Vector3::forward()));
}

TEST(Vector, MoveTowardsLandsOnTheTargetWithinReach) {
  struct Case {
    Vector3 from, to;
    float step;
    Vector3 expected;
  };
  // The second row covers 2.5 of a distance of 5, so it stops halfway. The last row starts on its
  // target, where there is no direction to move in.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
      {{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2}},
      {{1, 1, 1}, {1, 1, 2}, 3, {1, 1, 2}},
      {{0, 0, 0}, {0, 0, 5}, 5, {0, 0, 5}},
      {{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(Vector3::MoveTowards(c.from, c.to, c.step), c.expected)) << ::testing::PrintToString(c.to);
  EXPECT_TRUE(Near(Vector3(Vector2::MoveTowards({0, 0}, {0, 10}, 4)), {0, 4, 0}));
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 5, 3), 4);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 3, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, -5, 2), -1);
}

TEST(Mathf, PingPongRunsUpAndBackWithPeriodTwiceTheLength) {
  struct Case {
    float t, expected;
  };
  // With length 2 the period is 4, so 3 gives 4 - 3 = 1 and 8.25 gives 0.25. A time of -1 falls at
  // the same place as 3.
  const Case cases[] = {{0, 0}, {0.5f, 0.5f}, {2, 2}, {3, 1}, {4, 0}, {5.5f, 1.5f}, {-1, 1}, {8.25f, 0.25f}};
  for (const Case& c : cases) EXPECT_NEAR(Mathf::PingPong(c.t, 2), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(Mathf, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
  // The short way from 350 to 10 goes up through 360, so a step of 5 gives 355 and not 345.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

}  // namespace
}  // namespace engine
