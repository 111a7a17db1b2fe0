// vellmark in a browser page. The data folder comes back from IndexedDB first; then the boot
// scene loads the game scene as on the desktop and the page's animation frames run it. The page
// reads vellmark_status() for its own use and for tests, which may hand the game to the bot.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebStorage.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataFolder = "/data";

struct WebGame {
  engine::World world;
  std::unique_ptr<platform::web::WebApp> page;
  std::string status;
};

// The game lives as long as the page: the browser ends it by closing the tab.
WebGame* g_game = nullptr;

EM_JS(void, ShowProblem, (const char* text), {
  if (Module.showProblem) Module.showProblem(UTF8ToString(text));
});

/// Puts a game scene that failed to load on the page, once: the player would otherwise look at
/// the boot screen for ever.
class SceneWatch final : public engine::WorldSystem {
 public:
  explicit SceneWatch(engine::World&) {}
  void EndFrame() override {
    if (shown_ || app::LastSceneLoadError().empty()) return;
    shown_ = true;
    const std::string why = "the game scene could not be loaded: " + app::LastSceneLoadError();
    std::fprintf(stderr, "vellmark: %s\n", why.c_str());
    ShowProblem(why.c_str());
  }

 private:
  bool shown_ = false;
};

void Start() {
  auto game = std::make_unique<WebGame>();
  engine::Random::InitState(1);
  app::RegisterAllTypes();
  app::RegisterPrimitiveMeshes();
  std::string why;
  if (!app::InstallAssets(game->world)) why = "the game's files are missing from the page's data";
  if (why.empty()) game->page = platform::web::WebApp::Open(game->world, kCanvas, why);
  if (why.empty() && !app::LoadBootScene()) why = "the boot scene could not be loaded: " + app::LastSceneLoadError();
  if (!why.empty()) {
    std::fprintf(stderr, "vellmark: %s\n", why.c_str());
    ShowProblem(why.c_str());
    return;
  }
  game->world.System<SceneWatch>();
  g_game = game.release();
  g_game->page->Run();
}

const char* Screen() {
  GameManager* game = GameManager::Instance.get();
  if (!game) return "boot";
  auto visible = [](const char* path) {
    engine::GameObject* go = app::FindObject(path);
    return go && go->activeInHierarchy();
  };
  if (visible("/Loading")) return "boot";  // the boot scene's loading screen is still up
  if (!game->gameOver) return "play";
  if (visible("/UI/Win")) return "win";
  if (visible("/UI/Fail")) return "fail";
  if (visible("/UI/MainMenu/TapToPlay")) return "menu";
  return "boot";
}

}  // namespace

extern "C" {

/// The game's state as one line of JSON: screen, profile, canvas, frame figures, sound, saves.
EMSCRIPTEN_KEEPALIVE const char* vellmark_status() {
  if (!g_game) return "{\"screen\":\"loading\"}";
  const platform::web::WebApp& page = *g_game->page;
  const platform::web::FrameStats& frames = page.stats();
  GameManager* game = GameManager::Instance.get();
  const Player* player = game ? game->player.get() : nullptr;
  app::Bot* bot = g_game->world.FindSystem<app::Bot>();
  char text[512];
  std::snprintf(text, sizeof text,
                "{\"screen\":\"%s\",\"level\":%d,\"coins\":%d,\"fails\":%d,\"touches\":%d,\"width\":%d,\"height\":%d,"
                "\"frames\":%d,\"frameMs\":%.2f,\"workMs\":%.2f,\"worstWorkMs\":%.2f,\"sound\":%s,\"paused\":%s,"
                "\"syncs\":%d,\"syncPending\":%s,\"botLevels\":%d}",
                Screen(), player ? player->level : 0, player ? player->coins : 0, player ? player->failCounter : 0,
                engine::Input::touchCount(), page.width(), page.height(), frames.frames, frames.meanFrameMs,
                frames.meanWorkMs, frames.worstWorkMs, page.soundOn() ? "true" : "false",
                page.paused() ? "true" : "false", platform::web::WebStorage::completedSyncs(),
                platform::web::WebStorage::pending() ? "true" : "false",
                bot ? static_cast<int>(bot->results().size()) : 0);
  g_game->status = text;
  return g_game->status.c_str();
}

/// Hands the game to the bot for `levels` levels (as --autoplay does on the desktop).
EMSCRIPTEN_KEEPALIVE void vellmark_autoplay(int levels) {
  if (!g_game || levels <= 0) return;
  app::Bot& bot = g_game->world.System<app::Bot>();
  bot.Play(levels, {static_cast<float>(g_game->page->width()), static_cast<float>(g_game->page->height())});
  g_game->world.System<engine::InputSystem>().SetSource(&bot.input());
}

}  // extern "C"

int main() {
  engine::Application::SetPersistentDataPath(kDataFolder);
  platform::web::WebStorage::Mount(kDataFolder, Start);
  return 0;  // the page runs on; Start follows once IndexedDB has answered
}
