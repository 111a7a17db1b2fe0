// RenderSettings: the sky, fog, ambient light and global wireframe switch of one world, read by
// the backend each frame. Game code writes them through RenderSettings::Current().
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The sky as the backend paints it: a vertical gradient from the horizon up to the zenith.
struct SkyColors {
  Color zenith;
  Color horizon;
};

class RenderSettings : public WorldSystem {
 public:
  explicit RenderSettings(World&) {}

  /// The settings of the current world; a process-wide fallback when there is no world.
  static RenderSettings& Current();

  /// A "Skybox/Gradient" material paints its colour at the zenith fading to a paler horizon; any
  /// other material paints its colour flat. Without one the cameras' clear colour shows.
  std::shared_ptr<Material> skybox;

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  float fogStartDistance = 0.0f;  // units from the camera
  float fogEndDistance = 300.0f;
  float fogDensity = 0.01f;  // exponential modes, per unit
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);

  Color ambientLight = Color(0.25f, 0.25f, 0.28f, 1.0f);
  /// Draw every mesh as its edges.
  bool wireframe = false;

  /// How much of the fog colour covers a point at `distance`: 0 none, 1 fully fogged.
  float FogAmount(float distance) const;
  /// False without a skybox material.
  bool Sky(SkyColors& out) const;

 private:
  RenderSettings() = default;
};

}  // namespace engine
