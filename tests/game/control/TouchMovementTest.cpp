// Swipes from the finger, the arrow keys and the pointer's drag; values frozen between levels;
// one instance that outlives scene loads.
#include "game/control/TouchMovement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/game/control/ControlScene.h"

namespace game_testing {
namespace {

constexpr engine::Vector2 kStart = {200, 300};

class TouchMovementTest : public ControlSceneTest {
 protected:
  TouchMovement* swipe = nullptr;

  /// The controller's scene with a swipe reader, in play after its first frame.
  void BeginPlay(InputType source = InputType::Touch) {
    Begin();
    swipe = engine::GameObject::Create("Swipe")->AddComponent<TouchMovement>();
    // The source is chosen before the first frame, and the level starts last because the reader
    // publishes new values only during play.
    swipe->inputType = source;
    Tick();
    PlayLevel();
  }

  /// One frame in which the finger, down since the previous frame, moved by `movement`.
  void FingerMoves(engine::Vector2 movement) {
    // Movement is measured against the previous frame, so one frame puts the finger down at the
    // start point and the next one moves it.
    script.TouchDown(0, kStart);
    Tick();
    script.MoveTouch(0, kStart + movement);
    Tick();
  }
};

struct SwipeCase {
  std::string name;
  std::optional<engine::Vector2> movement;  // none: no finger at all
  Direction direction;
  float delta;
};

TEST_F(TouchMovementTest, AFingersMovementInOneFrameGivesTheSwipe) {
  // The longer axis decides the direction, so 3 right and 1 up is right. An exact tie or a tiny
  // movement such as 0.05 gives none. The delta does not depend on distance here: it is 5 while a
  // finger is down, even a resting one, and 0 without a finger.
  for (const SwipeCase& c : {SwipeCase{"resting finger", engine::Vector2{0, 0}, Direction::none, 5},
                             SwipeCase{"3 right, 1 up", engine::Vector2{3, 1}, Direction::right, 5},
                             SwipeCase{"3 left, 1 down", engine::Vector2{-3, -1}, Direction::left, 5},
                             SwipeCase{"1 right, 3 down", engine::Vector2{1, -3}, Direction::down, 5},
                             SwipeCase{"1 left, 3 up", engine::Vector2{-1, 3}, Direction::up, 5},
                             SwipeCase{"0.05 right", engine::Vector2{0.05f, 0}, Direction::none, 5},
                             SwipeCase{"exactly 2 and 2", engine::Vector2{2, 2}, Direction::none, 5},
                             SwipeCase{"no finger", std::nullopt, Direction::none, 0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    BeginPlay();
    swipe->direction = Direction::left;  // a value the frame must overwrite
    swipe->delta = 1;
    if (c.movement) FingerMoves(*c.movement);
    else Tick();
    EXPECT_EQ(swipe->direction, c.direction);
    EXPECT_EQ(swipe->delta, c.delta);
    EXPECT_EQ(swipe->useTouch, true);
  }
}

TEST_F(TouchMovementTest, ArrowKeysAreTakenInTheirOrderAndTheFirstHeldWins) {
  struct KeyCase {
    std::string name;
    std::vector<engine::KeyCode> held;
    Direction direction;
    float delta;
  };
  using engine::KeyCode;
  BeginPlay(InputType::Arrows);
  // The pairs show that left is taken before right and right before up, whatever else is held.
  for (const KeyCase& c : {KeyCase{"left and right", {KeyCode::LeftArrow, KeyCode::RightArrow}, Direction::left, 5},
                           KeyCase{"right and up", {KeyCode::RightArrow, KeyCode::UpArrow}, Direction::right, 5},
                           KeyCase{"down", {KeyCode::DownArrow}, Direction::down, 5},
                           KeyCase{"none", {}, Direction::none, 0}}) {
    SCOPED_TRACE(c.name);
    // Keys stay held between cases unless released, and a leftover left arrow would win over the
    // keys of the next case.
    script.ReleaseAll();
    for (KeyCode key : c.held) script.SetKey(key, true);
    Tick();
    EXPECT_EQ(swipe->direction, c.direction);
    EXPECT_EQ(swipe->delta, c.delta);
  }
}

TEST_F(TouchMovementTest, ThePointerSourceReportsTheDragsStrengthCappedAndKeepsTheDirection) {
  BeginPlay(InputType::Mouse);
  // Set by hand so that the end of the drag can show that this source leaves the direction alone.
  swipe->direction = Direction::up;
  script.SetPointerPosition(kStart);
  script.PointerDown();
  Tick();
  EXPECT_EQ(swipe->delta, 0.0f) << "no movement in the frame the button goes down";
  // Only the sideways part counts and its sign is dropped: 2.5 left and 40 up gives 2.5.
  script.SetPointerPosition(kStart + engine::Vector2(-2.5f, 40));
  Tick();
  EXPECT_FLOAT_EQ(swipe->delta, 2.5f);
  // From -2.5 to 30 is a step of 32.5, which is capped at 5.
  script.SetPointerPosition(kStart + engine::Vector2(30, 40));
  Tick();
  EXPECT_FLOAT_EQ(swipe->delta, 5.0f);
  script.PointerUp();
  Tick();
  EXPECT_EQ(swipe->delta, 0.0f);
  EXPECT_EQ(swipe->direction, Direction::up);

  // A mouse that is not standing in for a finger is read from its own position.
  world->System<engine::InputSystem>().mouseActsAsTouch = false;
  // The pointer still rests at 30 across, so the move to 33 below is a step of 3, under the cap.
  script.PointerDown();
  Tick();
  script.SetPointerPosition(kStart + engine::Vector2(33, 40));
  Tick();
  EXPECT_FLOAT_EQ(swipe->delta, 3.0f);
}

TEST_F(TouchMovementTest, BetweenLevelsThePublishedValuesStayAsTheLastPlayedFrameLeftThem) {
  BeginPlay();
  FingerMoves({6, 1});
  ASSERT_EQ(swipe->direction, Direction::right);
  game->LevelFinish(true);
  // During play, 9 down would give the direction down and a resting finger would give none, so an
  // unchanged right proves that the values are frozen.
  for (engine::Vector2 movement : {engine::Vector2{0, -9}, engine::Vector2{0, 0}}) {
    FingerMoves(movement);
    EXPECT_EQ(swipe->direction, Direction::right);
    EXPECT_EQ(swipe->delta, 5.0f);
  }
  // In play a lifted finger would bring the delta to 0.
  script.TouchUp(0);
  Tick(3);
  EXPECT_EQ(swipe->delta, 5.0f);
  game->NextLevel();  // back to the main menu: still no level played
  Tick();
  EXPECT_EQ(swipe->direction, Direction::right);
}

TEST_F(TouchMovementTest, TheFirstInstanceIsTheOnlyOneAndOutlivesSceneLoads) {
  BeginPlay();
  // A Ref tests false once its object is destroyed, where a plain pointer would be left dangling.
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second Swipe");
  second->AddComponent<TouchMovement>();
  Tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(TouchMovement::Instance.get(), swipe);
  EXPECT_NE(swipe->gameObject()->scene(), &world->activeScene()) << "kept apart from the scene being played";
}

}  // namespace
}  // namespace game_testing
