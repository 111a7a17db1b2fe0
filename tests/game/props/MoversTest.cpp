/*
 * Runs the moving and turning props frame by frame and compares their transforms with positions
 * and angles worked out by hand. A tick is a sixtieth of a second, so the tick counts stand for
 * travel times. Some movers also depend on the game's state or on collisions, which the tests
 * supply by finishing levels and calling the collision handler directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Transform.h"
#include "game/props/ApproachMovers.h"
#include "game/props/PathMovers.h"
#include "game/props/Turners.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

class MoversTest : public GameSceneTest {
 protected:
  void SetUp() override { Begin(); }

  static engine::Transform* Point(engine::Vector3 at) {
    engine::GameObject* o = engine::GameObject::Create("Point");
    o->transform()->SetPosition(at);
    return o->transform();
  }

  // Makes a shuttle with an 8-unit path from x = -4 to x = 4 at z = 10. The batch lives until the
  // return, so the speed and both end points are set within it.
  MoveBetweenPoints* Shuttle(float speed) {
    engine::World::Batch batch(*world);
    auto* shuttle = engine::GameObject::Create("Shuttle")->AddComponent<MoveBetweenPoints>();
    shuttle->moveSpeed = speed;
    shuttle->leftBoundary = Point({-4, 0, 10});
    shuttle->rightBoundary = Point({4, 0, 10});
    return shuttle;
  }
};

// The speed counts crossings per second, not units: at 0.5 one crossing takes 2 s, or 120 ticks.
// The shuttle starts at the left end, so after 60 ticks it is halfway, at x = 0.
TEST_F(MoversTest, AShuttleAtHalfSpeedReachesTheRightInTwoSecondsAndIsBackInFour) {
  MoveBetweenPoints* shuttle = Shuttle(0.5f);
  Tick(60);
  EXPECT_NEAR(shuttle->transform()->position().x, 0.0f, 0.01f);
  Tick(60);
  EXPECT_NEAR(shuttle->transform()->position().x, 4.0f, 0.01f);
  Tick(120);
  EXPECT_NEAR(shuttle->transform()->position().x, -4.0f, 0.01f);
  EXPECT_EQ(shuttle->transform()->position().z, 10.0f);
}

TEST_F(MoversTest, AShuttleStopsForAWinAndForAStopLayerButNotForAFail) {
  MoveBetweenPoints* shuttle = Shuttle(0.5f);
  PlayLevel();
  game->LevelFinish(false);
  Tick(30);
  const float afterFail = shuttle->transform()->position().x;
  Tick(30);
  EXPECT_NE(shuttle->transform()->position().x, afterFail) << "still moving behind the retry screen";

  // Held through a Ref because the mover is destroyed during the test; the Ref then reads as
  // false, where a raw pointer could not be tested.
  engine::Ref<MoveBetweenPoints> stopped = Shuttle(1.0f);
  stopped->stopLayer = engine::LayerMask(1u << 9);
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  engine::Collision hit;
  hit.gameObject = wall;
  stopped->OnCollisionEnter(hit);
  Tick();
  EXPECT_TRUE(stopped) << "another layer does not stop it";
  wall->layer = 9;
  stopped->OnCollisionEnter(hit);
  // The removal is checked only after a tick has passed since the hit.
  Tick();
  EXPECT_FALSE(stopped);

  engine::Ref<MoveBetweenPoints> won = shuttle;
  game->PlayAgain();
  PlayLevel();
  game->LevelFinish(true);
  Tick();
  EXPECT_FALSE(won) << "a win removes the mover";
}

TEST_F(MoversTest, APlatformWithoutASpeedDrawsOneAndStaysWithinSixOfItsStart) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    MovingPlatform* platform = engine::GameObject::Create("Platform")->AddComponent<MovingPlatform>();
    platform->transform()->SetPosition({2, 1, 30});
    Tick();
    EXPECT_GE(platform->speed, 1.0f);
    EXPECT_LE(platform->speed, 15.0f);
    float low = 2, high = 2;
    for (int i = 0; i < 240; ++i) {
      Tick();
      const engine::Vector3 p = platform->transform()->position();
      ASSERT_GE(p.x, 2.0f - 6.0f);
      ASSERT_LE(p.x, 2.0f + 6.0f);
      ASSERT_EQ(p.y, 1.0f);
      ASSERT_EQ(p.z, 30.0f);
      low = std::min(low, p.x);
      high = std::max(high, p.x);
    }
    // Four seconds at more than 6 units a second cover over 24 units, enough for 6 out to one end
    // and 12 back to the other. Slower platforms may not get that far, so for them only the limits
    // are checked. The exact comparison requires the turn to happen right on the end.
    if (platform->speed > 6.0f) {
      EXPECT_TRUE(low == -4.0f && high == 8.0f) << "turns at both ends";
    }
    engine::Object::Destroy(platform->gameObject());
  }
}

TEST_F(MoversTest, AGlideToTheTargetHidesThingsAndItselfOnArrival) {
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  auto* glide = engine::GameObject::Create("Glider")->AddComponent<MoveToTarget>();
  glide->target = Point({0, 0, 5});
  glide->speed = 6;
  glide->disableOnReach = {sign};
  Tick(30);
  EXPECT_EQ(glide->transform()->position(), engine::Vector3(0, 0, 0)) << "waits for MoveObject";
  glide->MoveObject();
  Tick(2);
  const float early = glide->transform()->position().z;
  Tick(2);
  // The first two ticks cover the distance early; the next two must cover less.
  EXPECT_LT(glide->transform()->position().z - early, early) << "slows as it nears";
  Tick(120);
  EXPECT_FALSE(glide->move);
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_FALSE(glide->gameObject()->activeSelf()) << "stayActive clear: it hides itself";
}

TEST_F(MoversTest, ARiserRisesBySetHeightFromWhereverItWasEnabled) {
  auto* riser = engine::GameObject::Create("Riser")->AddComponent<MoveUp>();
  riser->dy = 2;
  riser->moveSpeed = 5;
  Tick(120);
  EXPECT_NEAR(riser->transform()->position().y, 2.0f, 0.01f);
  // Together with the check above, this requires the riser to approach from below and not
  // overshoot.
  EXPECT_LE(riser->transform()->position().y, 2.0f);
  riser->gameObject()->SetActive(false);
  riser->gameObject()->SetActive(true);
  Tick(120);
  // The second rise starts from where the first one ended, so both shortfalls add up and the
  // tolerance is doubled.
  EXPECT_NEAR(riser->transform()->position().y, 4.0f, 0.02f) << "enabled again, it rises again";
}

// At 90 degrees a second a step of 0.02 s turns 1.8 degrees, and at 45 it turns 0.9. The tolerance
// of 0.5 is smaller than either, so one step too many or too few fails. Of the two props turning
// about the vertical, only the one with optionTwo set loses its starting tilt.
TEST_F(MoversTest, TurnersSpinOnPhysicsStepsAndTiltTowardTheirTarget) {
  auto* free = engine::GameObject::Create("Free")->AddComponent<Rotate>();
  free->directionVector = {0, 0, 90};
  auto* upright = engine::GameObject::Create("Upright")->AddComponent<Rotate>();
  upright->transform()->SetEulerAngles({30, 0, 20});
  upright->fixOneAxis = upright->optionTwo = true;
  upright->speed = 45;
  auto* tilted = engine::GameObject::Create("Tilted")->AddComponent<Rotate>();
  tilted->transform()->SetEulerAngles({30, 0, 0});
  tilted->fixOneAxis = true;
  tilted->speed = 45;
  Tick(60);  // 50 physics steps of 0.02 s
  EXPECT_NEAR(free->transform()->localEulerAngles().z, 90.0f, 0.5f);
  const engine::Vector3 u = upright->transform()->eulerAngles();
  EXPECT_NEAR(u.y, 45.0f, 0.5f);
  EXPECT_NEAR(u.x, 0.0f, 0.01f) << "stands upright";
  EXPECT_NEAR(u.z, 0.0f, 0.01f);
  EXPECT_NEAR(tilted->transform()->eulerAngles().y, 45.0f, 0.5f) << "turns about the vertical, keeping its tilt";
  EXPECT_NEAR(tilted->transform()->eulerAngles().x, 30.0f, 0.5f);

  auto* looker = engine::GameObject::Create("Looker")->AddComponent<LookAtTarget>();
  looker->target = Point({5, 10, 10});
  Tick();
  const engine::Vector3 e = looker->transform()->localEulerAngles();
  // The ground distance is sqrt(25 + 100), about 11.18, and the height 10, so the pitch is about
  // 41.8 degrees. Looking up is a negative turn about x, which reads back as about 318.2.
  const float pitch = std::atan2(10.0f, std::sqrt(125.0f)) * 180.0f / 3.14159265f;  // up over the ground distance
  EXPECT_NEAR(e.x, 360.0f - pitch, 0.1f) << "tilts up toward the target, a turn about x alone";
  EXPECT_EQ(e.y, 0.0f);
  EXPECT_EQ(e.z, 0.0f);
}

}  // namespace
}  // namespace game_testing
