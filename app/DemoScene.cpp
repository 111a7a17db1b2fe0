#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "game/meshgen/MeshExtensions.h"

namespace app {
namespace {

using namespace engine;

constexpr float kPi = 3.14159265f;

const Color kZenith = {0.30f, 0.55f, 0.92f, 1.0f};
const Color kTrack = {0.96f, 0.90f, 0.80f, 1.0f};
const Color kField = {0.47f, 0.76f, 0.52f, 1.0f};
const Color kBand = {0.91f, 0.83f, 0.72f, 1.0f};
const Color kPost = {0.97f, 0.44f, 0.40f, 1.0f};
const Color kAccent = {1.0f, 0.62f, 0.22f, 1.0f};

std::shared_ptr<Material> Paint(Color color, const char* shader = "Diffuse") {
  auto material = std::make_shared<Material>(Shader::Find(shader));
  material->color = color;
  return material;
}

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 position,
                  Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(position);
  go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  go->AddComponent<MeshRenderer>()->sharedMaterial = std::move(material);
  return go;
}

std::shared_ptr<Mesh> Box(float w, float h, float d) {
  auto mesh = std::make_shared<Mesh>();
  MeshExtensions::CreateBox(*mesh, w, h, d, 1, 1, 1);
  return mesh;
}

/// A UI element under `parent`: anchored at `anchor` of the parent, its pivot there too.
GameObject* Panel(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  auto* rect = go->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return go;
}

/// Stretches the element over its parent.
GameObject* Fill(const char* name, Transform* parent) {
  GameObject* go = Panel(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* rect = go->GetComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  return go;
}

Image* AddImage(GameObject* go, Color color) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* AddText(GameObject* go, std::string text, float size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = go->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  return label;
}

/// A title with a soft drop shadow behind it.
void ShadowedText(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                  float fontSize) {
  AddText(Panel(name, parent, {0.5f, 1.0f}, position + Vector2(4, -6), size), text, fontSize, {0.05f, 0.1f, 0.25f, 0.35f});
  AddText(Panel(name, parent, {0.5f, 1.0f}, position, size), text, fontSize, Color::white());
}

void BuildWorld(DemoScene& demo, ParticleSystem*& confetti) {
  auto& settings = RenderSettings::Current();
  settings.skybox = Paint(kZenith, "Skybox/Gradient");
  SkyColors sky;
  settings.Sky(sky);
  // Fog the colour of the horizon, so the far track melts into the sky.
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogStartDistance = 22.0f;
  settings.fogEndDistance = 95.0f;
  settings.fogColor = sky.horizon;
  settings.ambientLight = {0.50f, 0.53f, 0.60f, 1.0f};

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetPosition({0.0f, 5.2f, -9.0f});
  cameraObject->transform()->SetEulerAngles({17.0f, 0.0f, 0.0f});
  demo.camera = cameraObject->AddComponent<Camera>();
  demo.camera->farClipPlane = 400.0f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50.0f, 40.0f, 0.0f});
  auto* light = sun->AddComponent<Light>();
  light->color = {1.0f, 0.96f, 0.88f, 1.0f};
  light->intensity = 0.62f;

  Solid("Field", Box(400.0f, 0.2f, 400.0f), Paint(kField), {0.0f, -0.45f, 120.0f});
  Solid("Track", Box(6.0f, 0.4f, 130.0f), Paint(kTrack), {0.0f, -0.2f, 55.0f});
  // Darker bands across the track show its run into the distance.
  auto band = Box(6.0f, 0.02f, 2.0f);
  auto bandPaint = Paint(kBand);
  for (int i = 0; i < 30; ++i) Solid("Band", band, bandPaint, {0.0f, 0.01f, -3.0f + 4.0f * static_cast<float>(i)});

  // Posts along both edges, the same mesh and material all the way into the fog.
  auto postMesh = Box(0.45f, 2.2f, 0.45f);
  auto postPaint = Paint(kPost);
  for (int i = 0; i < 13; ++i) {
    const float z = 4.0f + 8.0f * static_cast<float>(i);
    GameObject* left = Solid("Post", postMesh, postPaint, {-2.75f, 1.1f, z});
    Solid("Post", postMesh, postPaint, {2.75f, 1.1f, z});
    if (i == 1) demo.nearPost = left->transform();
    if (i == 7) demo.farPost = left->transform();
  }

  auto cube = Box(1.3f, 1.3f, 1.3f);
  GameObject* box = Solid("Box", cube, Paint(kAccent), {-1.2f, 0.65f, 2.5f});
  box->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
  box->AddComponent<DemoSpinner>()->degreesPerSecond = {0.0f, 25.0f, 0.0f};

  auto ball = std::make_shared<Mesh>();
  MeshExtensions::CreateSphere(*ball, 0.8f, 32, 20, 0.0f, 2.0f * kPi, 0.0f, kPi);
  Solid("Sphere", ball, Paint({0.93f, 0.40f, 0.62f, 1.0f}), {1.3f, 0.8f, 3.6f});

  auto drum = std::make_shared<Mesh>();
  MeshExtensions::CreateCylinder(*drum, 0.6f, 0.6f, 1.6f, 32, 1, false);
  Solid("Cylinder", drum, Paint({0.25f, 0.72f, 0.78f, 1.0f}), {-1.0f, 0.8f, 9.0f});

  auto ring = std::make_shared<Mesh>();
  MeshExtensions::CreateTorus(*ring, 0.75f, 0.28f, 20, 48, 2.0f * kPi);
  GameObject* torus = Solid("Torus", ring, Paint({0.99f, 0.82f, 0.25f, 1.0f}), {1.1f, 1.5f, 11.0f});
  torus->AddComponent<DemoSpinner>()->degreesPerSecond = {0.0f, 70.0f, 0.0f};

  // A see-through gate across the track with its multiplier on it.
  Solid("Gate", Box(5.0f, 2.4f, 0.1f), Paint({0.30f, 0.62f, 1.0f, 0.55f}), {0.0f, 1.3f, 20.0f});
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetPosition({0.0f, 1.35f, 19.9f});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "\u00d72";
  text->fontSize = 18;
  text->characterSize = 1.0f;
  text->color = Color::white();

  GameObject* fountain = GameObject::Create("Confetti");
  fountain->transform()->SetPosition({0.0f, 0.4f, 5.0f});
  confetti = fountain->AddComponent<ParticleSystem>();
  confetti->burstCount = 70;
  confetti->startLifetime = 1.6f;
  confetti->startSpeed = 6.5f;
  confetti->startSize = 0.28f;
  confetti->endSize = 0.05f;
  confetti->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  confetti->endColor = {1.0f, 0.4f, 0.5f, 0.0f};
  confetti->shapeAngle = 25.0f;
}

void BuildHud(DemoScene& demo, DemoSoundBoard* board) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  Transform* canvas = canvasObject->transform();

  ShadowedText("Title", canvas, {0, -70}, {1000, 140}, "Vellmark", 120);
  AddText(Panel("Subtitle", canvas, {0.5f, 1.0f}, {0, -205}, {1000, 60}), "engine demo", 50, {1, 1, 1, 0.9f});

  GameObject* bar = Panel("Progress", canvas, {0.5f, 1.0f}, {0, -300}, {760, 54});
  AddImage(bar, {0.08f, 0.12f, 0.30f, 0.45f});
  Image* fill = AddImage(Fill("Fill", bar->transform()), {1.0f, 0.80f, 0.28f, 1.0f});
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  demo.fill = fill;
  Text* percent = AddText(Fill("Percent", bar->transform()), "", 38, Color::white());
  auto* cycle = canvasObject->AddComponent<DemoFillCycle>();
  cycle->fill = fill;
  cycle->percent = percent;
  fill->fillAmount = cycle->startFraction;

  GameObject* coins = Panel("Coins", canvas, {1.0f, 1.0f}, {-40, -380}, {230, 70});
  AddImage(coins, {0.08f, 0.12f, 0.30f, 0.30f});
  GameObject* coinIcon = Panel("Coin", coins->transform(), {0.0f, 0.5f}, {8, 0}, {58, 58});
  Image* coin = AddImage(coinIcon, Color::white());
  coin->sprite = AssetDatabase::Get().Find<Sprite>("coin");
  coin->preserveAspect = true;
  if (!coin->sprite) coin->color = {1.0f, 0.80f, 0.2f, 1.0f};
  AddText(Panel("Count", coins->transform(), {1.0f, 0.5f}, {-18, 0}, {150, 60}), "120", 46, Color::white(),
          TextAnchor::MiddleRight);

  GameObject* row = Panel("Wireframe", canvas, {0.5f, 0.0f}, {0, 380}, {440, 90});
  AddImage(row, {0.08f, 0.12f, 0.30f, 0.45f});  // takes the clicks for the whole row
  GameObject* boxObject = Panel("Box", row->transform(), {0.0f, 0.5f}, {20, 0}, {62, 62});
  AddImage(boxObject, {1, 1, 1, 0.92f});
  Image* check = AddImage(Panel("Check", boxObject->transform(), {0.5f, 0.5f}, {0, 0}, {38, 38}), kAccent);
  AddText(Panel("Label", row->transform(), {1.0f, 0.5f}, {-30, 0}, {320, 80}), "Wireframe", 50, Color::white(),
          TextAnchor::MiddleLeft);
  auto* toggle = row->AddComponent<Toggle>();
  toggle->graphic = check;
  toggle->SetIsOnWithoutNotify(false);
  toggle->onValueChanged.push_back({board, "ToggleWireframe", {}});

  GameObject* buttonObject = Panel("Button", canvas, {0.5f, 0.0f}, {0, 170}, {620, 150});
  AddImage(buttonObject, {0.98f, 0.50f, 0.24f, 1.0f});
  demo.button = buttonObject->AddComponent<Button>();
  demo.button->onClick.push_back({board, "PlayClick", {}});
  AddText(Fill("Caption", buttonObject->transform()), "PLAY SOUND", 60, Color::white());
}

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
  const float f = std::fmod(startFraction + Time::time() / secondsPerCycle, 1.0f);
  image->fillAmount = f;
  if (Text* label = percent.get()) label->text = std::to_string(static_cast<int>(f * 100.0f)) + "%";
}

void DemoSpinner::Update() { transform()->Rotate(degreesPerSecond * Time::deltaTime()); }

void RegisterDemoTypes() {
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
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
}

DemoScene BuildDemoScene(World& world) {
  RegisterDemoTypes();

  DemoScene demo;
  World::Batch batch(world);
  ParticleSystem* confetti = nullptr;
  BuildWorld(demo, confetti);

  GameObject* sounds = GameObject::Create("Sounds");
  auto* board = sounds->AddComponent<DemoSoundBoard>();
  auto* click = sounds->AddComponent<AudioSource>();
  click->clip = AssetDatabase::Get().Find<AudioClip>("click");
  board->click = click;
  board->confetti = confetti;
  demo.soundBoard = board;

  BuildHud(demo, board);
  return demo;
}

}  // namespace app
