// Small tools shared by the tests: a headless world fixture and a recorder of calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine::testing {

/// A fresh headless World per test, ticked in fixed frames of 1/60 s unless told otherwise.
class WorldTest : public ::testing::Test {
 protected:
  World world;
  void Tick(int frames = 1, float frameLength = 1.0f / 60.0f) { world.Run(frames, frameLength); }
};

/// Collects the names of calls in order, for lifecycle and event order checks.
struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
  void Clear() { calls.clear(); }
};

}  // namespace engine::testing
