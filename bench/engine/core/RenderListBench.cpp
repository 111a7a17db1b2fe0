// What the renderer gathers each frame from a world of 2,000 objects (meshes, labels, sprites,
// particles, pooled objects lying inactive, canvases, cameras, a light): through the per-type
// lists of active components, against walking prepared vectors of the same entries, and the
// search of the whole world by type that the lists replaced.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace engine;

constexpr int kObjects = 2000;

/// Builds the world: object i gets the component its place in a repeating pattern names.
void BuildWorld() {
  for (int i = 0; i < kObjects; ++i) {
    GameObject* go = GameObject::Create("Object");
    switch (i % 20) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        break;
      case 10: case 11: case 12: go->AddComponent<TextMesh>(); break;
      case 13: case 14: go->AddComponent<SpriteRenderer>(); break;
      case 15: go->AddComponent<ParticleSystem>(); break;
      case 16: case 17:  // a pool waiting for its level
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        go->SetActive(false);
        break;
      default: break;  // parents and colliders: nothing to draw
    }
  }
  for (int i = 0; i < 5; ++i) GameObject::Create("Canvas")->AddComponent<Canvas>();
  for (int i = 0; i < 2; ++i) GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>();
}

/// What the renderer reads of every entry, the same on every path.
template <class T>
void Touch(const T* c) {
  benchmark::DoNotOptimize(c->transform());
}

template <class T>
void WalkList(World& world) {
  for (const T* c : ActiveList<T>::Of(world).members()) Touch(c);
}

template <class T>
void Search(World& world) {
  for (const T* c : world.FindObjectsOfType<T>())
    if (c->isActiveAndEnabled()) Touch(c);
}

template <class T>
struct Prepared {
  explicit Prepared(World& world) : entries(ActiveList<T>::Of(world).members()) {}
  void Walk() const {
    for (const T* c : entries) Touch(c);
  }
  std::vector<T*> entries;
};

void BM_GatherThroughActiveLists(benchmark::State& state) {
  World world;
  BuildWorld();
  for (auto _ : state) {
    WalkList<Camera>(world);
    WalkList<Light>(world);
    WalkList<MeshRenderer>(world);
    WalkList<SpriteRenderer>(world);
    WalkList<TextMesh>(world);
    WalkList<ParticleSystem>(world);
    WalkList<Canvas>(world);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GatherThroughActiveLists);

void BM_GatherPreparedVectors(benchmark::State& state) {
  World world;
  BuildWorld();
  const Prepared<Camera> cameras(world);
  const Prepared<Light> lights(world);
  const Prepared<MeshRenderer> meshes(world);
  const Prepared<SpriteRenderer> sprites(world);
  const Prepared<TextMesh> labels(world);
  const Prepared<ParticleSystem> particles(world);
  const Prepared<Canvas> canvases(world);
  for (auto _ : state) {
    cameras.Walk();
    lights.Walk();
    meshes.Walk();
    sprites.Walk();
    labels.Walk();
    particles.Walk();
    canvases.Walk();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GatherPreparedVectors);

void BM_GatherBySearchingTheWorld(benchmark::State& state) {
  World world;
  BuildWorld();
  for (auto _ : state) {
    Search<Camera>(world);
    Search<Light>(world);
    Search<MeshRenderer>(world);
    Search<SpriteRenderer>(world);
    Search<TextMesh>(world);
    Search<ParticleSystem>(world);
    Search<Canvas>(world);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GatherBySearchingTheWorld);

}  // namespace
