// ScenePass: draws the world through each enabled camera: sky or clear colour, lit meshes with
// fog, transparent meshes back to front, then sprites, 3D labels and particles blended on top.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "platform/RenderResources.h"

namespace engine {
class World;
}

namespace platform {

/// The sky's colour along a view direction with vertical component `directionY` (unit vector);
/// the sky shader computes the same.
engine::Color SkyColorFor(const engine::SkyColors& sky, float directionY);

class ScenePass {
 public:
  explicit ScenePass(RenderResources& resources) : r_(resources) {}

  /// Draws into the bound framebuffer of `width` x `height` pixels. Without a camera the frame is
  /// cleared to black.
  void Draw(engine::World& world, int width, int height);

 private:
  RenderResources& r_;
};

}  // namespace platform
