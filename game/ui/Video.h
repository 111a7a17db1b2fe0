// Video: a recording aid. Shrinks chosen objects out of sight, and finishes the level from the
// developer keys: R loses, the right mouse button wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Video : public engine::Behaviour {
 public:
  std::int32_t rate = 0;
  std::vector<engine::Ref<engine::GameObject>> hide;  // made invisible by a zero scale

  void OnEnable();
  void Update();
};
