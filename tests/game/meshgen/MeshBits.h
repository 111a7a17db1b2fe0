// Bit-for-bit comparison of mesh arrays: -0 differs from +0 and every rounding shows.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace meshgen_test {

// Prints the exact value in hexadecimal and then 9 significant digits, enough to tell any two
// different finite floats apart.
inline std::string Hex(float v) {
  char text[48];
  std::snprintf(text, sizeof text, "%a (%.9g)", static_cast<double>(v), static_cast<double>(v));
  return text;
}

// N is the number of components read through operator[] and cannot be deduced, so callers go
// through the overloads below.
template <class V, int N>
::testing::AssertionResult SameBits(const std::vector<V>& actual, const std::vector<V>& expected) {
  // Checked first, since the loop indexes both arrays by the size of the first.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " entries, expected " << expected.size();
  // Comparing the bits lets a NaN match an identical NaN, which == would refuse. The first
  // difference ends the search.
  for (std::size_t i = 0; i < actual.size(); ++i)
    for (int c = 0; c < N; ++c)
      if (std::bit_cast<std::uint32_t>(actual[i][c]) != std::bit_cast<std::uint32_t>(expected[i][c]))
        return ::testing::AssertionFailure() << "entry " << i << " component " << c << ": " << Hex(actual[i][c])
                                             << ", expected " << Hex(expected[i][c]);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameBits(const std::vector<engine::Vector3>& a,
                                           const std::vector<engine::Vector3>& e) {
  // The explicit arguments select the template, so this does not call itself.
  return SameBits<engine::Vector3, 3>(a, e);
}
inline ::testing::AssertionResult SameBits(const std::vector<engine::Vector2>& a,
                                           const std::vector<engine::Vector2>& e) {
  return SameBits<engine::Vector2, 2>(a, e);
}

}  // namespace meshgen_test
