// The track in a window under Xvfb, played with a scripted finger along the left lane of the first
// regular level: pictures are saved at the moments a player must read at a glance: passing the
// plus gate, a piece sliding into the stack, and the crash. They are written next to the test
// program for a person to look at; the test checks that each moment came and was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/stack/SqueezeObject.h"
#include "game/stack/StackManager.h"
#include "platform/DesktopApp.h"
#include "platform/Screenshot.h"
#include "platform/XvfbServer.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kLeftLane = -2.2f;

const platform::XvfbServer& Display() {
  static const platform::XvfbServer server;
  return server;
}

class TrackScreenshots : public ::testing::Test {
 protected:
  TempFolder folder;
  engine::ScopedPersistentDataPath data{folder.path()};
  std::unique_ptr<engine::World> world;
  std::unique_ptr<platform::DesktopApp> window;
  engine::ScriptedInput input;
  platform::FrameImage frame;

  void SetUp() override {
    if (!Display().running()) GTEST_SKIP() << Display().error();
    Display().UseForThisProcess();
    PlayerData profile(nullptr);
    profile.level = 3;
    const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
    ASSERT_TRUE(engine::WriteFileAtomically(folder.File("Vellmark.save"),
                                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    world = std::make_unique<engine::World>();
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    ASSERT_TRUE(app::InstallAssets(*world));
    std::string why;
    window = platform::DesktopApp::Open(*world, {}, why);
    ASSERT_TRUE(window) << why;
    window->SetFixedFrameLength(1.0f / 60.0f);
    input.SetScreenSize(window->width(), window->height());
    world->System<engine::InputSystem>().SetSource(&input);
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    Frames(10);
  }
  void TearDown() override {
    if (world) world->System<engine::InputSystem>().SetSource(nullptr);
    window.reset();
    world.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) window->Step(&frame);
  }
  engine::Transform* Rider() { return engine::GameObject::FindWithTag("Player")->transform(); }
  /// Saves the last frame drawn under the test program's folder; true when it is a picture.
  bool Save(const std::string& name) {
    std::string error;
    EXPECT_TRUE(platform::WritePng(frame, name + ".png", error)) << error;
    std::set<uint32_t> colours;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4 * 11)
      colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    return colours.size() > 100;
  }
  /// Steps until `moment` holds, at most `seconds` of play; then `after` frames more.
  bool Until(const std::function<bool()>& moment, float seconds, int after) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !moment(); ++i) Frames(1);
    if (!moment()) return false;
    Frames(after);
    return true;
  }
};

TEST_F(TrackScreenshots, PassingAGateAPieceSlidingInAndTheCrash) {
  engine::GameObject* tap = app::FindObject("/UI/MainMenu/TapToPlay");
  input.SetPointerPosition(tap->GetComponent<engine::RectTransform>()->ScreenRect().center());
  input.PointerDown(0);
  Frames(1);
  for (int i = 0; i < 300 && Rider()->position().x > kLeftLane + 0.1f; ++i) {
    input.SetPointerPosition(input.state().mousePosition + engine::Vector2(-4, 0));
    Frames(1);
  }
  input.PointerUp(0);
  StackManager* stack = StackManager::Instance.get();

  // The plus gate: the stack has just grown by its three pieces.
  ASSERT_TRUE(Until([&] { return stack->currentStackAmount >= 3; }, 20, 3));
  EXPECT_TRUE(Save("track-gate"));

  // The first piece of the row: popped up and on its way into the stack.
  std::vector<SqueezeObject*> row;
  for (SqueezeObject* piece : world->FindObjectsOfType<SqueezeObject>())
    if (std::fabs(piece->transform()->position().x - kLeftLane) < 1.0f && !piece->squeezed()) row.push_back(piece);
  ASSERT_FALSE(row.empty());
  ASSERT_TRUE(Until([&] {
    for (SqueezeObject* piece : row)
      if (piece->squeezed()) return true;
    return false;
  }, 10, 5));
  EXPECT_TRUE(Save("track-slide"));

  // The crash: the barrier takes the pieces one hit at a time, then throws the rider.
  ASSERT_TRUE(Until([&] { return !ActivateRagdoll::Instance->spawned().empty(); }, 60, 24));
  EXPECT_TRUE(Save("track-crash"));
}

}  // namespace
