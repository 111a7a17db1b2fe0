// The world's rendering step (after LateUpdate, before the end-of-frame routines) handed over to
// a backend's renderer.
#pragma once

#include <functional>

#include "engine/scene/WorldSystem.h"

namespace engine {
class World;
}

namespace platform {

class RenderStep final : public engine::WorldSystem {
 public:
  explicit RenderStep(engine::World&) {}
  std::function<void()> draw;
  void Render() override {
    if (draw) draw();
  }
};

}  // namespace platform
