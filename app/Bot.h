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

struct LevelResult {
  int level = 0;
  bool won = false;
  int collected = 0;  // pieces that joined the stack
  int spent = 0;      // pieces that flight used up
  int multiplier = 0;  // the coin multiplier the level ended on
  int coins = 0;      // the profile's coins after the level
};

class Bot final : public engine::WorldSystem {
 public:
  explicit Bot(engine::World& world);

  /// Plays `levels` levels; every third attempt is lost on purpose so retries get played too.
  void Play(int levels, engine::Vector2 screenSize);
  engine::ScriptedInput& input() { return input_; }
  bool done() const { return static_cast<int>(results_.size()) >= levels_; }
  const std::vector<LevelResult>& results() const { return results_; }
  /// Printed as each level ends, e.g. "level 1: won on x12, 8 pieces collected, 6 spent, 96 coins".
  std::vector<std::string> lines;

  void EndFrame() override;

 private:
  /// A gap in the track, flown over.
  struct Hazard {
    float from = 0.0f, to = 0.0f;
    bool gap = false;
  };

  bool Visible(const char* path) const;
  bool Tap(const char* path);
  void BeginLevel();
  void PlayFrame();
  void Report(bool won);
  void Hold(bool held);

  engine::World& world_;
  engine::ScriptedInput input_;
  engine::Vector2 screen_;
  int levels_ = 0;
  int attempts_ = 0;
  bool pressed_ = false;  // a tap is down and lifts next frame
  std::optional<LevelResult> playing_;
  std::vector<LevelResult> results_;

  // The level being played.
  engine::Ref<engine::GameObject> rider_;
  float goalZ_ = 0.0f;
  BotTrack track_;     // the pieces, gates and obstacles of the level
  float lane_ = 0.0f;  // the lane the bot steers for
  std::vector<Hazard> hazards_;
  int lastStack_ = 0;
  bool holding_ = false;
  bool lesson_ = false;  // the tutorial said hold and has not yet said release
  float playTime_ = 0.0f;
  float stuckTime_ = 0.0f;
  float endTime_ = 0.0f;  // real seconds since the rider reached the end of the track
  float lastZ_ = 0.0f;
};

}  // namespace app
