#include "game/ui/Tutorial.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kRiderLayer = 8;

/// Rides forward at a steady speed on every physics step, so a frozen game holds it in place.
class Rider : public engine::Behaviour {
 public:
  void FixedUpdate() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    body->MovePosition(body->position() + engine::Vector3(0, 0, 5.0f * engine::Time::fixedDeltaTime()));
  }
};

// A rider riding through a tutorial volume that spans z = 4..6, one physics step per frame.
class TutorialTest : public engine::testing::WorldTest {
 protected:
  engine::ScriptedInput script;
  engine::Ref<Player> player = engine::GameObject::Create("Profile")->AddComponent<Player>();
  engine::GameObject* rider = nullptr;
  engine::GameObject *hint = nullptr, *releaseHint = nullptr, *meta = nullptr, *extended = nullptr;
  engine::Ref<Tutorial> tutorial;
  engine::BoxCollider* volume = nullptr;

  void Build(int level) {
    world.System<engine::InputSystem>().SetSource(&script);
    if (player) player->level = level;
    rider = engine::GameObject::Create("Rider");
    rider->layer = kRiderLayer;
    rider->AddComponent<engine::Rigidbody>()->isKinematic = true;
    rider->AddComponent<engine::SphereCollider>();
    rider->AddComponent<Rider>();
    hint = engine::GameObject::Create("Hold hint");
    releaseHint = engine::GameObject::Create("Release hint");
    meta = engine::GameObject::Create("Short finish");
    meta->tag = "LevelEnding";
    extended = engine::GameObject::Create("Extended layout");

    engine::GameObject* zone = engine::GameObject::Create("Tutorial");
    zone->transform()->SetPosition({0, 0, 5});
    volume = zone->AddComponent<engine::BoxCollider>();
    volume->size = {4, 4, 2};
    volume->isTrigger = true;
    tutorial = zone->AddComponent<Tutorial>();
    tutorial->playerLayer = engine::LayerMask(1u << kRiderLayer);
    tutorial->hintText = hint;
    tutorial->releaseHint = releaseHint;
    tutorial->meta = meta;
    tutorial->extended = extended;
    tutorial->coll = volume;
    Tick();
  }

  void Frames(int frames) { world.Run(frames, engine::Time::fixedDeltaTime()); }
  float RiderZ() const { return rider->transform()->position().z; }

  /// Rides on until the rider passes `z`; false if it has not within a few seconds.
  bool RideUntil(float z) {
    for (int i = 0; i < 500 && RiderZ() < z; ++i) Frames(1);
    return RiderZ() >= z;
  }

  /// Rides on until the game freezes; false if it never does within `frames`.
  bool RideUntilFrozen(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (engine::Time::timeScale() == 0.0f) return true;
    }
    return false;
  }
};

TEST_F(TutorialTest, FreezesUntilTheHoldAndAgainOnEveryReleaseInside) {
  Build(1);
  EXPECT_FALSE(extended->activeSelf());
  ASSERT_TRUE(RideUntilFrozen(100));
  EXPECT_GT(RiderZ(), 3.0f);
  EXPECT_LT(RiderZ(), 7.0f);
  EXPECT_TRUE(hint->activeSelf());
  const float frozenAt = RiderZ();
  Frames(10);
  EXPECT_EQ(RiderZ(), frozenAt) << "nothing moves while frozen";

  script.PointerDown(0);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "touching resumes at once";
  EXPECT_FALSE(hint->activeSelf());
  Frames(3);
  EXPECT_GT(RiderZ(), frozenAt);

  script.PointerUp(0);
  ASSERT_TRUE(RideUntilFrozen(2)) << "a release inside the volume freezes again";
  EXPECT_TRUE(hint->activeSelf());
  script.PointerDown(0);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Held through the volume; the parameter says whether the finger is still down a second after
// the rider left it.
class TutorialReleaseTest : public TutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialReleaseTest, OnlyAHoldLastingASecondPastTheVolumeWaitsForTheRelease) {
  const bool holding = GetParam();
  Build(1);
  script.PointerDown(0);
  ASSERT_TRUE(RideUntil(6.8f)) << "held, the rider rides through";  // just out of the volume
  if (!holding) script.PointerUp(0);
  bool froze = false;
  for (int i = 0; i < 40; ++i) {  // under a second since leaving
    Frames(1);
    froze = froze || engine::Time::timeScale() == 0.0f;
  }
  EXPECT_FALSE(froze);
  EXPECT_TRUE(volume->enabled());
  Frames(15);
  EXPECT_FALSE(volume->enabled()) << "switched off a second after the rider left";
  EXPECT_EQ(engine::Time::timeScale(), holding ? 0.0f : 1.0f);
  EXPECT_EQ(releaseHint->activeSelf(), holding);
  EXPECT_FALSE(hint->activeSelf());
  Frames(10);
  EXPECT_EQ(engine::Time::timeScale(), holding ? 0.0f : 1.0f) << "frozen until the finger lifts";

  script.PointerUp(0);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(releaseHint->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  // The lesson is over: a later hold on this level flies on, it never freezes the game again.
  script.PointerDown(0);
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "held for " << i + 1 << " frames after the lesson";
  }
  EXPECT_FALSE(releaseHint->activeSelf());
  script.PointerUp(0);
  Frames(5);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Finger, TutorialReleaseTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "StillHolding" : "ReleasedEarly";
                         });

TEST_F(TutorialTest, FromTheSecondLevelTheExtendedLayoutShowsInstead) {
  Build(3);
  EXPECT_FALSE(tutorial) << "gone before the first frame ends";
  EXPECT_FALSE(meta->activeSelf());
  EXPECT_EQ(meta->tag, "Untagged");
  EXPECT_TRUE(extended->activeSelf());
}

TEST_F(TutorialTest, WithoutAProfileTheTutorialRemovesItself) {
  engine::Object::DestroyImmediate(player->gameObject());
  Build(1);
  EXPECT_FALSE(tutorial);
  EXPECT_TRUE(meta->activeSelf());
}

}  // namespace
