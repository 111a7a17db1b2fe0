// The demo scene, loaded from scenes/demo.json: a track under a gradient sky fading into fog,
// lit primitives from the mesh library, a 3D label, particles, and a HUD with a filling bar, a
// coin counter, a wireframe toggle and a button that plays a click.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace app {

/// What the demo's button and toggle call through their bound operations.
class DemoSoundBoard : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::ParticleSystem> confetti;
  int clicks = 0;

  void PlayClick();
  void ToggleWireframe();
};

/// Runs the bar from empty to full and over again, and writes its percentage.
class DemoFillCycle : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Text> percent;
  float secondsPerCycle = 8.0f;
  float startFraction = 0.35f;

  void Update();
};

/// Turns its object about its own axes, degrees per second.
class DemoSpinner : public engine::Behaviour {
 public:
  engine::Vector3 degreesPerSecond = {0.0f, 40.0f, 0.0f};

  void Update();
};

/// Gives the world its sky, linear fog the colour of the sky's horizon (so the far track melts
/// into it) and ambient light; the render settings have no place in a scene file of their own.
class DemoAtmosphere : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> skybox;
  float fogStartDistance = 22.0f;
  float fogEndDistance = 95.0f;
  engine::Color ambientLight = {0.5f, 0.5f, 0.5f, 1.0f};

  void Awake();
};

struct DemoScene {
  /// Empty when the file loaded; else the loader's message, and the references below are null.
  std::string error;
  engine::Ref<engine::Camera> camera;
  /// Two identical posts, one before the fog starts and one deep inside it.
  engine::Ref<engine::Transform> nearPost, farPost;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Button> button;
  engine::Ref<DemoSoundBoard> soundBoard;
};

/// Registers the engine's component types and the demo's with the type registry.
void RegisterDemoTypes();

/// Registers the types and the primitive meshes and loads scenes/demo.json under the
/// AssetDatabase's root into `world`'s active scene.
DemoScene BuildDemoScene(engine::World& world);

}  // namespace app
