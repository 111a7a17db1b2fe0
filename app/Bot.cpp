#include "app/Bot.h"

#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"

namespace app {
namespace {

// Long enough to see the level move before the developer key ends it.
constexpr float kPlaySeconds = 1.5f;

}  // namespace

engine::GameObject* FindObject(std::string_view path) {
  std::string_view rest(path);
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  std::size_t slash = rest.find('/');
  engine::GameObject* root = engine::GameObject::Find(rest.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  engine::Transform* found = root->transform()->Find(rest.substr(slash + 1));
  return found ? found->gameObject() : nullptr;
}

Bot::Bot(engine::World& world) : world_(world) {}

void Bot::Play(int levels, engine::Vector2 screenSize) {
  levels_ = levels;
  input_.SetScreenSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
}

bool Bot::Visible(const char* path) const {
  engine::GameObject* go = FindObject(path);
  return go && go->activeInHierarchy();
}

bool Bot::Tap(const char* path) {
  engine::GameObject* go = FindObject(path);
  if (!go || !go->activeInHierarchy()) return false;
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  input_.SetPointerPosition(rect->ScreenRect().center());
  input_.PointerDown(0);
  pressed_ = true;
  return true;
}

void Bot::EndFrame() {
  // Input set here is what the next frame sees.
  input_.SetKey(engine::KeyCode::R, false);
  input_.PointerUp(1);
  if (pressed_) {
    input_.PointerUp(0);
    pressed_ = false;
    return;
  }
  GameManager* game = GameManager::Instance.get();
  if (done() || !game) return;

  if (!game->gameOver) {
    playTime_ += engine::Time::deltaTime();
    if (playTime_ < kPlaySeconds) return;
    playTime_ = 0.0f;
    ++attempts_;
    const bool lose = attempts_ % 3 == 0;
    int level = game->player ? game->player->level : 0;
    if (lose) {
      input_.SetKey(engine::KeyCode::R, true);
    } else {
      input_.PointerDown(1);
    }
    pending_ = LevelResult{level, !lose, 0};
    return;
  }
  if (pending_) {
    pending_->coins = game->player ? game->player->coins : 0;
    results_.push_back(*pending_);
    lines.push_back("level " + std::to_string(pending_->level) + ": " + (pending_->won ? "won" : "lost") + ", " +
                    std::to_string(pending_->coins) + " coins");
    pending_.reset();
  }
  if (done()) return;
  if (Visible("/UI/Win/Card/NextLevel")) {
    Tap("/UI/Win/Card/NextLevel");
  } else if (Visible("/UI/Fail")) {
    Tap("/UI/Fail/Card/Retry");
  } else if (Visible("/UI/MainMenu/TapToPlay")) {
    Tap("/UI/MainMenu/TapToPlay");
  }
}

}  // namespace app
