// Scene markers without behaviour: a list of points along the track (finish line last), and
// an empty tag component.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class Waypoints : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> waypoints;
};

class Movement : public engine::Behaviour {};
