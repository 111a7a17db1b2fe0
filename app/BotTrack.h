// What the autoplay bot makes of the track pieces ahead of the rider, as a player reads them: the
// lane worth being in (pieces and plus gates draw it, minus gates and obstacles push it away) and
// whether a bar across the whole track is coming that only flying clears.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
}
class MultiplyGate;
class SqueezeObject;

namespace app {

class BotTrack {
 public:
  /// The lanes a rider keeps to between the pieces: left, middle, right.
  static constexpr float kLanes[3] = {-2.2f, 0.0f, 2.2f};

  /// Reads the pieces of the level being played.
  void Read();
  /// Follows what moved in the `dt` seconds since the last look: sliding and spinning obstacles,
  /// pieces taken; `riderSpeed` is how fast the rider comes on, for where a sliding bar will be.
  void Refresh(float dt, float riderSpeed);
  /// The lane to steer for from `rider`: one that scores at least `margin` more than the current
  /// lane, or the current lane.
  float BestLane(engine::Vector3 rider, float currentLane, float margin = 0.5f) const;
  /// True when an obstacle stands in the lane within `distance` units ahead of the rider.
  bool Blocked(float lane, engine::Vector3 rider, float distance) const;
  /// True when a full-width bar lies within `lead` units ahead of z.
  bool BarAhead(float z, float lead) const;
  /// Gates the rider has gone through so far: a gate closes once it has counted.
  int GatesPassed() const;

 private:
  enum class Kind { Pickup, PlusGate, MinusGate, Block, Bar };
  struct Piece {
    Kind kind;
    float x, z;
    float halfWidth;
    int amount;
    bool gone = false;  // a piece already taken
    float speedX = 0.0f;  // sideways, as seen between two looks
  };
  /// Where the piece will be across the track once the rider has come `ahead` units closer.
  float ArrivalX(const Piece& piece, float ahead) const;
  // What an obstacle's place was last read from: one that has not moved since is not read again.
  struct Seen {
    std::uint64_t stamp = 0;
    engine::Vector3 size, center;
    bool operator==(const Seen& other) const;  // exactly, not within Vector3's tolerance
  };
  float LaneScore(float lane, engine::Vector3 rider) const;
  void Place(Piece& piece, const engine::BoxCollider& box) const;
  static Seen SeenOf(const engine::BoxCollider& box);

  std::vector<Piece> pieces_;
  float riderSpeed_ = 7.0f;
  // Where each piece's place is read from again; indices match pieces_.
  std::vector<engine::Ref<SqueezeObject>> pickups_;
  std::vector<engine::Ref<engine::BoxCollider>> obstacles_;
  std::vector<std::size_t> obstacleIndex_;
  std::vector<Seen> obstaclesSeen_;
  std::vector<engine::Ref<engine::Collider>> gates_;
};

}  // namespace app
