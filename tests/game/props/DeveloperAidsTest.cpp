/*
 * Checks a frame-rate limiter as a plain function and two pointer-driven components inside a test
 * world. The component tests feed presses through a scripted input source and advance time with
 * Tick, so each result depends only on the number of ticks between press and release.
 */
#include "game/props/DeveloperAids.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

struct CapCase {
  float maxFrames;
  float frameLength;
  float raisedTo;
  int sleepMs;
};

// A cap of 2 is raised to 4, so a frame may last 250 ms; 50 are used and 200 remain. At 30 the
// rest is 33.3 - 12.5 = 20.8 ms, cut to 20, and a frame of 40 ms is already late, giving 0.
TEST(FrameRateLimiterTest, SleepsTheRestOfTheCappedFrameAndNeverAtSixtyOrMore) {
  for (const CapCase& c : {CapCase{2, 0.05f, 4, 200}, CapCase{60, 0.001f, 60, 0}, CapCase{9999, 0, 9999, 0},
                           CapCase{30, 0.0125f, 30, 20}, CapCase{30, 0.04f, 30, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.maxFrames << " fps cap, frame of " << c.frameLength << " s");
    // A copy, because the call writes the raised cap back into its argument.
    float cap = c.maxFrames;
    EXPECT_EQ(FrameRateLimiter::SleepMilliseconds(cap, c.frameLength), c.sleepMs);
    EXPECT_EQ(cap, c.raisedTo);
  }
}

class PointerAidsTest : public engine::testing::WorldTest {
 protected:
  engine::ScriptedInput script;
  void SetUp() override { world.System<engine::InputSystem>().SetSource(&script); }
};

TEST_F(PointerAidsTest, HoldingOnePointSixSecondsSpawnsThreeSpheresWithoutColliders) {
  engine::GameObject* spawner = engine::GameObject::Create("Spawner");
  spawner->transform()->SetPosition({1, 2, 3});
  spawner->AddComponent<SpawnCubes>();
  script.PointerDown(0);
  Tick(96);  // 1.6 s
  script.PointerUp(0);
  // A further second with the pointer up must add no sphere.
  Tick(60);
  std::vector<engine::SphereCollider*> spheres = world.FindObjectsOfType<engine::SphereCollider>(true);
  ASSERT_EQ(spheres.size(), 3u);
  for (engine::SphereCollider* s : spheres) {
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->transform()->position(), engine::Vector3(1, 2, 3));
  }
}

TEST_F(PointerAidsTest, EveryReleasePlaysTheBurst) {
  auto* clicker = engine::GameObject::Create("Clicker")->AddComponent<PlayOnMouseUp>();
  clicker->ps = engine::GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
  script.PointerDown(0);
  Tick(3);
  EXPECT_FALSE(clicker->ps->isPlaying());
  script.PointerUp(0);
  Tick();
  EXPECT_TRUE(clicker->ps->isPlaying());
}

}  // namespace
