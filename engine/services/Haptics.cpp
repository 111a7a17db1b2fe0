/*
 * Playing a preset adds one to its counter and an entry with the frame number to a bounded
 * history. The static calls look up the current World's system each time and forward to it.
 */
#include "engine/services/Haptics.h"

#include <string>

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
    case HapticPreset::Success: return "Success";
  }
  return "Unknown";
}

HapticsSystem::HapticsSystem(World& world) : world_(world) { played_.reserve(kHistoryLength); }

void HapticsSystem::PlayPreset(HapticPreset preset) {
  auto index = static_cast<std::size_t>(preset);
  // A negative preset turns into a huge index when cast, so this one comparison keeps every bad
  // value out of counts_.
  if (!hapticsActive || index >= kHapticPresetCount) return;
  ++counts_[index];
  // Dropping the oldest entry at 256 keeps push_back within the room reserved in the constructor.
  if (played_.size() == kHistoryLength) played_.erase(played_.begin());
  played_.push_back({preset, world_.clock().frameCount});
  if (verbose) Log::Info("haptics: " + std::string(HapticPresetName(preset)));
}

namespace {
HapticsSystem* System() {
  World* world = World::Current();
  return world ? &world->System<HapticsSystem>() : nullptr;
}
}  // namespace

void Haptics::PlayPreset(HapticPreset preset) {
  if (HapticsSystem* s = System()) s->PlayPreset(preset);
}

void Haptics::SetHapticsActive(bool active) {
  if (HapticsSystem* s = System()) s->hapticsActive = active;
}

bool Haptics::hapticsActive() {
  HapticsSystem* s = System();
  return s && s->hapticsActive;
}

}  // namespace engine
