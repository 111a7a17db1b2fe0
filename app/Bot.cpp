#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ObstacleHitEvent.h"
#include "game/stack/LightBulbColor.h"
#include "game/stack/TreasureChest.h"
#include "game/core/Player.h"
#include "game/stack/StackManager.h"

namespace app {
namespace {

// With planned losses asked for, the attempt to lose is given up after this long.
constexpr float kGiveUpSeconds = 3.0f;
// A rider that has not moved on for this long is stuck against something: the bot gives up.
constexpr float kStuckSeconds = 3.0f;
// How long the end of the track (staircase, chest) has to decide once the stack is spent.
constexpr float kUndecidedSeconds = 8.0f;
// A rider this far below the track has left it for good.
constexpr float kFallenY = -20.0f;
// How far before a gap or a bar the bot starts to fly, in track units.
constexpr float kLead = 3.0f;
// How far before a lamp the bot starts to climb, and the stack it needs to reach one.
constexpr float kLampLead = 8.0f;
constexpr int kPiecesForALamp = 2;
// How far ahead a gap makes the bot keep its pieces for it, and how many it keeps.
constexpr float kSaveFor = 30.0f;
constexpr int kPiecesForAGap = 2;
// How much better a lane must look before pieces saved for a gap are spent steering to it: a row.
constexpr float kWorthSpending = 5.0f;
// Units of gap one more piece of flight carries the rider over.
constexpr float kGapPerPiece = 3.0f;
// Pixels the finger moves per frame while it steers toward a lane.
constexpr float kSteerPixels = 8.0f;
// How far the finger strays either side of where it went down before it is lifted and put down
// again: small enough for the smallest window, so a window plays as the headless run does.
constexpr float kFingerRoom = 240.0f;

void Collect(engine::Transform* t, std::vector<engine::Transform*>& out) {
  if (!t->gameObject()->activeInHierarchy()) return;
  out.push_back(t);
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

/// The first object of that name below t, shown or hidden.
engine::GameObject* FindNamed(engine::Transform* t, std::string_view name) {
  if (t->gameObject()->name == name) return t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = FindNamed(t->GetChild(i), name)) return found;
  return nullptr;
}

bool StartsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

/// True while coins of the win shower are still on their way to the counter.
bool ShowerFlying() {
  engine::GameObject* shower = FindObject("/UI/CoinShower");
  if (!shower) return false;
  engine::Transform* t = shower->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::GameObject* coin = t->GetChild(i)->gameObject();
    if (StartsWith(coin->name, "Coin") && coin->activeInHierarchy()) return true;
  }
  return false;
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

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

Bot::~Bot() {
  if (subscribed_) ObstacleHitEvent::OnHitObstacle.Unsubscribe(this, &Bot::OnHit);
}

void Bot::Play(int levels, engine::Vector2 screenSize, int loseEvery) {
  levels_ = levels;
  loseEvery_ = loseEvery;
  screen_ = screenSize;
  input_.SetScreenSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
  // A player feels every bump: the count goes in the report.
  if (!subscribed_) ObstacleHitEvent::OnHitObstacle.Subscribe(this, &Bot::OnHit);
  subscribed_ = true;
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

void Bot::Steer(float towardX, float riderX) {
  engine::Vector2 at = input_.state().mousePosition;
  const float next = at.x + (towardX > riderX ? kSteerPixels : -kSteerPixels);
  // Out of room: the finger comes up for a frame and goes down again in the middle.
  if (std::fabs(next - screen_.x * 0.5f) > kFingerRoom) {
    Hold(false);
    return;
  }
  at.x = next;
  input_.SetPointerPosition(at);
}

// What a player takes in at the start: the rider, the finish, the gaps to fly over, the pieces,
// gates and obstacles, and the tutorial's hints.
void Bot::BeginLevel() {
  rider_ = engine::GameObject::FindWithTag("Player");
  engine::GameObject* goal = engine::GameObject::FindWithTag("LevelEnding");
  goalZ_ = goal ? goal->transform()->position().z : 200.0f;
  hazards_.clear();
  holdHint_ = releaseHint_ = nullptr;
  std::vector<engine::Transform*> all;
  if (engine::GameObject* level = FindObject("/Level")) {
    Collect(level->transform(), all);
    holdHint_ = FindNamed(level->transform(), "HoldHint");
    releaseHint_ = FindNamed(level->transform(), "ReleaseHint");
  }
  for (engine::Transform* t : all) {
    const std::string& name = t->gameObject()->name;
    const engine::Vector3 p = t->position();
    const engine::Vector3 size = t->lossyScale();
    if (StartsWith(name, "Gap")) hazards_.push_back({p.z - size.z / 2, p.z + size.z / 2});
  }
  track_.Read();
  lamps_.clear();
  for (const LightBulbColor* lamp : world_.FindObjectsOfType<LightBulbColor>()) lamps_.push_back(lamp->transform()->position().z);
  playing_->chest = !world_.FindObjectsOfType<TreasureChest>().empty();
  lane_ = rider_ ? rider_->transform()->position().x : 0.0f;
  StackManager* stack = StackManager::Instance.get();
  lastStack_ = stack ? stack->currentStackAmount : 0;
  lastGates_ = 0;
  hitsThisFrame_ = 0;
  GameManager* game = GameManager::Instance.get();
  startCoins_ = game && game->player ? game->player->coins : 0;
  lesson_ = false;
  playTime_ = stuckTime_ = endTime_ = 0.0f;
  lastZ_ = rider_ ? rider_->transform()->position().z : 0.0f;
}

// Puts each change of the stack since the last frame down to what a player saw cause it.
void Bot::Count() {
  StackManager* stack = StackManager::Instance.get();
  const int count = stack ? stack->currentStackAmount : 0;
  const int gates = track_.GatesPassed();
  LevelResult& r = *playing_;
  r.gates += gates - lastGates_;
  r.hits += hitsThisFrame_;
  if (count > lastStack_) r.collected += count - lastStack_;
  if (int lost = lastStack_ - count; lost > 0) {
    if (hitsThisFrame_ > 0) {
      r.lostToHits += lost;
    } else if (gates > lastGates_) {
      r.lostToGates += lost;
    } else if (holding_) {
      r.spent += lost;
    } else {
      r.unexplained += lost;
    }
  }
  lastStack_ = count;
  lastGates_ = gates;
  hitsThisFrame_ = 0;
}

void Bot::PlayFrame() {
  const int count = lastStack_;
  engine::Transform* rider = rider_ ? rider_->transform() : nullptr;
  if (!rider) return;
  const engine::Vector3 p = rider->position();
  const float dt = engine::Time::unscaledDeltaTime();
  track_.Refresh(dt, dt > 0.0f ? (p.z - lastZ_) / dt : 0.0f);

  // The tutorial asks for a hold and later for a release: a player holds until told to let go.
  const bool holdShown = holdHint_ && holdHint_->activeInHierarchy();
  const bool releaseShown = releaseHint_ && releaseHint_->activeInHierarchy();
  if (holdShown) lesson_ = true;
  if (releaseShown) lesson_ = false;
  if (lesson_ || releaseShown) {
    Hold(lesson_);
    return;
  }

  const Hazard* ahead = nullptr;
  for (const Hazard& h : hazards_)
    if (p.z >= h.from - kLead && p.z <= h.to + 1.0f) ahead = &h;
  const bool atEnd = p.z >= goalZ_ - 1.0f;
  // A bar across the whole track is flown over when the stack allows; otherwise it costs a piece.
  const bool bar = track_.BarAhead(p.z, kLead);
  // A lamp up ahead is worth the pieces it takes to fly through it.
  bool lamp = false;
  for (float z : lamps_) lamp |= z > p.z && z - p.z < kLampLead;
  bool fly = (ahead || bar || (lamp && count >= kPiecesForALamp)) && count > 0;
  // The last piece is kept for a gap: spent on a bar it would leave nothing to cross with.
  if (fly && count == 1 && !ahead && p.y > 0.5f) fly = false;
  // Away from gaps the bot keeps to the lane with the pieces and plus gates, clear of minus gates
  // and obstacles; moving the finger there flies too while the stack holds pieces.
  // With a gap coming and few pieces left, the bot saves them: it moves only out of an obstacle's way.
  int needed = 0;
  for (const Hazard& h : hazards_)
    if (h.from > p.z && h.from - p.z < kSaveFor)
      needed = std::max(needed, kPiecesForAGap + static_cast<int>((h.to - h.from) / kGapPerPiece));
  const bool saving = count < needed;
  // An empty stack cannot fly, so steering is free; saving, only a row of pieces is worth a move.
  if (!ahead && !atEnd) {
    const bool free = !saving || count == 0 || track_.Blocked(lane_, p, kLead * 3);
    lane_ = track_.BestLane(p, lane_, free ? 0.5f : kWorthSpending);
  }
  // Near enough to the lane will do, unless an obstacle reaches where the rider is and not the lane.
  const bool shy = track_.Blocked(p.x, p, kLead * 3) && !track_.Blocked(lane_, p, kLead * 3);
  const bool steer = !ahead && !atEnd && (std::fabs(p.x - lane_) > 0.15f || (shy && std::fabs(p.x - lane_) > 0.01f));
  // On the staircase every piece left buys height: the higher the step landed on, the better.
  Hold(fly || steer || (atEnd && count > 0));
  if (steer) Steer(lane_, p.x);

  playTime_ += dt;
  if (atEnd && count == 0) endTime_ += dt;
  if (!atEnd) playing_->seconds = playTime_;
  stuckTime_ = p.z > lastZ_ + 0.01f || atEnd ? 0.0f : stuckTime_ + engine::Time::deltaTime();
  lastZ_ = std::max(lastZ_, p.z);
  const bool planned = loseEvery_ > 0 && attempts_ % loseEvery_ == 0 && playTime_ > kGiveUpSeconds;
  // Stuck against something or fallen off the world, a player starts the level again.
  // So is one whose ending has decided nothing long after its stack ran out.
  const bool undecided = endTime_ > kUndecidedSeconds;
  if (planned || stuckTime_ > kStuckSeconds || p.y < kFallenY || undecided) input_.SetKey(engine::KeyCode::R, true);
}

void Bot::Report(bool won) {
  LevelResult& r = *playing_;
  r.won = won;
  GameManager* game = GameManager::Instance.get();
  r.totalCoins = game && game->player ? game->player->coins : 0;
  r.coins = r.totalCoins - startCoins_;
  results_.push_back(r);
  std::string line = "level " + std::to_string(r.level) + ": " + (r.won ? "won on x" + std::to_string(r.multiplier) + (r.chest ? " at the chest" : "") : "lost");
  line += ", " + Plural(r.collected, "piece", "pieces") + " collected, " + std::to_string(r.spent) + " spent, " +
          Plural(r.gates, "gate", "gates") + ", " + Plural(r.hits, "hit", "hits") + ", " +
          std::to_string(r.levelCoins) + " coins collected, " + std::to_string(r.coins) + " with the bonus (" +
          std::to_string(r.totalCoins) + " in all)";
  lines.push_back(line);
  playing_.reset();
}

void Bot::EndFrame() {
  // Input set here is what the next frame sees.
  input_.SetKey(engine::KeyCode::R, false);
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
      ended_ = false;
      BeginLevel();
    }
    Count();
    PlayFrame();
    return;
  }
  if (playing_ && !ended_) {
    // The level has just ended: what it ended with.
    Count();
    Hold(false);
    ended_ = true;
    playing_->stackLeft = lastStack_;
    playing_->multiplier = game->lvlMultiplier;
    // The win card shows the coins the level collected.
    if (engine::GameObject* card = FindObject("/UI/Win/Card/Collected"); card && Visible("/UI/Win"))
      if (auto* text = card->GetComponent<engine::Text>()) playing_->levelCoins = std::atoi(text->text.c_str());
  }
  if (playing_) {
    // A win is counted once its coin shower has reached the counter and the next level is offered.
    if (Visible("/UI/Win") && (!Visible("/UI/Win/Card/NextLevel") || ShowerFlying())) return;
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
