// Readable gtest output for the math types, and tolerance checks shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// gtest finds these by argument-dependent lookup, so they must stay in the namespace of the types
// they print.
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Quaternion q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler ";
  // Adds the angles in degrees, which are easier to compare with a test's input than the four
  // components.
  PrintTo(q.eulerAngles(), os);
}
inline void PrintTo(Color c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

// Measures the straight distance between the two points. A NaN makes the comparison false and so
// counts as a failure.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << ::testing::PrintToString(expected);
}

// Uses the largest difference in any one channel, alpha included, not a distance. An error of
// 0.00008 in three channels passes here, while the same error on three vector axes has length
// 0.00014 and fails.
inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-4f) {
  float d = Mathf::Max(Mathf::Max(Mathf::Abs(actual.r - expected.r), Mathf::Abs(actual.g - expected.g)),
                       Mathf::Max(Mathf::Abs(actual.b - expected.b), Mathf::Abs(actual.a - expected.a)));
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << ::testing::PrintToString(expected);
}

/// Same rotation (q and -q included): the rotated axes agree within `tolerance`.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
  // Where the three axes end up fixes the whole rotation. q and -q turn them alike, which
  // comparing components would miss.
  for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
    if ((actual * axis - expected * axis).magnitude() > tolerance)
      return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not the rotation "
                                           << ::testing::PrintToString(expected);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine
