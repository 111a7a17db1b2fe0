// The autoplay bot: plays levels through the same input a finger gives, reading what a player
// sees (which screen is up, where its buttons are, the track ahead, the stack on the rider's back),
// and reports each result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BotTrack.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {
class GameObject;
}

namespace app {

/// The object at a scene path, "/Root/Child/Grandchild", or null; active objects only for the root.
engine::GameObject* FindObject(std::string_view path);

/// One level as the bot saw it. Every change of the stack is put down to what caused it, so
/// collected − spent − lostToGates − lostToHits is the stack the rider ends with.
struct LevelResult {
  int level = 0;
  bool won = false;
  int collected = 0;    // pieces that joined the stack: taken on the track or given by plus gates
  int spent = 0;        // pieces that flight used up
  int lostToGates = 0;  // pieces minus gates took
  int lostToHits = 0;   // pieces obstacles knocked off
  int unexplained = 0;  // pieces that left the stack with nothing seen to take them
  int stackLeft = 0;    // pieces on the rider's back when the level ended
  int gates = 0;        // gates ridden through
  int hits = 0;         // obstacles run into
  int multiplier = 0;   // the coin multiplier the level ended on
  int levelCoins = 0;   // coins collected during the level, before the multiplier
  int coins = 0;        // coins the level added to the profile, bonus included
  int totalCoins = 0;   // the profile's coins after the level
  float seconds = 0.0f;  // game time from the start of play to the finish line
  bool chest = false;    // the level ends on a chest rather than a staircase
};

class Bot final : public engine::WorldSystem {
 public:
  explicit Bot(engine::World& world);
  ~Bot() override;

  /// Plays `levels` levels. With `loseEvery` N above 0 every Nth attempt is given up on purpose,
  /// so that the fail screen and retries get played too.
  void Play(int levels, engine::Vector2 screenSize, int loseEvery = 0);
  engine::ScriptedInput& input() { return input_; }
  bool done() const { return static_cast<int>(results_.size()) >= levels_; }
  const std::vector<LevelResult>& results() const { return results_; }
  /// Printed as each level ends, e.g. "level 3: won on x5, 16 pieces collected, 16 spent, ...".
  std::vector<std::string> lines;

  void EndFrame() override;

 private:
  /// A gap in the track, flown over.
  struct Hazard {
    float from = 0.0f, to = 0.0f;
  };

  bool Visible(const char* path) const;
  bool Tap(const char* path);
  void BeginLevel();
  void Count();
  void PlayFrame();
  void Steer(float towardX, float riderX);
  void Report(bool won);
  void Hold(bool held);
  void OnHit() { ++hitsThisFrame_; }

  engine::World& world_;
  engine::ScriptedInput input_;
  engine::Vector2 screen_;
  int levels_ = 0;
  int loseEvery_ = 0;
  int attempts_ = 0;
  bool pressed_ = false;  // a tap is down and lifts next frame
  bool subscribed_ = false;
  bool ended_ = false;  // the level being reported has ended; its result screen is up
  std::optional<LevelResult> playing_;
  std::vector<LevelResult> results_;

  // The level being played.
  engine::Ref<engine::GameObject> rider_;
  engine::Ref<engine::GameObject> holdHint_, releaseHint_;  // the tutorial's, when the level has one
  float goalZ_ = 0.0f;
  BotTrack track_;     // the pieces, gates and obstacles of the level
  float lane_ = 0.0f;  // the lane the bot steers for
  std::vector<Hazard> hazards_;
  int lastStack_ = 0;
  int lastGates_ = 0;
  int hitsThisFrame_ = 0;
  int startCoins_ = 0;
  bool holding_ = false;
  bool lesson_ = false;  // the tutorial said hold and has not yet said release
  float playTime_ = 0.0f;
  float stuckTime_ = 0.0f;
  float endTime_ = 0.0f;  // seconds since the stack ran out at the end of the track
  float lastZ_ = 0.0f;
  std::vector<float> lamps_;  // where the lamps hang over the track, along z
};

}  // namespace app
