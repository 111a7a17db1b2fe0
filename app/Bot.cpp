#include "app/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/stack/StackManager.h"

namespace app {
namespace {

// Every third attempt is given up after this long, so that retries are played too.
constexpr float kGiveUpSeconds = 3.0f;
// A rider that has not moved on for this long is stuck against something: the bot gives up.
constexpr float kStuckSeconds = 3.0f;
// How long the end of the track (finish, staircase) has to decide before the developer key wins.
constexpr float kStaircaseSeconds = 6.0f;
// How far before a gap or a bar the bot starts to fly, in track units.
constexpr float kLead = 3.0f;
// How far ahead a gap makes the bot keep its pieces for it, and how many it keeps.
constexpr float kSaveFor = 30.0f;
constexpr int kPiecesForAGap = 4;
// Pixels the finger moves per frame while it steers toward a lane.
constexpr float kSteerPixels = 8.0f;

void Collect(engine::Transform* t, std::vector<engine::Transform*>& out) {
  if (!t->gameObject()->activeInHierarchy()) return;
  out.push_back(t);
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

bool StartsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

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
  screen_ = screenSize;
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

void Bot::Hold(bool held) {
  if (held && !holding_) {
    input_.SetPointerPosition({screen_.x * 0.5f, screen_.y * 0.3f});
    input_.PointerDown(0);
  } else if (!held && holding_) {
    input_.PointerUp(0);
  }
  holding_ = held;
}

// What a player takes in at the start: the rider, the finish, the gaps to fly over, the pieces,
// gates and obstacles.
void Bot::BeginLevel() {
  rider_ = engine::GameObject::FindWithTag("Player");
  engine::GameObject* goal = engine::GameObject::FindWithTag("LevelEnding");
  goalZ_ = goal ? goal->transform()->position().z : 200.0f;
  hazards_.clear();
  std::vector<engine::Transform*> all;
  if (engine::GameObject* level = FindObject("/Level")) Collect(level->transform(), all);
  for (engine::Transform* t : all) {
    const std::string& name = t->gameObject()->name;
    const engine::Vector3 p = t->position();
    const engine::Vector3 size = t->lossyScale();
    if (StartsWith(name, "Gap")) hazards_.push_back({p.z - size.z / 2, p.z + size.z / 2, true});
  }
  track_.Read();
  lane_ = rider_ ? rider_->transform()->position().x : 0.0f;
  StackManager* stack = StackManager::Instance.get();
  lastStack_ = stack ? stack->currentStackAmount : 0;
  lesson_ = false;
  playTime_ = stuckTime_ = endTime_ = 0.0f;
  lastZ_ = rider_ ? rider_->transform()->position().z : 0.0f;
}

void Bot::PlayFrame() {
  StackManager* stack = StackManager::Instance.get();
  const int count = stack ? stack->currentStackAmount : 0;
  if (count > lastStack_) playing_->collected += count - lastStack_;
  if (count < lastStack_ && holding_) playing_->spent += lastStack_ - count;
  lastStack_ = count;

  engine::Transform* rider = rider_ ? rider_->transform() : nullptr;
  if (!rider) return;
  const engine::Vector3 p = rider->position();
  const float dt = engine::Time::unscaledDeltaTime();

  // The tutorial asks for a hold and later for a release: a player holds until told to let go.
  if (Visible("/Level/Layout11(Clone)/HoldHint")) lesson_ = true;
  if (Visible("/Level/Layout11(Clone)/ReleaseHint")) lesson_ = false;
  if (lesson_ || Visible("/Level/Layout11(Clone)/ReleaseHint")) {
    Hold(lesson_);
    return;
  }

  const Hazard* ahead = nullptr;
  for (const Hazard& h : hazards_)
    if (p.z >= h.from - kLead && p.z <= h.to + 1.0f) ahead = &h;
  const bool atEnd = p.z >= goalZ_ - 1.0f;
  // A bar across the whole track is flown over when the stack allows; otherwise it costs a piece.
  const bool bar = track_.BarAhead(p.z, kLead);
  bool fly = (ahead || bar) && count > 0;
  // The last piece is kept for a gap: spent on a bar it would leave nothing to cross with.
  if (fly && count == 1 && !ahead && p.y > 0.5f) fly = false;
  // Away from gaps the bot keeps to the lane with the pieces and plus gates, clear of minus gates
  // and obstacles; moving the finger there flies too while the stack holds pieces.
  // With a gap coming and few pieces left, the bot saves them: it moves only out of an obstacle's way.
  bool gapSoon = false;
  for (const Hazard& h : hazards_) gapSoon |= h.from > p.z && h.from - p.z < kSaveFor;
  const bool saving = gapSoon && count < kPiecesForAGap;
  if (!ahead && !atEnd && (!saving || track_.Blocked(lane_, p, kLead * 3))) lane_ = track_.BestLane(p, lane_);
  const bool steer = !ahead && !atEnd && std::fabs(p.x - lane_) > 0.15f;
  // On the staircase every piece left buys height: the higher the step landed on, the better.
  Hold(fly || steer || (atEnd && count > 0));
  if (steer) {
    engine::Vector2 at = input_.state().mousePosition;
    at.x = std::clamp(at.x + (lane_ > p.x ? kSteerPixels : -kSteerPixels), 0.0f, screen_.x);
    input_.SetPointerPosition(at);
  }

  playTime_ += dt;
  // The wait for the end to decide starts once the stack is spent: a long flight up the staircase
  // is still on its way to a step.
  if (atEnd && count == 0) endTime_ += dt;
  stuckTime_ = p.z > lastZ_ + 0.01f || atEnd ? 0.0f : stuckTime_ + engine::Time::deltaTime();
  lastZ_ = std::max(lastZ_, p.z);
  const bool giveUp = (attempts_ % 3 == 0 && playTime_ > kGiveUpSeconds) || stuckTime_ > kStuckSeconds;
  if (giveUp) {
    input_.SetKey(engine::KeyCode::R, true);
  } else if (endTime_ > kStaircaseSeconds) {
    // A level whose end decided nothing by then is won with the developer key.
    input_.PointerDown(1);
  }
}

void Bot::Report(bool won) {
  playing_->won = won;
  GameManager* game = GameManager::Instance.get();
  playing_->coins = game && game->player ? game->player->coins : 0;
  playing_->multiplier = game ? game->lvlMultiplier : 0;
  const LevelResult& r = *playing_;
  results_.push_back(r);
  lines.push_back("level " + std::to_string(r.level) + ": " + (r.won ? "won on x" + std::to_string(r.multiplier) : "lost") + ", " +
                  std::to_string(r.collected) + " pieces collected, " + std::to_string(r.spent) + " spent, " +
                  std::to_string(r.coins) + " coins");
  playing_.reset();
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
    if (!playing_) {
      ++attempts_;
      playing_ = LevelResult{game->player ? game->player->level : 0};
      BeginLevel();
    }
    PlayFrame();
    return;
  }
  if (playing_) {
    Hold(false);
    Report(Visible("/UI/Win"));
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
