// ScenePass: draws the world through each enabled camera: sky or clear colour, lit meshes with
// fog, outlines and blob shadows, transparent meshes back to front, then sprites, 3D labels and
// particles blended on top.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "platform/LookPass.h"
#include "platform/RankedSort.h"
#include "platform/RenderResources.h"

namespace engine {
class Camera;
class MeshRenderer;
class SpriteRenderer;
class World;
}  // namespace engine

namespace platform {

/// The sky's colour along a view direction with vertical component `directionY` (unit vector);
/// the sky shader computes the same.
engine::Color SkyColorFor(const engine::SkyColors& sky, float directionY);

/// One mesh renderer as the cameras of a frame draw it.
struct MeshDraw {
  const engine::MeshRenderer* renderer;
  const GpuMesh* gpu;
  engine::Bounds bounds;  // of the mesh, in its own space
  const engine::Material* material;
  engine::Matrix4x4 model;
  float distance;  // squared, from the camera to the mesh's origin, for sorting
  uint32_t rank;   // order gathered, which breaks ties of distance
};

class ScenePass {
 public:
  explicit ScenePass(RenderResources& resources) : r_(resources) {}

  /// Builds the outline and shadow programs; false with the reason when the driver refuses one.
  bool Build(GlslDialect dialect, std::string& error) { return look_.Build(dialect, error); }
  /// Outlines and blob shadows, on unless switched off (to measure what they cost).
  void SetLook(bool on) { lookOn_ = on; }
  void SetBlobShadows(bool on) { look_.SetBlobShadows(on); }

  /// Draws into the bound framebuffer of `width` x `height` pixels. Without a camera the frame is
  /// cleared to black.
  void Draw(engine::World& world, int width, int height);

 private:
  RenderResources& r_;
  LookPass look_;
  bool lookOn_ = true;
  // Kept from frame to frame so that drawing one allocates nothing.
  std::vector<Ranked<const engine::Camera>> cameras_;
  std::vector<MeshDraw> opaque_, transparent_;
  std::vector<Ranked<const engine::SpriteRenderer>> sprites_;
};

}  // namespace platform
