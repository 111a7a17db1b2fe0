// The real game scene, headless, with a scripted finger: a known stack and a hold of a known
// length. The stack left, the height gained and the bones laid are checked against the rules of
// flight at the 0.02 s physics step, replayed here from what each frame did.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/control/CharacterMovement.h"
#include "game/core/GameManager.h"
#include "game/stack/StackManager.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

namespace {

class RiderEndToEnd : public game_testing::ShippedGameTest {
 protected:
  void SetUp() override {
    StartAt(3);  // the first regular level: no lesson freezes the game
    Boot();
    Frames(10);
    ASSERT_EQ(app::LastSceneLoadError(), "");
  }
};

TEST_F(RiderEndToEnd, HoldingWithFivePiecesSpendsClimbsAndLaysBonesByTheRules) {
  Tap("/UI/MainMenu/TapToPlay");
  ASSERT_FALSE(GameManager::Instance->gameOver);
  StackManager* stack = StackManager::Instance.get();
  ASSERT_NE(stack, nullptr);
  for (int i = 0; i < 5; ++i) PressKey(engine::KeyCode::S);
  ASSERT_EQ(stack->currentStackAmount, 5);
  Frames(30);  // riding at cruise speed on the flat

  auto* rider = engine::GameObject::FindWithTag("Player")->GetComponent<CharacterMovement>();
  ASSERT_NE(rider, nullptr);
  const float startY = rider->transform()->position().y;
  input.SetPointerPosition({540, 600});
  input.PointerDown(0);

  // The model: each physics step of flight spends 0.02 / 0.5 of a piece and blends the climb
  // toward 6 units per second by a fifth, gravity takes its share in the step; the frame of the
  // press spends a frame's worth more; a bone is laid whenever the rider is more than √2 from the
  // last one. The piece in progress restarts from 0 when one is spent.
  float t = stack->t;
  int pieces = 5;
  float vy = 0.0f, y = startY;
  engine::Vector3 lastBone = engine::Vector3::zero();
  int bones = 0;
  const float step = engine::Time::fixedDeltaTime();
  constexpr int kFrames = 60;
  for (int frame = 0; frame < kFrames; ++frame) {
    const double before = engine::Time::fixedTime();
    Frames(1);
    const int steps = static_cast<int>(std::lround((engine::Time::fixedTime() - before) / step));
    for (int s = 0; s < steps; ++s) {
      t += step / 0.5f;
      if (t > 1.0f) {
        t = 0.0f;
        --pieces;
      }
      vy += (6.0f - vy) * 0.2f;
      vy -= 9.81f * step;
      y += vy * step;
    }
    if (frame == 0) {
      t += (1.0f / 60.0f) / 0.5f;
      if (t > 1.0f) {
        t = 0.0f;
        --pieces;
      }
    }
    const engine::Vector3 at = rider->transform()->position();
    if ((lastBone - at).sqrMagnitude() > 2.0f) {
      lastBone = at;
      ++bones;
    }
  }
  EXPECT_TRUE(rider->flying());
  EXPECT_EQ(stack->currentStackAmount, pieces);
  EXPECT_EQ(pieces, 3);
  EXPECT_NEAR(stack->t, t, 1e-5f);  // the piece in progress, frame time and step time alike
  EXPECT_NEAR(rider->transform()->position().y, y, 0.15f);
  EXPECT_GT(y - startY, 3.0f);
  ASSERT_NE(rider->trail(), nullptr);
  EXPECT_EQ(rider->trail()->laidBones(), bones);
  EXPECT_GE(bones, 5);

  // Let go: the flight ends, the trail is released and lies on the track two seconds later gone.
  input.PointerUp(0);
  Frames(2);
  EXPECT_FALSE(rider->flying());
  EXPECT_EQ(rider->trail(), nullptr);
}

TEST(RiderTemplate, AMissingNozzleStackOrTrailIsRefusedAtLoadNamingObjectAndField) {
  // A copy of the game's assets whose rider template loses one reference per case.
  TempFolder folder;
  const std::filesystem::path assets = std::filesystem::path(folder.path()) / "assets";
  std::filesystem::copy(app::AssetsFolder(), assets, std::filesystem::copy_options::recursive);
  std::ifstream in(assets / "templates" / "Rider.json");
  std::stringstream text;
  text << in.rdbuf();
  const engine::Json rider = engine::Json::parse(text.str());
  struct Case {
    const char* component;
    const char* field;
    const char* expected;
  } cases[] = {
      {"CharacterMovement", "spawnPosition", "templates/Rider.json: /Rider: CharacterMovement.spawnPosition: is required"},
      {"CharacterMovement", "cream", "templates/Rider.json: /Rider: CharacterMovement.cream: is required"},
      {"StackManager", "stackObject", "templates/Rider.json: /Rider/Stack: StackManager.stackObject: is required"},
  };
  app::RegisterAllTypes();
  app::RegisterPrimitiveMeshes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    engine::Json broken = rider;
    std::function<void(engine::Json&)> strip = [&](engine::Json& object) {
      if (object.contains("components"))
        for (engine::Json& component : object["components"])
          if (component["type"] == c.component) component.erase(c.field);
      if (object.contains("children"))
        for (engine::Json& child : object["children"]) strip(child);
    };
    strip(broken);
    std::ofstream(assets / "templates" / "Rider.json") << broken.dump(1);
    engine::World world;
    engine::AssetDatabase::Get().SetRoot(assets.string());
    std::string error;
    EXPECT_EQ(world.System<engine::TemplateLibrary>().Find("Rider", &error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
