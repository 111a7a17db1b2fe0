/*
 * Loads the demo scene file into a world, looks up by path the objects its callers need, and
 * supplies the scene's own behaviours. Types and meshes are registered first, because the file
 * refers to them by name. The behaviours then work alone: one sets the shared render settings as
 * it wakes, two animate on every update, and the sound board waits for its operations to be
 * called. A failed load or a missing part comes back as text in the result.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiTypes.h"

namespace app {
namespace {

using namespace engine;

/// Finds the objects the tests and the window look at among the file's top objects, and
/// remembers the first one that is missing.
struct PartFinder {
  // A reference, so the load result must outlive the finder.
  const SceneLoadResult& loaded;
  std::string missing;

  /// The component of the object at `path` ("Root/Child/..."); null when either is missing.
  template <class T>
  T* Find(std::string_view path) {
    T* found = nullptr;
    if (GameObject* go = Object(path)) found = go->GetComponent<T>();
    // Later misses leave the first path in place; the caller gets null and can go on searching.
    if (!found && missing.empty()) missing = path;
    return found;
  }

 private:
  GameObject* Object(std::string_view path) const {
    // "Posts/Left 1" splits into the root "Posts" and the child path "Left 1"; without a slash the
    // whole path is the root's name.
    const std::size_t slash = path.find('/');
    for (GameObject* root : loaded.roots) {
      if (root->name != path.substr(0, slash)) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* found = root->transform()->Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
  }
};

}  // namespace

void DemoSoundBoard::PlayClick() {
  ++clicks;
  if (AudioSource* source = click.get()) source->Play();
  if (ParticleSystem* burst = confetti.get()) burst->Play();
}

void DemoSoundBoard::ToggleWireframe() { RenderSettings::Current().wireframe = !RenderSettings::Current().wireframe; }

void DemoFillCycle::Update() {
  Image* image = fill.get();
  if (!image) return;
  // The remainder wraps the bar: with the defaults, 3 s gives 0.35 + 3/8 = 0.725, shown as 72%
  // since the cast truncates, and the bar restarts at about 5.2 s.
  const float f = std::fmod(startFraction + Time::time() / secondsPerCycle, 1.0f);
  image->fillAmount = f;
  if (Text* label = percent.get()) label->text = std::to_string(static_cast<int>(f * 100.0f)) + "%";
}

void DemoSpinner::Update() { transform()->Rotate(degreesPerSecond * Time::deltaTime()); }

void DemoAtmosphere::Awake() {
  RenderSettings& settings = RenderSettings::Current();
  settings.skybox = skybox;
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogStartDistance = fogStartDistance;
  settings.fogEndDistance = fogEndDistance;
  // Asked after the skybox is assigned, so the horizon is the new sky's; without sky colours the
  // fog keeps the colour it had.
  if (SkyColors sky; settings.Sky(sky)) settings.fogColor = sky.horizon;
  settings.ambientLight = ambientLight;
}

void RegisterDemoTypes() {
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  // These strings are the names scene files use for the types, fields and operations, so renaming
  // one breaks files that mention it.
  TypeRegistry::Get()
      .Register<DemoSoundBoard>("DemoSoundBoard")
      .Field("click", &DemoSoundBoard::click)
      .Field("confetti", &DemoSoundBoard::confetti)
      .Operation("PlayClick", &DemoSoundBoard::PlayClick)
      .Operation("ToggleWireframe", &DemoSoundBoard::ToggleWireframe);
  TypeRegistry::Get()
      .Register<DemoFillCycle>("DemoFillCycle")
      .Field("fill", &DemoFillCycle::fill)
      .Field("percent", &DemoFillCycle::percent)
      .Field("secondsPerCycle", &DemoFillCycle::secondsPerCycle);
  TypeRegistry::Get().Register<DemoSpinner>("DemoSpinner").Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
  TypeRegistry::Get()
      .Register<DemoAtmosphere>("DemoAtmosphere")
      .Field("skybox", &DemoAtmosphere::skybox)
      .Field("fogStartDistance", &DemoAtmosphere::fogStartDistance)
      .Field("fogEndDistance", &DemoAtmosphere::fogEndDistance)
      .Field("ambientLight", &DemoAtmosphere::ambientLight);
}

DemoScene BuildDemoScene(World& world) {
  RegisterDemoTypes();
  RegisterPrimitiveMeshes();

  DemoScene demo;
  const std::string path = AssetDatabase::Get().PathFor("scenes", "demo", "json");
  const SceneLoadResult loaded = SceneFile::Load(path, world, world.activeScene());
  if (!loaded) {
    demo.error = loaded.error;
    return demo;
  }
  PartFinder parts{loaded, {}};
  demo.camera = parts.Find<Camera>("Main Camera");
  demo.nearPost = parts.Find<Transform>("Posts/Left 1");
  demo.farPost = parts.Find<Transform>("Posts/Left 7");
  demo.fill = parts.Find<Image>("Canvas/Progress/Fill");
  demo.button = parts.Find<Button>("Canvas/Button");
  demo.soundBoard = parts.Find<DemoSoundBoard>("Sounds");
  // Only the first missing part is named, and the parts that were found stay set beside the error.
  if (!parts.missing.empty())
    demo.error = AssetDatabase::Get().DisplayPath(path) + ": no \"" + parts.missing + "\" with the component it needs";
  return demo;
}

}  // namespace app
