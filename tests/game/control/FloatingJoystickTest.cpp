// The floating stick appears under the finger, steers the rigid-body character, and lets go
// when a level ends under a held finger.
#include "game/control/FloatingJoystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/RigidbodyCharacter.h"
#include "tests/game/control/ControlScene.h"

namespace game_testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kPress = {150, 200};  // in the stick's area, the lower half of the screen
// The ring is 400 panel units wide, which is 200 pixels at this screen's scale of 0.5.
constexpr float kRadius = 100.0f;       // pixels

class FloatingJoystickTest : public ControlSceneTest {
 protected:
  FloatingJoystick* stick = nullptr;

  // The stick is made inside BuildScene's callback, and the frame after it lets the ring hide
  // before a test looks at it.
  void Build() {
    BuildScene([&] { stick = Stick(); });
    Tick();
  }

  // Press and move take separate frames: the first puts the ring's centre at kPress, so the offset
  // in the second is measured from there. The finger stays down, and a test that wants it lifted
  // calls TouchUp itself.
  void Hold(Vector2 offset) {
    script.TouchDown(0, kPress);
    Tick();
    script.MoveTouch(0, kPress + offset);
    Tick();
  }

  bool RingShown() const { return stick->background->gameObject()->activeSelf(); }
};

TEST_F(FloatingJoystickTest, TheRingAppearsUnderTheFingerAndHidesWhenItLifts) {
  Build();
  EXPECT_FALSE(RingShown());
  Hold({50, -50});
  ASSERT_TRUE(RingShown());
  // The ring stays where the press began while the finger is 50 pixels away on both axes, which
  // gives 50 / 100 = 0.5 as the deflection.
  EXPECT_NEAR(stick->background->ScreenRect().center().x, kPress.x, 0.01f);
  EXPECT_NEAR(stick->background->ScreenRect().center().y, kPress.y, 0.01f);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-4f);
  script.TouchUp(0);
  Tick();
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(stick->Direction(), Vector2::zero());

  // The next press elsewhere brings the ring there.
  script.TouchDown(0, {400, 100});
  Tick();
  EXPECT_NEAR(stick->background->ScreenRect().center().x, 400.0f, 0.01f);
  // The ring is centred on the finger, so a press that has not moved yet steers nowhere.
  EXPECT_EQ(stick->Direction(), Vector2::zero());
}

TEST_F(FloatingJoystickTest, ALevelEndingUnderAHeldFingerLetsGoForGood) {
  Build();
  PlayLevel();
  // Twice the radius shows the clamp: the deflection reads exactly 1, not 2.
  Hold({0, 2 * kRadius});
  ASSERT_EQ(stick->Vertical(), 1.0f);
  game->LevelFinish(false);
  // No Tick since LevelFinish, so the stick must let go within the call itself and not in the next
  // frame.
  EXPECT_EQ(stick->Direction(), Vector2::zero());
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(stick->knob->anchoredPosition(), Vector2::zero());
  // The same finger goes on moving, then lifts.
  for (Vector2 offset : {Vector2{-80, 0}, Vector2{30, 60}}) {
    // The finger is still down, so these moves still reach the input. They must not bring the ring
    // back; that takes a lift and a new press.
    script.MoveTouch(0, kPress + offset);
    Tick();
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_FALSE(RingShown());
  }
  script.TouchUp(0);
  Tick();
  Hold({kRadius, 0});
  EXPECT_EQ(stick->Horizontal(), 1.0f) << "a new press steers again";
}

TEST_F(FloatingJoystickTest, ItListensForTheLevelsEndOnlyWhileEnabled) {
  Build();
  // Other objects in the scene may listen as well, so the test compares with this count and not
  // with a fixed number.
  const std::size_t listening = GameManager::OnLevelEnd.count();
  stick->SetEnabled(false);
  EXPECT_EQ(GameManager::OnLevelEnd.count(), listening - 1);
  stick->SetEnabled(true);
  EXPECT_EQ(GameManager::OnLevelEnd.count(), listening);
}

class RigidbodyCharacterTest : public FloatingJoystickTest {
 protected:
  RigidbodyCharacter* walker = nullptr;
  engine::Rigidbody* body = nullptr;

  // Hides the base fixture's Build, which makes the stick alone. The stick has to exist before the
  // walker is wired to it. The box is 2 units tall with its centre at y = 1, so it starts with its
  // soles on the floor, and 30 frames let it settle.
  void Build() {
    BuildScene([&] {
      stick = Stick();
      Floor();
      engine::GameObject* go = engine::GameObject::Create("Runner");
      go->transform()->SetPosition({0, 1, 0});
      go->AddComponent<engine::BoxCollider>()->size = {0.8f, 2, 0.8f};
      body = go->AddComponent<engine::Rigidbody>();
      body->constraints = engine::FreezeRotation;
      engine::GameObject* feet = engine::GameObject::Create("Feet");
      feet->transform()->SetParent(go->transform(), false);
      feet->transform()->SetLocalPosition({0, -1, 0});
      walker = go->AddComponent<RigidbodyCharacter>();
      walker->Ground = engine::LayerMask(1u << kGroundLayer);
      walker->joystick = stick;
    });
    Tick(30);
  }

  Vector3 position() const { return walker->transform()->position(); }
};

TEST_F(RigidbodyCharacterTest, TheStickWalksItAtSpeedFacingTheWayAndAReleaseStopsIt) {
  Build();
  const Vector3 start = position();
  // Hold's second frame already steers, so with the 59 that follow the walker is driven for 60
  // frames.
  Hold({-2 * kRadius, 0});  // full left
  Tick(59);                 // a second since the finger moved, give or take a physics step
  const Vector3 walked = position() - start;
  // The floor's friction on the sliding box takes about 0.1 unit per second.
  EXPECT_NEAR(walked.x, -walker->Speed, walker->Speed * 0.05f);
  EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
  EXPECT_NEAR(walker->transform()->forward().x, -1.0f, 1e-4f);

  script.TouchUp(0);
  Tick();
  // Measured one frame after the lift, so that the release has been handled before the standstill
  // is checked.
  const Vector3 stopped = position();
  Tick(60);
  EXPECT_NEAR(position().x, stopped.x, 1e-3f);
  EXPECT_NEAR(position().z, stopped.z, 1e-3f);
  EXPECT_NEAR(walker->transform()->forward().x, -1.0f, 1e-4f) << "keeps its facing";
}

TEST_F(RigidbodyCharacterTest, JumpGivesAnUpwardVelocityChangeOnlyFromTheGround) {
  Build();
  script.SetKey(engine::KeyCode::Space, true);
  Tick();
  script.SetKey(engine::KeyCode::Space, false);
  // The speed that gravity of 9.81 uses up over a rise of 2 units, about 6.26. The tolerance of
  // 0.2 leaves room for one physics step of gravity, 9.81 × 0.02.
  const float expected = std::sqrt(2.0f * 2.0f * 9.81f);
  EXPECT_NEAR(body->velocity().y, expected, 0.2f);
  Tick(12);
  const float rising = body->velocity().y;
  // The key was released above, so this counts as a new press. The body is still rising, and a
  // second jump would raise its velocity instead of letting gravity lower it.
  script.SetKey(engine::KeyCode::Space, true);
  Tick();
  EXPECT_LT(body->velocity().y, rising) << "no second jump in the air";
}

}  // namespace
}  // namespace game_testing
