/*
 * Runs a real World with chosen frame lengths and compares the FixedUpdate calls and the clocks
 * with the expected step plan. StepCounter counts its calls and keeps the deltaTime it last saw
 * inside a step. Each case gets a fresh World, so no remainder carries over from the one before.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct StepCounter : Component {
  int steps = 0;
  float deltaSeen = 0.0f;
  void FixedUpdate() {
    ++steps;
    deltaSeen = Time::deltaTime();
  }
};

// The same table as the planner's, counted as FixedUpdate calls of a real world.
TEST(WorldFixedSteps, StepCountTable) {
  struct Case {
    const char* what;
    float frameLength;
    int frames;
    float timeScale;
    int steps;
  };
  const Case cases[] = {
      {"30 Hz for 10 s", 1.0f / 30, 300, 1.0f, 500},
      {"60 Hz for 10 s", 1.0f / 60, 600, 1.0f, 500},
      {"144 Hz for 10 s", 1.0f / 144, 1440, 1.0f, 500},
      {"a 1 s hitch counts as 1/3 s", 1.0f, 1, 1.0f, 16},
      {"time scale 0", 1.0f / 60, 600, 0.0f, 0},
      {"time scale 2 at 60 Hz", 1.0f / 60, 60, 2.0f, 100},
  };
  for (const Case& c : cases) {
    World world;
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    world.Run(c.frames, c.frameLength);
    EXPECT_EQ(counter->steps, c.steps) << c.what;
    // Without a step deltaSeen keeps its initial 0, so there is nothing to compare.
    if (c.steps > 0) {
      EXPECT_FLOAT_EQ(counter->deltaSeen, 0.02f) << "deltaTime inside a fixed step";
    }
  }
}

TEST(WorldFixedSteps, AHitchAdvancesGameTimeByTheCapOnly) {
  World world;
  world.Tick(1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  // Fixed time moves in whole steps: 16 of them make 0.32 s, and the rest of the capped third
  // waits.
  EXPECT_FLOAT_EQ(Time::fixedTime(), 16 * 0.02f);
  Time::SetTimeScale(0.0f);
  world.Tick(0.5f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  // Real time is neither capped nor scaled: 1.0 s plus 0.5 s.
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.5f);
}

}  // namespace
}  // namespace engine
