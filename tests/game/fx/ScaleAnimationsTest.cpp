/*
 * Checks the components that animate an object's scale: the pop on enabling, the pop on a coin
 * credit, the repeating button pulse and the steady growth during play. Each test builds one or
 * two bare objects, sets the component's fields, starts the animation by activating the object or
 * through the game manager, and ticks frames while it watches the local scale. Where fields must
 * be in place before the first enabling, the object is made inactive before the component is
 * added. Peaks are checked as ranges because the scale moves in whole frame steps and may pass its
 * bound by part of one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/fx/BtnPulse.h"
#include "game/fx/ExpandByTime.h"
#include "game/fx/ScaleUpOnCoinCollect.h"
#include "game/fx/ScaleUpOnEnable.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

using engine::Vector3;

class ScaleAnimationsTest : public GameSceneTest {
 protected:
  /// Ticks until the frame budget runs out, noting the largest x scale seen.
  float TickNotingPeak(engine::Transform* t, int frames) {
    // Starts from the present scale, so an object that only shrinks reports its starting size and
    // not zero.
    float peak = t->localScale().x;
    for (int i = 0; i < frames; ++i) {
      Tick();
      peak = std::max(peak, t->localScale().x);
    }
    return peak;
  }
};

struct PopCase {
  const char* name;
  bool disable;
  bool stayThick;
  float m_speed;
  float expectedPeakAtLeast;
  Vector3 expectedEndScale;
  bool expectedActive;
};

// Covers the four ways a pop can be set up. A plain pop returns to its base, a vanishing one has a
// lower peak and ends inactive, and a thick one stays at 1.8 times the base, 3.6 here.
TEST_F(ScaleAnimationsTest, ScaleUpOnEnableSwellsAndSettlesOnItsBaseScale) {
  const PopCase cases[] = {
      {"defaults", false, false, -1.0f, 3.4f, Vector3::one() * 2.0f, true},
      {"vanishing pop-up", true, false, -1.0f, 2.6f, Vector3::one() * 2.0f, false},
      {"stays thick", false, true, -1.0f, 3.4f, Vector3::one() * 3.6f, true},
      {"speed 0 keeps 8", false, false, 0.0f, 3.4f, Vector3::one() * 2.0f, true},
  };
  for (const PopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Begin();
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->transform()->SetLocalScale(Vector3::one() * 2.0f);
    // Inactive while the component is added and filled in, so the activation below is the first
    // one it sees and it finds the case's values.
    popup->SetActive(false);
    auto* pop = popup->AddComponent<ScaleUpOnEnable>();
    pop->disable = c.disable;
    pop->stayThick = c.stayThick;
    pop->m_speed = c.m_speed;
    popup->SetActive(true);
    const float peak = TickNotingPeak(popup->transform(), 120);
    EXPECT_GE(peak, c.expectedPeakAtLeast);
    // One step is 8 times the base of 2 times 0.02 s, or 0.32. A pop that stops at the first step
    // past its bound overshoots by no more than that, which the 0.33 margin just covers.
    EXPECT_LT(peak, c.expectedPeakAtLeast + 0.33f) << "steps of 8 base scales per second at 0.02 s";
    EXPECT_EQ(popup->activeSelf(), c.expectedActive);
    const Vector3 end = popup->transform()->localScale();
    if (c.stayThick) {
      EXPECT_NEAR(end.x, c.expectedEndScale.x, 0.01f);
    } else {
      // Compared exactly, since a small error left behind by each pop would add up over many
      // replays of a pooled object.
      EXPECT_EQ(end.x, c.expectedEndScale.x) << "exactly the base scale, no round-off";
      EXPECT_EQ(end.y, c.expectedEndScale.y);
    }
  }
}

// The base scale is 1 here, so the vanishing peak starts at 1.3 and one step of 0.16 keeps it
// below 1.5. The 1.7 of a plain pop would fail the upper check, which shows that the second run
// still uses the vanishing bounds.
TEST_F(ScaleAnimationsTest, AVanishedPopupReplaysWithItsVanishBounds) {
  Begin();
  engine::GameObject* popup = engine::GameObject::Create("Popup");
  popup->SetActive(false);
  popup->AddComponent<ScaleUpOnEnable>()->disable = true;
  popup->SetActive(true);
  Tick(120);
  ASSERT_FALSE(popup->activeSelf());
  popup->SetActive(true);
  const float peak = TickNotingPeak(popup->transform(), 120);
  EXPECT_GE(peak, 1.3f);
  EXPECT_LT(peak, 1.5f);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(popup->transform()->localScale(), Vector3::one());
}

// Gravity is off so that the kick alone decides the velocity. The second reading, 60 frames later,
// would differ from 3 if the force were applied again.
TEST_F(ScaleAnimationsTest, ThickPopKicksItsBodyOnce) {
  Begin();
  engine::GameObject* popup = engine::GameObject::Create("Popup");
  popup->SetActive(false);
  auto* body = popup->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  auto* pop = popup->AddComponent<ScaleUpOnEnable>();
  pop->stayThick = true;
  pop->rb = body;
  pop->force = {0, 3, 0};
  popup->SetActive(true);
  Tick(60);
  EXPECT_NEAR(body->velocity().y, 3.0f, 1e-4f);
  Tick(60);
  EXPECT_NEAR(body->velocity().y, 3.0f, 1e-4f);
}

// The second credit arrives one frame into the first pop. The scale must go on growing from where
// it was, and 60 more frames are enough to bring it back to exactly 1.
TEST_F(ScaleAnimationsTest, CoinPopIgnoresACreditDuringAPop) {
  Begin();
  engine::GameObject* counter = engine::GameObject::Create("Counter");
  auto* pop = counter->AddComponent<ScaleUpOnCoinCollect>();
  pop->scaleSpeed = 6.0f;
  game->StartGame();
  game->OnCoinCollect(1, false);
  Tick();
  const float afterFirstFrame = counter->transform()->localScale().x;
  game->OnCoinCollect(1, false);  // a restart would drop the scale back to 0.1
  Tick();
  EXPECT_GT(counter->transform()->localScale().x, afterFirstFrame);
  Tick(60);
  EXPECT_EQ(counter->transform()->localScale(), Vector3::one());

  // A pop cut short by hiding the counter leaves it at its size and ready to pop again.
  game->OnCoinCollect(1, false);
  Tick(2);
  counter->SetActive(false);
  EXPECT_EQ(counter->transform()->localScale(), Vector3::one());
  counter->SetActive(true);
  game->OnCoinCollect(1, false);
  Tick(2);
  EXPECT_NE(counter->transform()->localScale(), Vector3::one());
}

// Counts the frames until the button hides itself. The sum is 100 + 300 + 121 = 521, and the
// tolerance of 6 allows for rounding at the turning points.
TEST_F(ScaleAnimationsTest, ComboPulseHidesAfterThreePulsesAndRestartsFromNothing) {
  Begin();
  engine::GameObject* button = engine::GameObject::Create("Combo");
  button->SetActive(false);
  auto* pulse = button->AddComponent<BtnPulse>();
  pulse->combo = true;
  pulse->wait = true;
  button->SetActive(true);
  EXPECT_EQ(pulse->currentRatio, 0.0f);
  int frames = 0;
  // The cap of 1000 frames turns a pulse that does not hide into a failed assertion instead of an
  // endless loop.
  while (button->activeSelf() && frames < 1000) {
    Tick();
    ++frames;
  }
  ASSERT_FALSE(button->activeSelf());
  // 0 → 2 in 100 frames, two more swings of 75 each down and up, then 2 s (120 frames) held.
  EXPECT_NEAR(frames, 100 + 2 * 150 + 121, 6);
  EXPECT_NEAR(button->transform()->localScale().x, 2.0f, 0.02f) << "held at its largest size";
  button->SetActive(true);
  EXPECT_EQ(pulse->currentRatio, 0.0f);
}

// Growth waits for the level to start. At 1 unit per second the blob needs about a second to go
// from 1 to 2, so 120 ticks are plenty, and the component is gone by then. It may stop a little
// short of the target but must not pass it.
TEST_F(ScaleAnimationsTest, ExpandByTimeGrowsOnlyInPlayAndRemovesItselfAtItsTarget) {
  Begin();
  engine::GameObject* blob = engine::GameObject::Create("Blob");
  auto* expand = blob->AddComponent<ExpandByTime>();
  expand->growSpeed = 1.0f;
  expand->scaleVector = Vector3::one();
  expand->maxScale = Vector3::one() * 2.0f;
  Tick(30);
  EXPECT_EQ(blob->transform()->localScale(), Vector3::one()) << "the level is not being played";
  EXPECT_NE(blob->GetComponent<ExpandByTime>(), nullptr);

  game->StartGame();
  Tick(120);
  EXPECT_EQ(blob->GetComponent<ExpandByTime>(), nullptr);
  const float reached = blob->transform()->localScale().x;
  EXPECT_GT(reached, 1.7f);
  EXPECT_LE(reached, 2.0f);

  // The level is already running here, so the first tick acts at once. At 1.9 the object counts as
  // close enough to 2: the component goes and the scale is left as it was.
  engine::GameObject* near = engine::GameObject::Create("Near");
  near->transform()->SetLocalScale(Vector3::one() * 1.9f);
  auto* close = near->AddComponent<ExpandByTime>();
  close->growSpeed = 1.0f;
  close->scaleVector = Vector3::one();
  close->maxScale = Vector3::one() * 2.0f;
  Tick();
  EXPECT_EQ(near->GetComponent<ExpandByTime>(), nullptr);
  EXPECT_EQ(near->transform()->localScale().x, 1.9f);
}

}  // namespace
}  // namespace game_testing
