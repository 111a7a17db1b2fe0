/*
 * Follows screen elements frame by frame: coins and diamonds flying to a counter, an image fading
 * and a shine sweeping across. SetUp makes a panel at the origin with a counter on it, and the
 * tests place their own elements beside that counter so that positions share one local space.
 * Ticks stand for 1/60 s, and the expected frame counts follow from the speeds. Component fields
 * must be set before the component starts up, so the tests use a batch, add to an inactive object
 * or call the start-up method again by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/AnimateToCorner.h"
#include "game/fx/Fade.h"
#include "game/fx/MoveToCorner.h"
#include "game/fx/ShineImage.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

// The 400 and 800 sides give a flight of about 894 units from the panel's origin.
constexpr engine::Vector3 kCounter{400, 800, 0};

class ScreenMotionTest : public GameSceneTest {
 protected:
  engine::GameObject* panel = nullptr;
  engine::RectTransform* counter = nullptr;

  void SetUp() override {
    Begin();
    panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::RectTransform>();
    counter = Element("Counter");
    counter->transform()->SetLocalPosition(kCounter);
  }

  // The false argument keeps the element's local values when it joins the panel, so a new element
  // starts at local zero.
  engine::RectTransform* Element(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(panel->transform(), false);
    return go->AddComponent<engine::RectTransform>();
  }

  /// An inactive coin image that flies to the counter at `speed` once shown.
  MoveToCorner* Coin(float speed) {
    engine::World::Batch batch(*world);  // fields set before creation, as a scene file does
    engine::RectTransform* image = Element("Coin");
    auto* mover = image->gameObject()->AddComponent<MoveToCorner>();
    mover->target = counter;
    mover->rect = image;
    mover->speed = speed;
    image->gameObject()->SetActive(false);
    return mover;
  }

  static engine::Vector3 At(const engine::Component* c) { return c->transform()->localPosition(); }
};

// At 600 units per second a frame covers 10 units, so the 894.4 units take 89.4 frames and the
// coin arrives in frame 90. It is credited on arrival.
TEST_F(ScreenMotionTest, ACoinShownDuringPlayFliesStraightToTheCounter) {
  PlayLevel();
  MoveToCorner* coin = Coin(600);
  coin->gameObject()->SetActive(true);
  const float distance = kCounter.magnitude();  // about 894 units: 1.49 s at 600 per second
  int frames = 0;
  while (coin->gameObject()->activeSelf() && frames < 200) {
    Tick();
    ++frames;
    const engine::Vector3 p = At(coin);
    if (!coin->gameObject()->activeSelf()) break;
    // The cross product of the position and the counter's position is zero when both lie on one
    // line through the origin, where the coin starts.
    ASSERT_NEAR(p.x * kCounter.y - p.y * kCounter.x, 0.0f, 1.0f) << "on the line to the counter, frame " << frames;
    ASSERT_NEAR(p.magnitude(), 600.0f * frames / 60.0f, 0.5f) << "no burst, no rest";
  }
  EXPECT_EQ(frames, static_cast<int>(std::ceil(distance / 10.0f)));
  EXPECT_EQ(player->coins, 1);
  EXPECT_EQ(ShownCoinImages(), 0) << "a credit without another image";
}

// Here the flight has three stages. The path's index is one less than the frame number: index 29
// is frame 30, the end of the 0.5 s burst, and indices 30 to 41 are the 0.2 s of rest. The burst
// offset is random enough that it is checked only for being non-zero and within 400 on both axes.
TEST_F(ScreenMotionTest, ACoinShownAtTheLevelEndBurstsRestsThenFliesHome) {
  PlayLevel();
  game->LevelFinish(true);
  MoveToCorner* coin = Coin(3000);
  coin->gameObject()->SetActive(true);
  std::vector<engine::Vector3> path;
  for (int i = 0; i < 120 && coin->gameObject()->activeSelf(); ++i) {
    Tick();
    path.push_back(At(coin));
  }
  ASSERT_GT(path.size(), 45u);
  const engine::Vector3 burst = path[29];  // 0.5 s
  EXPECT_GT(burst.magnitude(), 0.0f);
  EXPECT_LE(std::fabs(burst.x), 400.0f);
  EXPECT_LE(std::fabs(burst.y), 400.0f);
  for (int i = 30; i < 42; ++i) EXPECT_EQ(path[static_cast<std::size_t>(i)], burst) << "resting, frame " << i + 1;
  EXPECT_NE(path[43], burst) << "flying after 0.7 s";
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(player->coins, 1);
  Tick(60);
  EXPECT_EQ(player->coins, 1) << "exactly one coin per flight";
}

// The meter is a million units away, so arrival cannot end the flight and the 200-frame limit has
// to. The object is inactive while the component is added, so its meter is set before it first
// runs.
TEST_F(ScreenMotionTest, ADiamondThatCannotReachItsMeterStillPaysAfter200Frames) {
  engine::GameObject* meter = engine::GameObject::Create("FarMeter");
  meter->transform()->SetPosition({1e6f, 0, 0});
  engine::RectTransform* image = Element("Diamond");
  image->gameObject()->SetActive(false);
  image->gameObject()->AddComponent<AnimateToCorner>()->meter = meter;
  PlayLevel();
  image->gameObject()->SetActive(true);
  EXPECT_EQ(image->transform()->localScale(), engine::Vector3(0, 0, 0)) << "hidden until the burst";
  Tick(31);
  EXPECT_EQ(image->transform()->localScale(), engine::Vector3(30, 30, 30));
  // Half a second, 25 burst frames, half a second, then 200 frames of flight; a first wait for the
  // end of the frame right after a timed one ends in that same frame.
  int frames = 31;
  while (image->gameObject()->activeSelf() && frames < 400) {
    Tick();
    ++frames;
  }
  // The stages add up to 285 frames, so the range is 282 to 288. The loop's own limit of 400 lies
  // well above it.
  EXPECT_GE(frames, 30 + 25 + 30 + 200 - 3);
  EXPECT_LE(frames, 30 + 25 + 30 + 200 + 3);
  EXPECT_EQ(player->coins, 1);
  EXPECT_EQ(ShownCoinImages(), 1) << "its arrival shows the next image";
}

// Speed 2 means an alpha change of 2 per second, or 30 frames from full to nothing. After 15
// frames alpha is 0.5, after 29 the object is still active, and by 31 it is hidden.
TEST_F(ScreenMotionTest, FadingOutAtSpeedTwoTakesHalfASecondAndHidesTheObject) {
  engine::RectTransform* element = Element("Faded");
  auto* image = element->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* caption = Element("Caption");
  auto* label = caption->gameObject()->AddComponent<engine::Text>();
  auto* fade = element->gameObject()->AddComponent<Fade>();
  fade->textToFade = {label};
  // Called by hand because the caption joined the fade list after the component was added; this
  // pass includes it.
  fade->OnEnable();
  EXPECT_EQ(image->color.a, 0.0f) << "enabled, everything starts invisible";
  EXPECT_EQ(label->color.a, 0.0f);

  fade->StartFade(false);
  EXPECT_EQ(image->color, engine::Color::white());
  Tick(15);
  EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
  EXPECT_EQ(label->color, image->color);
  Tick(14);
  EXPECT_TRUE(element->gameObject()->activeSelf());
  Tick(2);
  EXPECT_FALSE(element->gameObject()->activeSelf());
  EXPECT_EQ(image->color, engine::Color(1, 1, 1, 0));
  EXPECT_EQ(label->color, engine::Color(1, 1, 1, 0));

  element->gameObject()->SetActive(true);
  fade->StartFade(true);
  Tick(31);
  EXPECT_EQ(image->color, engine::Color::white());
  // Stopping after the fade has finished must leave the colour where the fade put it.
  fade->DisableCoro();
  EXPECT_EQ(image->color, engine::Color::white());
}

// The path from -300 to 300 is 600 units, so at 600 per second it takes 60 frames of 10 units
// each.
TEST_F(ScreenMotionTest, AShineCrossesItsParentInOneSecondAndStartsOver) {
  engine::RectTransform* element = Element("Shine");
  auto* shine = element->gameObject()->AddComponent<ShineImage>();
  shine->startPos = {-300, 0};
  shine->moveSpeed = 600;
  shine->Awake();  // as a scene file sets the fields before creation
  EXPECT_EQ(At(element), engine::Vector3(-300, 0, 0));
  std::vector<float> xs;
  for (int i = 0; i < 62; ++i) {
    Tick();
    xs.push_back(At(element).x);
  }
  EXPECT_NEAR(xs[59], 300.0f, 0.01f) << "at the mirrored point after one second";
  // Finds the first frame whose x is not greater than the one before, which is where the sweep
  // jumped back.
  std::size_t wrap = 1;
  while (wrap < xs.size() && xs[wrap] > xs[wrap - 1]) ++wrap;
  ASSERT_LT(wrap, xs.size()) << "it starts over";
  EXPECT_GE(wrap, 60u);
  EXPECT_LE(xs[wrap - 1], 310.01f) << "at most one frame past the mirrored point";
  // The reset and that frame's move happen together: -300 plus 10 gives -290, so -300 itself does
  // not show up again.
  EXPECT_NEAR(xs[wrap], -290.0f, 0.01f) << "back to the start, then on";
  EXPECT_EQ(At(element).y, 0.0f);
}

}  // namespace
}  // namespace game_testing
