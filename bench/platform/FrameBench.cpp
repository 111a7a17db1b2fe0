// Frame time of the OpenGL backend at 1280 x 720 under Mesa's software rasteriser on a private
// Xvfb display: a scene of 300 lit, fogged, outlined meshes casting blob shadows on a ground and
// 20 labels, with the outlines and shadows and without them, against a frame that only clears,
// all measured in the same run. A frame is the whole step: tick, draw, read back nothing, present.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "game/meshgen/MeshExtensions.h"
#include "bench/platform/BenchDisplay.h"

namespace {

using namespace engine;

constexpr float kPi = 3.14159265f;

void AddCamera(Color clear, CameraClearFlags flags) {
  GameObject* go = GameObject::Create("Camera");
  go->transform()->SetPosition({0, 8, -14});
  go->transform()->SetEulerAngles({22, 0, 0});
  auto* camera = go->AddComponent<Camera>();
  camera->clearFlags = flags;
  camera->backgroundColor = clear;
}

std::shared_ptr<Mesh> Primitive(int kind) {
  auto mesh = std::make_shared<Mesh>();
  switch (kind) {
    case 0: MeshExtensions::CreateBox(*mesh, 1, 1, 1, 1, 1, 1); break;
    case 1: MeshExtensions::CreateSphere(*mesh, 0.6f, 24, 16, 0, 2 * kPi, 0, kPi); break;
    case 2: MeshExtensions::CreateCylinder(*mesh, 0.5f, 0.5f, 1.2f, 24, 1, false); break;
    default: MeshExtensions::CreateTorus(*mesh, 0.5f, 0.2f, 16, 32, 2 * kPi); break;
  }
  return mesh;
}

void BuildBusyScene() {
  auto& settings = RenderSettings::Current();
  settings.skybox = std::make_shared<Material>(Shader::Find("Skybox/Gradient"));
  settings.skybox->color = {0.3f, 0.55f, 0.92f, 1};
  settings.fog = true;
  settings.fogStartDistance = 15;
  settings.fogEndDistance = 80;
  AddCamera(Color::black(), CameraClearFlags::Skybox);
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 40, 0});

  auto groundMesh = std::make_shared<Mesh>();
  MeshExtensions::CreateBox(*groundMesh, 30, 0.2f, 60, 1, 1, 1);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.1f, 24});
  ground->AddComponent<MeshFilter>()->sharedMesh = groundMesh;
  Material* groundMaterial = ground->AddComponent<MeshRenderer>()->material();
  groundMaterial->color = {0.99f, 0.8f, 0.86f, 1};
  groundMaterial->receivesBlobShadows = true;

  std::shared_ptr<Mesh> meshes[4] = {Primitive(0), Primitive(1), Primitive(2), Primitive(3)};
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("Mesh");
    go->transform()->SetPosition({static_cast<float>(i % 15) * 1.6f - 11.2f, 0.6f, static_cast<float>(i / 15) * 2.5f});
    go->AddComponent<MeshFilter>()->sharedMesh = meshes[i % 4];
    Material* material = go->AddComponent<MeshRenderer>()->material();
    material->color = Color::HSVToRGB(static_cast<float>(i % 12) / 12.0f, 0.6f, 0.95f);
    material->castsBlobShadow = true;
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Label");
    go->transform()->SetPosition({static_cast<float>(i % 5) * 5.0f - 10.0f, 2.5f, static_cast<float>(i / 5) * 10.0f});
    auto* label = go->AddComponent<TextMesh>();
    label->text = "Label " + std::to_string(i) + " x" + std::to_string(i + 2);
    label->fontSize = 8;
  }
}

/// Frames of the scene `build` makes, with the look as bench::SetLook reads `look`.
void RunFrames(benchmark::State& state, void (*build)(), int look) {
  World world;
  auto app = bench::OpenBenchWindow(state, world);
  if (!app) return;
  bench::SetLook(app->renderer(), look);
  build();
  for (int i = 0; i < 5; ++i) app->Step();  // uploads and the font atlas are not what we measure
  for (auto _ : state) {
    app->Step();
    glFinish();
  }
  double triangles = 0;
  for (MeshFilter* filter : world.FindObjectsOfType<MeshFilter>())
    triangles += static_cast<double>(filter->sharedMesh->triangles().size() / 3);
  state.counters["triangles"] = triangles;
  state.counters["width"] = app->width();
  state.counters["height"] = app->height();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ClearOnlyFrame(benchmark::State& state) {
  RunFrames(state, [] { AddCamera({0.2f, 0.3f, 0.45f, 1}, CameraClearFlags::SolidColor); }, 0);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Scene300Meshes20Labels(benchmark::State& state) { RunFrames(state, BuildBusyScene, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Scene300Meshes20Labels)->Apply(bench::LookOffAndOnInterleaved)->MinTime(2.0);

}  // namespace
