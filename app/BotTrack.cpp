#include "app/BotTrack.h"

#include <algorithm>
#include <cmath>

#include "app/GameSetup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/stack/MultiplyGate.h"
#include "game/stack/SqueezeObject.h"

namespace app {
namespace {

constexpr float kLookAhead = 16.0f;  // units of track a player takes in at once
constexpr float kRiderHalfWidth = 0.45f;
constexpr float kRiderLength = 2.0f;
constexpr float kBarHeight = 1.0f;   // obstacles lower than this and wider than the lanes are flown over
constexpr float kBarWidth = 6.0f;
// A rider stopped or knocked back still moves on soon: sliding bars are foreseen at this speed.
constexpr float kSlowest = 2.0f;

}  // namespace

void BotTrack::Read() {
  pieces_.clear();
  pickups_.clear();
  obstacles_.clear();
  obstacleIndex_.clear();
  obstaclesSeen_.clear();
  gates_.clear();
  engine::World* world = engine::World::Current();
  if (!world) return;
  for (SqueezeObject* squeeze : world->FindObjectsOfType<SqueezeObject>()) {
    const engine::Vector3 p = squeeze->transform()->position();
    pieces_.push_back({Kind::Pickup, p.x, p.z, 0.6f, 1, squeeze->squeezed()});
    pickups_.emplace_back(squeeze);
  }
  for (MultiplyGate* gate : world->FindObjectsOfType<MultiplyGate>()) {
    const engine::Vector3 p = gate->transform()->position();
    const Kind kind = gate->signum == Signum::Minus ? Kind::MinusGate : Kind::PlusGate;
    pieces_.push_back({kind, p.x, p.z, 1.7f, gate->amount});
    gates_.emplace_back(gate->GetComponent<engine::Collider>());
  }
  for (engine::BoxCollider* box : world->FindObjectsOfType<engine::BoxCollider>()) {
    if (box->isTrigger || box->gameObject()->layer != kObstacleLayer) continue;
    obstacleIndex_.push_back(pieces_.size());
    obstacles_.emplace_back(box);
    pieces_.push_back({Kind::Block, 0, 0, 0, 0});
    Place(pieces_.back(), *box);
    obstaclesSeen_.push_back(SeenOf(*box));
  }
}

// The stamp moves whenever the box or anything above it moves, turns, scales or is parented anew.
BotTrack::Seen BotTrack::SeenOf(const engine::BoxCollider& box) {
  return {box.transform()->changeStamp(), box.size, box.center};
}

bool BotTrack::Seen::operator==(const Seen& other) const {
  const auto same = [](engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  return stamp == other.stamp && same(size, other.size) && same(center, other.center);
}

void BotTrack::Place(Piece& piece, const engine::BoxCollider& box) const {
  const engine::Transform* t = box.transform();
  const engine::Vector3 size = engine::Vector3::Scale(box.size, t->lossyScale());
  const engine::Vector3 p = t->TransformPoint(box.center);
  // A spinning arm sweeps a circle as wide as it is long, whatever its angle now.
  const bool spins = t->parent() && t->parent()->gameObject()->name == "Rotor";
  piece.halfWidth = spins ? size.x / 2 : std::fabs(t->right().x) * size.x / 2 + std::fabs(t->forward().x) * size.z / 2;
  piece.kind = !spins && size.y < kBarHeight && size.x > kBarWidth ? Kind::Bar : Kind::Block;
  piece.x = spins ? t->parent()->position().x : p.x;
  piece.z = p.z;
}

void BotTrack::Refresh(float dt, float riderSpeed) {
  riderSpeed_ = std::max(riderSpeed, kSlowest);
  for (std::size_t i = 0; i < pickups_.size(); ++i) {
    const SqueezeObject* squeeze = pickups_[i].get();
    pieces_[i].gone = !squeeze || squeeze->squeezed() || !squeeze->gameObject()->activeInHierarchy();
  }
  for (std::size_t i = 0; i < obstacles_.size(); ++i) {
    Piece& piece = pieces_[obstacleIndex_[i]];
    if (const engine::BoxCollider* box = obstacles_[i].get()) {
      const Seen now = SeenOf(*box);
      if (now == obstaclesSeen_[i]) {
        if (dt > 0.0f) piece.speedX = 0.0f;
        continue;
      }
      obstaclesSeen_[i] = now;
      const float before = piece.x;
      Place(piece, *box);
      if (dt > 0.0f) piece.speedX = (piece.x - before) / dt;
    } else {
      piece.gone = true;
    }
  }
}

float BotTrack::ArrivalX(const Piece& piece, float ahead) const {
  if (piece.speedX == 0.0f || ahead <= 0.0f) return piece.x;
  // A sliding bar turns back at the outer lanes, so its path folds there.
  const float edge = kLanes[2];
  const float span = 2.0f * edge;
  float x = std::fmod(piece.x + edge + piece.speedX * ahead / riderSpeed_, 2.0f * span);
  if (x < 0.0f) x += 2.0f * span;
  return (x <= span ? x : 2.0f * span - x) - edge;
}

int BotTrack::GatesPassed() const {
  int passed = 0;
  for (const engine::Ref<engine::Collider>& gate : gates_)
    if (gate && !gate->enabled()) ++passed;
  return passed;
}

float BotTrack::LaneScore(float lane, engine::Vector3 rider) const {
  float score = 0.0f;
  for (const Piece& piece : pieces_) {
    if (piece.gone) continue;
    const float ahead = piece.z - rider.z;
    // An obstacle beside the rider still blocks the lane until the whole bike is past it.
    const float behind = piece.kind == Kind::Block ? -kRiderLength : 0.0f;
    if (ahead < behind || ahead > kLookAhead) continue;
    const bool inLane = std::fabs(ArrivalX(piece, ahead) - lane) < piece.halfWidth + kRiderHalfWidth;
    if (!inLane) continue;
    // Nearer things count more: they decide the next move.
    const float nearness = 1.0f + (kLookAhead - ahead) / kLookAhead;
    switch (piece.kind) {
      case Kind::Pickup: score += 1.0f * nearness; break;
      case Kind::PlusGate: score += 2.0f * static_cast<float>(piece.amount) * nearness; break;
      case Kind::MinusGate: score -= (3.0f + 2.0f * static_cast<float>(piece.amount)) * nearness; break;
      case Kind::Block: score -= 40.0f * nearness; break;
      case Kind::Bar: break;  // across every lane: flying decides, not steering
    }
  }
  return score;
}

float BotTrack::BestLane(engine::Vector3 rider, float currentLane, float margin) const {
  float best = currentLane;
  float bestScore = LaneScore(currentLane, rider);
  for (float lane : kLanes) {
    // Another lane must be clearly better: every move of the finger spends flight.
    const float score = LaneScore(lane, rider) - 0.5f * std::fabs(lane - currentLane);
    if (score > bestScore + margin) {
      best = lane;
      bestScore = score;
    }
  }
  return best;
}

bool BotTrack::Blocked(float lane, engine::Vector3 rider, float distance) const {
  for (const Piece& piece : pieces_) {
    const float ahead = piece.z - rider.z;
    if (!piece.gone && piece.kind == Kind::Block && ahead >= -kRiderLength && ahead <= distance &&
        std::fabs(ArrivalX(piece, ahead) - lane) < piece.halfWidth + kRiderHalfWidth)
      return true;
  }
  return false;
}

bool BotTrack::BarAhead(float z, float lead) const {
  for (const Piece& piece : pieces_)
    if (!piece.gone && piece.kind == Kind::Bar && piece.z >= z - 0.5f && piece.z - z <= lead) return true;
  return false;
}

}  // namespace app
