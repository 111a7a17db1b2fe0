// The pipe level in a window under Xvfb, played with a scripted finger: the rider rides into the
// trough, is steered up its right wall with an empty stack, slides back down and rides out onto
// the track. Pictures of the entry, the middle and the exit are written next to the test program
// for a person to look at; the test checks that the rider slid in the pipe and left it riding.
#include <gtest/gtest.h>

#include <cstdio>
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
#include "game/control/PipeRider.h"
#include "game/core/GameManager.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/stack/StackManager.h"
#include "platform/DesktopApp.h"
#include "platform/Screenshot.h"
#include "platform/XvfbServer.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kPipeLevel = 8;          // after the two tutorials and the five first regular levels
constexpr float kPipeEntry = 8.0f;     // where the pipe section of that level starts and ends
constexpr float kPipeExit = 38.0f;

const platform::XvfbServer& Display() {
  static const platform::XvfbServer server;
  return server;
}

class PipeScreenshots : public ::testing::Test {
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
    profile.level = kPipeLevel;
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
  PipeRider* Pipe() { return engine::GameObject::FindWithTag("Player")->GetComponent<PipeRider>(); }
  bool Save(const std::string& name) {
    std::string error;
    EXPECT_TRUE(platform::WritePng(frame, name + ".png", error)) << error;
    std::set<uint32_t> colours;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4 * 11)
      colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    return colours.size() > 100;
  }
  /// Rides until the rider is `z` along the track, at most `seconds`; `each` runs every frame.
  bool RideTo(float z, float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Rider()->position().z < z; ++i) {
      if (each) each();
      Frames(1);
    }
    return Rider()->position().z >= z;
  }
  void Report(const char* moment) {
    const engine::Vector3 p = Rider()->position();
    std::printf("%s: rider (%.2f, %.2f, %.2f), %s, stack %d\n", moment, p.x, p.y, p.z,
                Pipe()->sliding() ? "sliding" : "swiping", StackManager::Instance->currentStackAmount);
  }
};

TEST_F(PipeScreenshots, EntryWallAndExit) {
  engine::GameObject* tap = app::FindObject("/UI/MainMenu/TapToPlay");
  input.SetPointerPosition(tap->GetComponent<engine::RectTransform>()->ScreenRect().center());
  input.PointerDown(0);
  Frames(1);
  input.PointerUp(0);
  ASSERT_TRUE(RideTo(kPipeEntry + 6, 20));
  Report("entry");
  EXPECT_TRUE(Pipe()->sliding());
  EXPECT_TRUE(Save("pipe-entry"));

  // Up the right wall: a drag to the right, held, which flies while pieces are left.
  input.PointerDown(0);
  float highest = 0;
  ASSERT_TRUE(RideTo(kPipeEntry + 15, 10, [&] {
    input.SetPointerPosition(input.state().mousePosition + engine::Vector2(6, 0));
    highest = std::max(highest, Rider()->position().y);
  }));
  Report("middle");
  EXPECT_TRUE(Save("pipe-middle"));
  input.PointerUp(0);
  ASSERT_TRUE(RideTo(kPipeEntry + 24, 10, [&] { highest = std::max(highest, Rider()->position().y); }));
  Report("after release");
  EXPECT_TRUE(Save("pipe-slide"));
  EXPECT_GT(highest, 0.5f);

  ASSERT_TRUE(RideTo(kPipeExit + 2, 10));
  Report("exit");
  EXPECT_FALSE(Pipe()->sliding());
  EXPECT_TRUE(Save("pipe-exit"));
}

}  // namespace
