/*
 * Checks the static helpers of QuenbryUtils, from pointer movement and curve maths to a scale
 * coroutine, stored preferences, the surviving instance and random enum draws. Cases that need a
 * running world use the fixture, which plugs a scripted input source into the world's input system
 * and advances frames with Tick. The maths cases call the helpers directly and compare against
 * hand-worked values. Because lastPos is static, the finger case sets it first instead of relying
 * on what an earlier case left there.
 */
#include "game/util/QuenbryUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using Quenbry::Utils::QuenbryUtils;

class QuenbryUtilsTest : public engine::testing::WorldTest {
 protected:
  QuenbryUtilsTest() { world.System<engine::InputSystem>().SetSource(&input); }
  // The input system holds only a pointer to the member, and the member is destroyed before the
  // base class and its world, so the source must be detached here.
  ~QuenbryUtilsTest() override { world.System<engine::InputSystem>().SetSource(nullptr); }
  engine::ScriptedInput input;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(QuenbryUtilsTest, MouseInputIsTheFingersMovementWhileDownAndZeroOtherwise) {
  input.TouchDown(3, {100, 200});
  Tick();
  // A non-zero marker: any reset of lastPos by GetMouseInput shows up as a change from (5, 5).
  QuenbryUtils::lastPos = {5, 5};
  auto still = QuenbryUtils::GetMouseInput();
  EXPECT_EQ(still[0], 0.0f);  // the frame a finger lands has no movement yet
  input.MoveTouch(3, {120, 190});
  Tick();
  auto moved = QuenbryUtils::GetMouseInput();
  // The result is the step since the previous frame: 120 - 100 = 20 across and 190 - 200 = -10
  // down.
  EXPECT_EQ(moved[0], 20.0f);
  EXPECT_EQ(moved[1], -10.0f);
  EXPECT_EQ(QuenbryUtils::lastPos, engine::Vector2(5, 5));  // only a lifted finger clears it

  input.TouchUp(3);
  Tick(2);
  // With no finger left, the same call returns zero and also wipes the marker set above.
  auto up = QuenbryUtils::GetMouseInput();
  EXPECT_EQ(up[0], 0.0f);
  EXPECT_EQ(up[1], 0.0f);
  EXPECT_EQ(QuenbryUtils::lastPos, engine::Vector2(0, 0));
}

TEST_F(QuenbryUtilsTest, MouseDragStandsInForAFinger) {
  input.SetPointerPosition({50, 50});
  input.PointerDown(0);
  Tick();
  input.SetPointerPosition({42, 50});
  Tick();
  // No touch exists here, so the movement comes from the held button's pointer: 42 - 50 = -8.
  EXPECT_EQ(QuenbryUtils::GetMouseInput()[0], -8.0f);
}

TEST(QuenbryMaths, ParabolaRunsFromStartToEndOverItsHeight) {
  const Vector3 start{0, 1, 0}, end{4, 3, 8};
  // The expected values are the straight line from start to end plus an arc of 4 × height × t × (1
  // - t) in y. At t = 0.5 the arc adds the full 5; at t = 1.5 it adds 4 × 5 × 1.5 × -0.5 = -15 to
  // the end's y of 3.
  struct Case {
    float t;
    Vector3 expected;
  } cases[] = {
      {0.0f, start},
      {1.0f, end},
      {0.5f, {2, 2 + 5, 4}},
      {1.5f, {4, 3 - 3 * 5, 8}},  // horizontally held at the end, the arc goes on below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(QuenbryUtils::Parabola(start, end, 5.0f, c.t), c.expected, 1e-4f);
  }
}

TEST(QuenbryMaths, CircleStartsAtTheTopAndTurnsTowardPlusX) {
  const Vector3 c{1, 2, 3};
  ExpectNear(QuenbryUtils::Circle(0, c, 2), c + Vector3(0, 2, 0));
  // Angles are in degrees; x follows the sine and y the cosine, so 90 degrees at radius 2 gives
  // the offset (2, 0, 0). The centre's z is kept.
  ExpectNear(QuenbryUtils::Circle(90, c, 2), c + Vector3(2, 0, 0));
  ExpectNear(QuenbryUtils::Circle(180, c, 2), c + Vector3(0, -2, 0));
}

TEST(QuenbryMaths, DampedSineWaveIsADecayingCosine) {
  // At time 0 neither decay nor swing has any effect, which leaves the cosine of the phase alone.
  for (float decay : {0.0f, 1.0f, 7.0f})
    for (float swing : {0.5f, 3.0f}) EXPECT_FLOAT_EQ(QuenbryUtils::DampedSineWave(0, decay, swing, 0.7f), std::cos(0.7f));
  // Time 2 with decay 0.5 gives the factor exp(-1), and with swing 1 the angle is 2 radians.
  EXPECT_NEAR(QuenbryUtils::DampedSineWave(2, 0.5f, 1.0f, 0.0f), std::exp(-1.0f) * std::cos(2.0f), 1e-6f);
}

TEST(QuenbryMaths, BallisticVelocityLandsOnTheTarget) {
  // Flown under gravity for the time the horizontal speed needs, the launch reaches a target at
  // its own height (for other heights the arc is an approximation).
  const Vector3 from{1, 2, 2}, to{7, 2, 10};
  for (float angle : {30.0f, 45.0f, 60.0f}) {
    SCOPED_TRACE(angle);
    const Vector3 v = QuenbryUtils::BallisticVel(from, to, angle);
    const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
    EXPECT_NEAR(std::atan2(v.y, horizontal) * 180.0f / 3.14159265f, angle, 0.01f);
    // The offsets are 6 in x and 8 in z, and √(36 + 64) = 10.
    const float time = 10.0f / horizontal;  // 10 units apart on the ground
    const Vector3 landed = from + v * time + Vector3(0, -9.81f, 0) * (0.5f * time * time);
    ExpectNear(landed, to, 1e-3f);
  }
  // A launch angle of 0 gives a y that is infinite or NaN, so callers must not pass it on as a
  // usable velocity.
  EXPECT_FALSE(std::isfinite(QuenbryUtils::BallisticVel({0, 0, 5}, 0.0f).y));
}

TEST_F(QuenbryUtilsTest, BumpSwellsToItsMaximumAndSettlesOnTheBaseScale) {
  // Bump is static and only supplies the routine; a component has to run it, and the holder keeps
  // that apart from the piece being scaled.
  auto* holder = engine::GameObject::Create("Holder")->AddComponent<QuenbryUtils>();
  engine::Transform* piece = engine::GameObject::Create("Piece")->transform();
  piece->SetLocalScale({2, 1, 4});
  holder->StartCoroutine(QuenbryUtils::Bump(1.5f, piece, 8.0f, 0.0f));
  float widest = 0.0f;
  // Growing by 0.5 at 8 per second takes about 4 frames of 1/60 s, so 30 frames leave ample time
  // to swell and settle.
  for (int frame = 0; frame < 30; ++frame) {
    Tick();
    widest = std::max(widest, piece->localScale().x);
  }
  EXPECT_GE(widest, 3.0f);
  // The scale moves in whole frame steps, so it may pass the peak of 2 × 1.5 = 3 by less than one
  // step: 8 / 60 of the factor times the base x of 2, about 0.27.
  EXPECT_LT(widest, 3.0f + 2 * 8.0f / 60.0f);
  EXPECT_EQ(piece->localScale(), Vector3(2, 1, 4));

  // A maximum of 1 or less changes nothing: the routine ends on the base scale at once.
  holder->StartCoroutine(QuenbryUtils::Bump(0.8f, piece, 8.0f, 0.0f));
  Tick(3);
  EXPECT_EQ(piece->localScale(), Vector3(2, 1, 4));
}

TEST_F(QuenbryUtilsTest, StoppedBumpLeavesTheScaleWhereItWas) {
  auto* holder = engine::GameObject::Create("Holder")->AddComponent<QuenbryUtils>();
  engine::Transform* piece = engine::GameObject::Create("Piece")->transform();
  holder->StartCoroutine(QuenbryUtils::Bump(1.5f, piece, 8.0f, 0.0f));
  // Three frames stop the routine partway, since the swell alone needs nearly four. Nothing else
  // restores the base scale, so the piece keeps the held one.
  Tick(3);
  holder->StopAllCoroutines();
  const Vector3 held = piece->localScale();
  Tick(10);
  EXPECT_GT(held.x, 1.0f);
  EXPECT_EQ(piece->localScale(), held);
}

TEST(QuenbryPrefs, DefaultsAreStoredTheFirstTimeTheyAreAskedFor) {
  TempFolder folder;
  // Locals are destroyed in reverse order, so the world lives entirely within the redirected path
  // and the folder goes last.
  engine::ScopedPersistentDataPath path{folder.path()};
  engine::World world;
  EXPECT_EQ(QuenbryUtils::GetIntPlayerPref("laps", 5), 5);
  // Reading with a different fallback, 0, proves that the default 5 was written and not merely
  // returned.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("laps", 0), 5);
  EXPECT_EQ(QuenbryUtils::GetIntPlayerPref("laps", 9), 5);
  EXPECT_EQ(QuenbryUtils::GetFloatPlayerPref("gain", 0.25f), 0.25f);
  EXPECT_EQ(QuenbryUtils::GetFloatPlayerPref("gain", 4.0f), 0.25f);
}

TEST_F(QuenbryUtilsTest, TheFirstInstanceStaysAndLaterOnesRemoveTheirObject) {
  auto* first = engine::GameObject::Create("First")->AddComponent<QuenbryUtils>();
  // A Ref is used because the object is destroyed during the test; a raw pointer could not be
  // checked afterwards.
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");  // freed at the frame's end
  second->AddComponent<QuenbryUtils>();
  Tick();
  EXPECT_EQ(QuenbryUtils::Instance.get(), first);
  EXPECT_TRUE(!second || second->isDestroyed());
  EXPECT_FALSE(engine::GameObject::Find("Second"));
  EXPECT_EQ(first->gameObject()->scene(), &world.persistentScene());
}

enum class OneValue { Only = 7 };
// The values are negative, out of order and full of gaps, so a draw that cast an index to the enum
// would fail the check below.
enum class Spread { A = -3, B = 10, C = 2 };

TEST(QuenbryRandom, RandomEnumValueDrawsEveryDeclaredValue) {
  engine::RegisterEnum<OneValue>("OneValue", {{"Only", OneValue::Only}});
  engine::RegisterEnum<Spread>("Spread", {{"A", Spread::A}, {"B", Spread::B}, {"C", Spread::C}});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(QuenbryUtils::RandomEnumValue<OneValue>(), OneValue::Only);
  bool seen[3] = {};
  // With even draws, the chance that 200 of them miss one of three values is negligible, about 3 ×
  // (2/3)^200.
  for (int i = 0; i < 200; ++i) {
    Spread s = QuenbryUtils::RandomEnumValue<Spread>();
    ASSERT_TRUE(s == Spread::A || s == Spread::B || s == Spread::C);
    seen[s == Spread::A ? 0 : s == Spread::B ? 1 : 2] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
