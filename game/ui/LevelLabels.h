// LevelLabels: the level being played as the HUD shows it: a caption ("Level " and the number)
// and the numbers of this level and the next at the two ends of the progress bar. The texts are
// rewritten only when the profile's level changes.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class LevelLabels : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::Text> currentLevel;
  engine::Ref<engine::Text> nextLevel;

  void Update();

 private:
  std::int32_t shown = 0;  // the level the texts show; 0 before the first
};
