// Vibration presets. The desktop has no motor, so a played preset is recorded (and printed when
// verbose) instead; the global switch silences every call while it is off.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

enum class HapticPreset { RigidImpact, SoftImpact, Success };
inline constexpr std::size_t kHapticPresetCount = 3;

std::string_view HapticPresetName(HapticPreset preset);

class HapticsSystem final : public WorldSystem {
 public:
  struct Played {
    HapticPreset preset;
    int frame;  // Time::frameCount() when it played
  };
  static constexpr std::size_t kHistoryLength = 256;

  explicit HapticsSystem(World& world);

  void PlayPreset(HapticPreset preset);
  bool hapticsActive = true;
  /// Prints every played preset to the log.
  bool verbose = false;

  /// The most recent plays, oldest first, at most kHistoryLength of them.
  const std::vector<Played>& played() const { return played_; }
  /// Every play of the preset since the World began.
  int PlayCount(HapticPreset preset) const { return counts_[static_cast<std::size_t>(preset)]; }

 private:
  World& world_;
  std::vector<Played> played_;  // its room made once: a play in a frame never allocates
  std::array<int, kHapticPresetCount> counts_{};
};

/// The current World's haptics; without a World, calls do nothing.
class Haptics {
 public:
  static void PlayPreset(HapticPreset preset);
  static void SetHapticsActive(bool active);
  static bool hapticsActive();
};

}  // namespace engine
