// The character samples as the program runs them headless: the scene loads without a
// complaint, and a scripted run moves the walker on the keys and the runner on the floating
// stick by known distances.
#include <gtest/gtest.h>

#include "app/Bot.h"
#include "app/ShownScene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/control/Character.h"
#include "game/control/FloatingJoystick.h"
#include "game/control/RigidbodyCharacter.h"

namespace {

using engine::Vector3;

constexpr int kFrames = 60;

class SamplesSceneTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::ScriptedInput input;
  engine::LogCapture log;
  Character* walker = nullptr;
  RigidbodyCharacter* runner = nullptr;
  FloatingJoystick* stick = nullptr;

  void SetUp() override {
    input.SetScreenSize(540, 960);
    world.System<engine::InputSystem>().SetSource(&input);
    std::string error;
    ASSERT_TRUE(app::LoadSceneToShow("samples", world, error)) << error;
    Frames(30);  // everyone settles on the ground
    walker = Find<Character>("/Walker");
    runner = Find<RigidbodyCharacter>("/Runner");
    stick = Find<FloatingJoystick>("/Canvas/Stick");
    ASSERT_TRUE(walker && runner && stick);
  }

  template <class T>
  static T* Find(std::string_view path) {
    engine::GameObject* go = app::FindObject(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  void Frames(int n) { world.Run(n, 1.0f / 60.0f); }
  static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
};

TEST_F(SamplesSceneTest, LoadsWithoutAComplaintAndEveryoneStandsStill) {
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  const Vector3 walkerAt = walker->transform()->position(), runnerAt = runner->transform()->position();
  Frames(60);
  EXPECT_LT((walker->transform()->position() - walkerAt).magnitude(), 0.01f);
  EXPECT_LT((runner->transform()->position() - runnerAt).magnitude(), 0.01f);
  EXPECT_FALSE(stick->background->gameObject()->activeSelf());
}

TEST_F(SamplesSceneTest, TheRightArrowWalksTheWalkerAsItsAxisGlidesUpToFullSpeed) {
  const Vector3 start = walker->transform()->position();
  input.SetKey(engine::KeyCode::RightArrow, true);
  Frames(kFrames);
  // The axis rises 3 per second to 1: a third of a second of glide, then full speed.
  float expected = 0;
  for (int k = 1; k <= kFrames; ++k) expected += std::min(1.0f, 3.0f * k / 60.0f) * walker->Speed / 60.0f;
  const Vector3 moved = walker->transform()->position() - start;
  EXPECT_NEAR(moved.x, expected, 0.01f);
  EXPECT_NEAR(moved.z, 0.0f, 0.01f);
  EXPECT_NEAR(walker->transform()->forward().x, 1.0f, 1e-3f);
  EXPECT_LT((runner->transform()->position() - Vector3(3, 0.8f, -6)).magnitude(), 0.05f) << "the runner ignores keys";
}

TEST_F(SamplesSceneTest, ADragOnTheLowerHalfWalksTheRunnerAtItsSpeed) {
  const Vector3 start = runner->transform()->position();
  const Vector3 walkerStart = walker->transform()->position();
  input.TouchDown(0, {270, 250});
  Frames(1);
  ASSERT_TRUE(stick->background->gameObject()->activeSelf());
  input.MoveTouch(0, {270, 500});  // well past the ring: full speed straight up the screen
  Frames(kFrames);
  const Vector3 moved = runner->transform()->position() - start;
  // The stick's value reaches the body from the next physics step on: within one step of a second.
  EXPECT_NEAR(moved.z, runner->Speed, runner->Speed * 0.02f + 0.1f);
  EXPECT_NEAR(moved.x, 0.0f, 0.01f);
  EXPECT_NEAR(runner->transform()->forward().z, 1.0f, 1e-3f);
  EXPECT_LT(Flat(walker->transform()->position() - walkerStart).magnitude(), 0.01f) << "the walker ignores the stick";

  input.TouchUp(0);
  Frames(1);
  const Vector3 stopped = runner->transform()->position();
  Frames(30);
  EXPECT_LT(Flat(runner->transform()->position() - stopped).magnitude(), 0.01f);
  EXPECT_FALSE(stick->background->gameObject()->activeSelf());
}

}  // namespace
