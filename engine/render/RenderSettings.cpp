/*
 * Finds the current world's settings and works out fog cover and sky colours from them.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
  if (World* world = World::Current()) return world->System<RenderSettings>();
  static RenderSettings fallback;
  return fallback;
}

float RenderSettings::FogAmount(float distance) const {
  if (!fog) return 0.0f;
  switch (fogMode) {
    case FogMode::Linear:
      // Avoids dividing by zero or a negative span: fog becomes a hard step at the end distance.
      if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
      // From 100 to 300, a distance of 150 gives 0.25.
      return Mathf::Clamp01((distance - fogStartDistance) / (fogEndDistance - fogStartDistance));
    case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * Mathf::Max(distance, 0.0f));
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * Mathf::Max(distance, 0.0f);
      return 1.0f - std::exp(-d * d);
    }
  }
  return 0.0f;
}

bool RenderSettings::Sky(SkyColors& out) const {
  if (!skybox) return false;
  const Color top = skybox->color;
  const bool gradient = skybox->shader && skybox->shader->name() == "Skybox/Gradient";
  out.zenith = top;
  // Six tenths of the way to white: a channel of 0.5 becomes 0.8.
  out.horizon = gradient ? Color::Lerp(top, Color::white(), 0.6f) : top;
  return true;
}

}  // namespace engine
