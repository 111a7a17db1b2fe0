/*
 * Checks the conventions of the rotation type: the sign and order of Euler angles, reading them
 * back, and building rotations from directions or an axis. Most checks apply a rotation to a
 * vector or compare two rotations by their effect, because different angles or opposite signs can
 * mean the same rotation. Euler serves as the reference for the other constructors, so its own
 * test should be looked at first when several fail together.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

// Expected directions worked out by hand: rotating about x by +90 turns forward (0,0,1) down to
// (0,-1,0); about y by +90 turns forward to right; about z by +90 turns right to up. Euler angles
// apply z first, then x, then y, so the mixed rows only come out right in that order.
TEST(Quaternion, EulerTurnsAxesAsTheConventionSays) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  // In the row {0, 90, 90}, z first turns up to left and y then turns left to forward. In the row
  // {90, 90, 0}, x turns forward to down, which y leaves alone; y first would end at right.
  const Case cases[] = {
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{90, 0, 0}, Vector3::up(), Vector3::forward()},
      {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
      {{30, 0, 0}, Vector3::forward(), {0, -0.5f, 0.8660254f}},
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, 90, 0}, Vector3::right(), Vector3::back()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 0, 90}, Vector3::up(), Vector3::left()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},     // x before y
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},       // z before y
      {{90, 0, 90}, Vector3::up(), Vector3::left()},          // z before x
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << ::testing::PrintToString(c.euler);
  }
}

TEST(Quaternion, EulerAnglesReadBackIn0To360) {
  struct Case {
    Vector3 set;
    Vector3 read;
  };
  // Negative angles and angles over a turn come back wrapped: -90 as 270 and 450 as 90. Since x is
  // read within -90 to 90, it appears as 0 to 90 or 270 to 360.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{0, 450, 0}, {0, 90, 0}},
      {{45, 200, 300}, {45, 200, 300}},
      {{-45, -200, -300}, {315, 160, 60}},
      {{120, 0, 0}, {60, 180, 180}},  // past straight down the same rotation reads with x in -90..90
      {{90, 30, 0}, {90, 30, 0}},     // straight down: y carries the turn
      {{270, 30, 0}, {270, 30, 0}},
  };
  for (const Case& c : cases) {
    Vector3 read = Quaternion::Euler(c.set).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      // Strictly below 360: a full turn has to read as 0.
      EXPECT_LT(read[i], 360.0f);
      // The tolerance is wide because angles near 90 are sensitive: one float step below a sine of
      // 1 already moves the angle by about 0.0198 degrees.
      EXPECT_NEAR(read[i], c.read[i], 0.02f) << ::testing::PrintToString(c.set) << " axis " << i;
    }
    // Checks the angles as a set too, since they have to describe the original rotation together.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(read), Quaternion::Euler(c.set)));
  }
}

TEST(Quaternion, EulerAnglesRoundTripOnAGrid) {
  // The uneven steps give 10 * 9 * 9 = 810 combinations, with x = 89 close to straight down.
  // Rotations are compared, not angles, because an x beyond 90 reads back as a different triple.
  for (float x = -170; x < 180; x += 37)
    for (float y = -170; y < 180; y += 41)
      for (float z = -170; z < 180; z += 43) {
        Quaternion q = Quaternion::Euler(x, y, z);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-4f)) << x << " " << y << " " << z;
      }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpInPlane) {
  struct Case {
    Vector3 forward, up;
    Vector3 euler;
  };
  // For forward (1, 0, 1) and up (1, 2, 1), removing the part along forward leaves (0, 2, 0),
  // which is plain up, so only the 45 degree turn about y remains.
  const Case cases[] = {
      {Vector3::forward(), Vector3::up(), {0, 0, 0}},
      {Vector3::right(), Vector3::up(), {0, 90, 0}},
      {Vector3::back(), Vector3::up(), {0, 180, 0}},
      {{0, -1, 1}, Vector3::up(), {45, 0, 0}},  // looking down is a positive x turn
      {{0, 1, 1}, Vector3::up(), {315, 0, 0}},
      {{1, 0, 1}, {1, 2, 1}, {0, 45, 0}},        // only the part of up across forward counts
      {Vector3::forward(), Vector3::right(), {0, 0, 270}},
      {Vector3::up(), Vector3::up(), {270, 0, 0}},  // up parallel to forward: the shortest turn
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // Some directions in the table are not of unit length, while the rotated axis is.
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << ::testing::PrintToString(c.forward);
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler))) << ::testing::PrintToString(c.forward);
  }
  // A zero direction gives no way to look, and must yield no turn rather than NaN.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, FromToRotationAndAngleAxis) {
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::up()), Quaternion::Euler(0, 0, 90)));
  // The length of the target does not matter, only its direction.
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), {0, -2, 0}), Quaternion::Euler(90, 0, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation({1, 1, 0}, {1, 1, 0}), Quaternion::identity()));
  // For opposite directions many half turns are correct, so only the rotated vector is checked,
  // not the rotation. (1, 2, 3) covers a direction off the main axes.
  for (Vector3 from : {Vector3::forward(), Vector3::right(), Vector3(1, 2, 3)})
    EXPECT_TRUE(Near(Quaternion::FromToRotation(from, -from) * from.normalized(), -from.normalized()))
        << "opposite directions";

  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-30, {2, 0, 0}), Quaternion::Euler(-30, 0, 0)));
  // A third of a turn about the diagonal takes x to y, y to z and z to x. The axis is also not of
  // unit length.
  EXPECT_TRUE(Near(Quaternion::AngleAxis(120, {1, 1, 1}) * Vector3::right(), Vector3::up())) << "cycles the axes";
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, SlerpAndLerpClampTheirFactor) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // The unclamped form carries on past b: twice 90 degrees is 180.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
  // The step is in degrees, not a fraction: 30 of the 90 between a and b.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
