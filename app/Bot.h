// The autoplay bot: plays levels through the same input a finger gives, reading only what a
// player sees (which screen is up, where its buttons are), and reports each result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.h"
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
  int coins = 0;  // the profile's coins after the level
};

class Bot final : public engine::WorldSystem {
 public:
  explicit Bot(engine::World& world);

  /// Plays `levels` levels; every third attempt is lost on purpose so retries get played too.
  void Play(int levels, engine::Vector2 screenSize);
  engine::ScriptedInput& input() { return input_; }
  bool done() const { return static_cast<int>(results_.size()) >= levels_; }
  const std::vector<LevelResult>& results() const { return results_; }
  /// Printed as each level ends, e.g. "level 1: won, 0 coins".
  std::vector<std::string> lines;

  void EndFrame() override;

 private:
  enum class Phase { Waiting, Playing, Finished };
  bool Visible(const char* path) const;
  bool Tap(const char* path);

  engine::World& world_;
  engine::ScriptedInput input_;
  int levels_ = 0;
  int attempts_ = 0;
  float playTime_ = 0.0f;
  bool pressed_ = false;
  std::optional<LevelResult> pending_;  // the level just ended, reported once its screen is up
  std::vector<LevelResult> results_;
};

}  // namespace app
