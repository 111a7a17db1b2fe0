// The render components load from scene files through their registration, and the shipped
// sprites decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MagnetDeformer.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// One object for each component under test, with values that the test below looks up by object
// name. The magnet's "center" is a path to another object in the same scene, so loading must turn
// it into a reference to that object's transform.
const char* const kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [
     {"type": "Camera", "fieldOfView": 50, "clearFlags": "SolidColor", "backgroundColor": "#203040"}]},
  {"name": "Step", "components": [{"type": "TextMesh", "text": "x5", "anchor": "LowerCenter", "fontSize": 40}]},
  {"name": "Coin", "components": [{"type": "SpriteRenderer", "sprite": "coin", "sortingOrder": 2}]},
  {"name": "Sparks", "components": [{"type": "ParticleSystem", "burstCount": 8, "endColor": [1, 0, 0, 0]}]},
  {"name": "Piece", "components": [{"type": "MagnetDeformer", "center": "/Step", "strength": 0.5, "update": false}]}
]})";

// Points the shared asset database at the shipped assets for each test. The database outlives a
// single test, so TearDown sets the root to "assets" again.
class RenderAssetsTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    // Comes before any scene is loaded, because the loader finds component types by their
    // registered names.
    RegisterRenderTypes();
    AssetDatabase::Get().SetRoot(VELLMARK_ASSETS_DIR);
  }
  void TearDown() override { AssetDatabase::Get().SetRoot("assets"); }
};

TEST_F(RenderAssetsTest, ComponentsLoadTheirFieldsFromASceneFile) {
  SceneLoadResult loaded = SceneFile::LoadText(kScene, "render.json", world, world.activeScene());
  // Stops here on a failed load, with the loader's own reason, since the lines below follow
  // pointers found by name.
  ASSERT_TRUE(loaded) << loaded.error;
  auto* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->fieldOfView, 50.0f);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(GameObject::Find("Step")->GetComponent<TextMesh>()->anchor, TextAnchor::LowerCenter);
  auto* coin = GameObject::Find("Coin")->GetComponent<SpriteRenderer>();
  // The scene gives just the name "coin"; the sprite itself is loaded from the asset root set in
  // SetUp.
  ASSERT_NE(coin->sprite, nullptr);
  EXPECT_EQ(coin->sprite->width(), 64);
  EXPECT_EQ(GameObject::Find("Sparks")->GetComponent<ParticleSystem>()->burstCount, 8);
  auto* magnet = GameObject::Find("Piece")->GetComponent<MagnetDeformer>();
  EXPECT_EQ(magnet->center.get(), GameObject::Find("Step")->transform());
  EXPECT_FALSE(magnet->update);
}

TEST_F(RenderAssetsTest, ShippedSpritesDecodeAndABadFileNamesItself) {
  int count = 0;
  // Goes through all entries of the folder, so a new sprite is checked as soon as it is added, and
  // an entry that is not a readable PNG fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VELLMARK_ASSETS_DIR) + "/sprites")) {
    std::string error;
    auto sprite = Sprite::LoadPng(entry.path().string(), error);
    ASSERT_NE(sprite, nullptr) << error;
    float opaque = 0.0f;
    // Takes the highest alpha along the middle row: somewhere on it the shape must be fully
    // opaque, though not necessarily at the centre.
    for (int x = 0; x < sprite->width(); ++x) opaque = std::max(opaque, sprite->PixelAt(x, sprite->height() / 2).a);
    EXPECT_GT(opaque, 0.99f) << entry.path();
    EXPECT_LT(sprite->PixelAt(0, 0).a, 0.01f) << entry.path() << ": shapes have transparent corners";
    ++count;
  }
  // Keeps the test from passing on an empty folder, where the loop would check nothing.
  EXPECT_GE(count, 3);

  std::string error;
  // A sound file given as an image: loading returns null, and the message must name the file so
  // that the bad asset can be found.
  EXPECT_EQ(Sprite::LoadPng(std::string(VELLMARK_ASSETS_DIR) + "/sounds/click.wav", error), nullptr);
  EXPECT_NE(error.find("click.wav: cannot read the PNG image"), std::string::npos) << error;
}

TEST_F(RenderAssetsTest, APngTheDecoderRefusesWithoutAReasonIsStillReported) {
  // A 1 x 1 image whose IDAT chunk claims 2^31 bytes: refused before any reason is recorded.
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0,
                                    0, 0, 0, 0,  // CRC, unchecked
                                    0x80, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
  TempFolder folder;
  const std::string file = folder.File("huge-idat.png");
  WriteBytes(file, png);
  std::string error;
  EXPECT_EQ(Sprite::LoadPng(file, error), nullptr);
  // With no reason from the decoder, the message falls back to "corrupt data" and does not end in
  // an empty pair of brackets.
  EXPECT_EQ(error, file + ": cannot read the PNG image (corrupt data)");
}

TEST_F(RenderAssetsTest, MeshesAreNamedAssetsAndMaterialsAreFiles) {
  auto cube = std::make_shared<Mesh>();
  // Registers a mesh made in code under a name, which the scene then uses in "sharedMesh" as it
  // would use a file's name.
  AssetDatabase::Get().Add<Mesh>("TestCube", cube);
  const char* scene = R"({"objects": [{"name": "Road", "components": [
      {"type": "MeshFilter", "sharedMesh": "TestCube"},
      {"type": "MeshRenderer", "sharedMaterial": "Track", "shadowCastingMode": "Off"}]}]})";
  SceneLoadResult loaded = SceneFile::LoadText(scene, "road.json", world, world.activeScene());
  ASSERT_TRUE(loaded) << loaded.error;
  GameObject* road = GameObject::Find("Road");
  // Compares the pointers: the filter holds the registered mesh itself and not a copy.
  EXPECT_EQ(road->GetComponent<MeshFilter>()->sharedMesh, cube);
  auto* renderer = road->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer->sharedMaterial, nullptr);
  EXPECT_EQ(renderer->sharedMaterial->shader->name(), "Diffuse");
  // This colour comes from the shipped "Track" material, so changing that file's green value means
  // changing this number as well.
  EXPECT_FLOAT_EQ(renderer->sharedMaterial->color.g, 0.79f);
  EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::Off);
  // Drops the registered cube, so that "TestCube" is not still there for a later test in the same
  // process.
  AssetDatabase::Get().Clear();

  struct Case {
    const char* text;
    const char* error;
  };
  // Each text holds one mistake, and the expected message names the field that has it. The value
  // 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so it is refused and
  // not turned into infinity. The widths -1 and 16.5 lie on either side of the allowed 0 to 16,
  // and a misspelt key is an error and not skipped.
  const Case cases[] = {
      {"[1, 2]", "m.json: not a JSON object"},
      {R"({"color": [1, 1e39, 0]})", "m.json: color: expected [r, g, b] or [r, g, b, a] numbers"},
      {R"({"shader": 3})", "m.json: shader: expected a shader name"},
      {R"({"color": [1, "red", 0]})", "m.json: color: expected [r, g, b] or [r, g, b, a] numbers"},
      {R"({"colour": [1, 1, 1]})", "m.json: colour: unknown field"},
      {R"({"outline": "yes"})", "m.json: outline: expected true or false"},
      {R"({"outlineWidth": -1})", "m.json: outlineWidth: expected a width in pixels from 0 to 16"},
      {R"({"outlineWidth": 16.5})", "m.json: outlineWidth: expected a width in pixels from 0 to 16"},
      {R"({"outlineWidth": "4"})", "m.json: outlineWidth: expected a width in pixels from 0 to 16"},
      {R"({"outlineColor": [0, 0]})", "m.json: outlineColor: expected [r, g, b] or [r, g, b, a] numbers"},
      {R"({"castsBlobShadow": 1})", "m.json: castsBlobShadow: expected true or false"},
      {R"({"receivesBlobShadows": null})", "m.json: receivesBlobShadows: expected true or false"},
  };
  TempFolder folder;
  const std::string file = folder.File("m.json");
  for (const Case& c : cases) {
    // Writes the same file anew for each case, so the path in the expected message stays the same.
    WriteText(file, c.text);
    std::string error;
    EXPECT_EQ(LoadMaterialFile(file, error), nullptr);
    // The message starts with the full path as it was passed in, so the folder is put in front of
    // the "m.json" of the table.
    EXPECT_EQ(error, folder.path() + "/" + c.error) << c.text;
  }
}

}  // namespace
}  // namespace engine
