// LevelEnding: builds the bonus staircase at the end of a track from one step template: a
// palette of hues, then `amount` steps whose multipliers lie near their position, each coloured
// by its multiplier, taller and deeper below its position and lower above it, and a closing wall.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/Transform.h"
#include "game/ending/LevelEndingMultiplier.h"

/// The builder created last.
class LevelEnding : public engine::Behaviour,
                    public engine::SingleInstance<LevelEnding, engine::InstancePolicy::KeepLast> {
 public:
  /// The step template: a child of this object, normally inactive, whose local position and scale
  /// are the foot of the staircase and the base size of every step.
  engine::Ref<LevelEndingMultiplier> levelEndingMultiplier;
  float minScaleY = 1.0f, maxScaleY = 1.0f;  // bounds of a step's height (local y scale)
  float minScaleZ = 1.0f, maxScaleZ = 1.0f;  // bounds of a step's depth (local z scale)
  std::int32_t amount = 50;                  // regular steps and palette colours; at least 3

  void Awake();
  void Start();
  /// The C key rebuilds the staircase in place: a tuning aid.
  void Update();

  const std::vector<engine::Ref<LevelEndingMultiplier>>& steps() const { return multipls; }
  const std::vector<engine::Color>& palette() const { return allColors; }
  /// Same palette, new random choices; the old steps are gone before this returns.
  void ChangeColors();

 private:
  friend void RegisterEndingTypes();

  engine::Color ShiftHueBy(engine::Color c, float d) const;
  void CreateColors();
  void FillPalette();
  void SpawnLevelEnding();
  /// Spawns one step after `lastPart` with the given multiplier, colour and size.
  void PlaceStep(std::int32_t k, engine::Color color, float y, float z);
  /// Makes the step's collider reach down to the foot of the staircase.
  void FillBeneath(LevelEndingMultiplier& step) const;

  float _hueShiftSpeed = 0.2f;  // hue advance per colour, times the fixed step length
  float _saturation = 1.0f;
  float _value = 1.0f;
  engine::Color currentColor = engine::Color::clear();
  std::vector<engine::Color> allColors;  // entry k colours multiplier k
  engine::Ref<engine::Transform> lastPart;
  std::vector<engine::Ref<LevelEndingMultiplier>> multipls;
};
