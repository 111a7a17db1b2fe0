// libFuzzer target for everything the game reads from its assets folder: scenes, templates,
// data assets, materials, WAV sounds and PNG sprites. The first byte picks the kind, the rest is
// the file. Any bytes must load or fail with a message, never crash, hang or leak; a scene that
// loads must dump to text that loads again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/WavFile.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableLevelPrefabs.h"

namespace {

namespace fs = std::filesystem;

enum Kind : std::uint8_t { kScene, kTemplate, kLevelRecord, kAnimatorController, kMaterial, kWav, kPng, kKinds };

// Every failure must say why; an empty message would leave the player guessing.
void RequireMessage(bool ok, const std::string& error) {
  if (!ok && error.empty()) std::abort();
}

// A private copy of the game's assets, so that templates and data assets written by the fuzzer
// sit among the real ones they may name.
const std::string& AssetsCopy() {
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "vellmark-fuzz-assets-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::copy(app::AssetsFolder(), pattern, fs::copy_options::recursive);
    return pattern;
  }();
  return root;
}

void WriteAsset(const std::string& relativePath, std::string_view bytes) {
  std::ofstream(AssetsCopy() + "/" + relativePath, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Objects that moved to the scene surviving loads (a single-instance controller does) are not
// in a dump of the loaded scene, so references to them cannot round-trip.
std::size_t SurvivingObjects(engine::World& world) {
  std::size_t count = 0;
  for (const engine::GameObject* root : world.RootObjects(world.persistentScene()))
    count += root->name != engine::TemplateLibrary::kHolderName;
  return count;
}

void LoadScene(engine::World& world, std::string_view text) {
  engine::SceneLoadResult loaded = engine::SceneFile::LoadText(text, "fuzz.json", world, world.activeScene());
  RequireMessage(loaded.ok, loaded.error);
  if (!loaded || SurvivingObjects(world) != 0) return;
  const std::string dump = engine::SceneDump::Dump(world, world.activeScene());
  engine::Scene& again = world.CreateScene("again");
  engine::SceneLoadResult reloaded = engine::SceneFile::LoadText(dump, "dump.json", world, again);
  if (!reloaded) {
    std::fprintf(stderr, "the dump does not load back: %s\n", reloaded.error.c_str());
    std::abort();
  }
}

template <class A>
void LoadDataAsset(std::string_view text) {
  WriteAsset("data/Fuzz.json", text);
  std::string error;
  RequireMessage(engine::AssetDatabase::Get().Load<A>("Fuzz", &error) != nullptr, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::RegisterAllTypes();
  app::RegisterDemoTypes();
  app::RegisterPrimitiveMeshes();
  engine::AssetDatabase::Get().SetRoot(AssetsCopy());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<Kind>(data[0] % kKinds);
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  engine::LogCapture quiet;  // what the loaders log is checked through their messages instead
  engine::World world;       // nothing loaded by one input is seen by the next
  std::string error;
  switch (kind) {
    case kScene:
      LoadScene(world, text);
      break;
    case kTemplate:
      WriteAsset("templates/Fuzz.json", text);
      RequireMessage(world.System<engine::TemplateLibrary>().Find("Fuzz", &error) != nullptr, error);
      break;
    case kLevelRecord:
      LoadDataAsset<ScriptableLevelPrefabs>(text);
      break;
    case kAnimatorController:
      LoadDataAsset<engine::AnimatorController>(text);
      break;
    case kMaterial:
      RequireMessage(engine::DecodeMaterial(text, "fuzz.json", error) != nullptr, error);
      break;
    case kWav: {
      engine::PcmData pcm;
      RequireMessage(engine::DecodeWav(bytes, "fuzz.wav", pcm, error), error);
      break;
    }
    case kPng:
      RequireMessage(engine::Sprite::DecodePng(bytes, "fuzz.png", "fuzz", error) != nullptr, error);
      break;
    case kKinds:
      break;
  }
  return 0;
}
