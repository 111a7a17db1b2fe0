// Profiles worth saving in tests: the first start, an ordinary run, and values at the limits of
// every field type. Floats are given by their bits so NaN payloads, -0 and denormals stay exact.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/PlayerData.h"

struct ProfileCase {
  std::string name;
  PlayerData profile;
};

inline void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

inline PlayerData MakeProfile(std::int32_t level, std::int32_t highscore, std::int32_t coins,
                              std::array<std::uint32_t, 5> floatBits, bool vibration, bool tutorialPlayed,
                              std::int32_t failCounter) {
  PlayerData profile(nullptr);
  profile.level = level;
  profile.highscore = highscore;
  profile.coins = coins;
  profile.maxEnergy = std::bit_cast<float>(floatBits[0]);
  profile.energyFillrate = std::bit_cast<float>(floatBits[1]);
  profile.maxSpeed = std::bit_cast<float>(floatBits[2]);
  profile.acceleration = std::bit_cast<float>(floatBits[3]);
  profile.deceleration = std::bit_cast<float>(floatBits[4]);
  profile.vibration = vibration;
  profile.tutorialPlayed = tutorialPlayed;
  profile.failCounter = failCounter;
  return profile;
}

inline std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

inline std::vector<ProfileCase> ProfileCases() {
  return {
      {"FirstStart", PlayerData(nullptr)},
      // 12.5, 0.1, 3.75, -2.25, 1e-3
      {"Level7", MakeProfile(7, 1250, 340, {0x41480000, 0x3dcccccd, 0x40700000, 0xc0100000, 0x3a83126f}, false,
                             true, 2)},
      // +inf, -inf, quiet NaN with payload, negative signalling NaN, -0
      {"LimitsA", MakeProfile(INT_MIN, INT_MAX, INT_MIN, {0x7f800000, 0xff800000, 0x7fc12345, 0xff800001, 0x80000000},
                              true, true, INT_MAX)},
      // smallest and largest denormal, negative denormal, largest finite, signalling NaN
      {"LimitsB", MakeProfile(INT_MAX, INT_MIN, -1, {0x00000001, 0x007fffff, 0x80000001, 0x7f7fffff, 0x7f800001},
                              false, false, INT_MIN)},
  };
}

inline void ExpectSameProfile(const PlayerData& actual, const PlayerData& expected) {
  EXPECT_EQ(actual.level, expected.level);
  EXPECT_EQ(actual.highscore, expected.highscore);
  EXPECT_EQ(actual.coins, expected.coins);
  EXPECT_EQ(Bits(actual.maxEnergy), Bits(expected.maxEnergy));
  EXPECT_EQ(Bits(actual.energyFillrate), Bits(expected.energyFillrate));
  EXPECT_EQ(Bits(actual.maxSpeed), Bits(expected.maxSpeed));
  EXPECT_EQ(Bits(actual.acceleration), Bits(expected.acceleration));
  EXPECT_EQ(Bits(actual.deceleration), Bits(expected.deceleration));
  EXPECT_EQ(actual.vibration, expected.vibration);
  EXPECT_EQ(actual.tutorialPlayed, expected.tutorialPlayed);
  EXPECT_EQ(actual.failCounter, expected.failCounter);
}
