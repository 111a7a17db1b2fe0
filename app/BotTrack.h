// What the autoplay bot makes of the track pieces ahead of the rider, as a player reads them: the
// lane worth being in (pieces and plus gates draw it, minus gates and obstacles push it away) and
// whether a bar across the whole track is coming that only flying clears.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace app {

class BotTrack {
 public:
  /// The lanes a rider keeps to between the pieces: left, middle, right.
  static constexpr float kLanes[3] = {-2.2f, 0.0f, 2.2f};

  /// Reads the pieces of the level being played.
  void Read();
  /// The lane to steer for from `rider`, given how many pieces the stack holds.
  float BestLane(engine::Vector3 rider, float currentLane) const;
  /// True when an obstacle stands in the lane within `distance` units ahead of the rider.
  bool Blocked(float lane, engine::Vector3 rider, float distance) const;
  /// True when a full-width bar lies within `lead` units ahead of z.
  bool BarAhead(float z, float lead) const;

 private:
  enum class Kind { Pickup, PlusGate, MinusGate, Block, Bar };
  struct Piece {
    Kind kind;
    float x, z;
    float halfWidth;
    int amount;
  };
  float LaneScore(float lane, engine::Vector3 rider) const;

  std::vector<Piece> pieces_;
};

}  // namespace app
