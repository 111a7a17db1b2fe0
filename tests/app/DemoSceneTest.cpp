// The demo scene file as the program runs it headless: it loads without a complaint, its
// components run from the references the file gives them, and its button and toggle answer a
// finger delivered through scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "app/Bot.h"
#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

float Loudest(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

class DemoSceneTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::ScriptedInput input;
  engine::LogCapture log;
  app::DemoScene demo;

  void SetUp() override {
    engine::AssetDatabase::Get().SetRoot(app::AssetsFolder());
    input.SetScreenSize(540, 960);
    world.System<engine::InputSystem>().SetSource(&input);
    world.System<engine::AudioSystem>().listening = true;  // the tests listen to the mix
    demo = app::BuildDemoScene(world);
    ASSERT_EQ(demo.error, "");
    Frames(1);  // the UI learns the screen's size from the input's first frame
  }

  void Frames(int n) { world.Run(n, 1.0f / 60.0f); }

  /// A finger down on the middle of `rect` in one frame and up in the next.
  void Tap(const engine::RectTransform& rect) {
    input.TouchDown(0, rect.ScreenRect().center());
    Frames(1);
    input.TouchUp(0);
    Frames(1);
  }

  std::span<const float> mixed() { return world.System<engine::AudioSystem>().output(); }
};

TEST_F(DemoSceneTest, LoadsWithoutAComplaintAndRunsFromTheFilesReferences) {
  Frames(119);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_TRUE(demo.camera && demo.nearPost && demo.farPost && demo.fill && demo.button && demo.soundBoard);
  ASSERT_NE(demo.soundBoard->click.get(), nullptr);
  EXPECT_NE(demo.soundBoard->click->clip, nullptr);
  // Two seconds of an eight-second cycle that starts at 35 %.
  EXPECT_NEAR(demo.fill->fillAmount, 0.60f, 0.01f);
  const auto& settings = engine::RenderSettings::Current();
  engine::SkyColors sky;
  ASSERT_TRUE(settings.Sky(sky));
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogColor, sky.horizon);
  EXPECT_LT(settings.fogStartDistance, settings.fogEndDistance);
}

TEST_F(DemoSceneTest, ATapOnTheButtonPlaysTheClickInTheMixer) {
  EXPECT_EQ(Loudest(mixed()), 0.0f);
  Tap(*demo.button->GetComponent<engine::RectTransform>());
  EXPECT_EQ(demo.soundBoard->clicks, 1);
  EXPECT_TRUE(demo.soundBoard->click->isPlaying());
  EXPECT_GT(Loudest(mixed()), 0.01f);
  EXPECT_TRUE(demo.soundBoard->confetti->isPlaying());
}

TEST_F(DemoSceneTest, ATapOnTheWireframeRowSwitchesWireframeBothWays) {
  const auto* row = app::FindObject("/Canvas/Wireframe");
  ASSERT_NE(row, nullptr);
  const auto& rect = *row->GetComponent<engine::RectTransform>();
  Tap(rect);
  EXPECT_TRUE(engine::RenderSettings::Current().wireframe);
  Tap(rect);
  EXPECT_FALSE(engine::RenderSettings::Current().wireframe);
  EXPECT_EQ(demo.soundBoard->clicks, 0);
}

}  // namespace
