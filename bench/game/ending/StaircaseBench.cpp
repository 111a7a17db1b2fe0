// The bonus staircase of 50 steps and its wall rebuilt in place (the C key's path: palette, 51
// steps placed, coloured, labelled and set up, the old ones destroyed), against the floor of 51
// plain copies of the same step template activated and destroyed again, in the same run. Each
// pass ends with one frame on both sides, in which the world drops what was destroyed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Ratios.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "game/ending/LevelEnding.h"

namespace {

constexpr int kSteps = 50;

// The step template as the layouts hold it: a box with its collider, label and collectible.
struct Staircase {
  engine::World world;
  LevelEnding* builder = nullptr;
  LevelEndingMultiplier* step = nullptr;

  Staircase() {
    engine::World::Batch batch(world);
    engine::GameObject* root = engine::GameObject::Create("LevelEnding");
    engine::GameObject* box = engine::GameObject::Create("Step");
    box->transform()->SetParent(root->transform(), false);
    box->transform()->SetLocalScale({6, 1, 2});
    box->AddComponent<engine::MeshFilter>();
    box->AddComponent<engine::BoxCollider>();
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<engine::Material>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(box->transform(), false);
    engine::GameObject* gem = engine::GameObject::Create("Collectible");
    gem->transform()->SetParent(box->transform(), false);
    step = box->AddComponent<LevelEndingMultiplier>();
    step->mesh = renderer;
    step->white = std::make_shared<engine::Material>();
    step->textLabel = label->AddComponent<engine::TextMesh>();
    step->collectible = gem;
    box->SetActive(false);
    builder = root->AddComponent<LevelEnding>();
    builder->levelEndingMultiplier = step;
    builder->amount = kSteps;
    builder->minScaleY = 0.5f;
    builder->maxScaleY = 2.0f;
    builder->minScaleZ = 1.0f;
    builder->maxScaleZ = 3.0f;
  }
};

void BM_StaircaseRebuild(benchmark::State& state) {
  Staircase s;
  s.world.Tick(1.0f / 60.0f);  // the first build, before the first frame
  for (auto _ : state) {
    s.builder->ChangeColors();
    benchmark::DoNotOptimize(s.builder->steps().data());
    s.world.Tick(1.0f / 60.0f);  // lets the world drop what was destroyed
  }
  if (s.builder->steps().size() != kSteps + 1) state.SkipWithError("the staircase has the wrong size");
}
BENCHMARK(BM_StaircaseRebuild);

void BM_PlainCopiesFloor(benchmark::State& state) {
  Staircase s;
  s.world.Tick(1.0f / 60.0f);
  for (const auto& old : s.builder->steps()) engine::Object::DestroyImmediate(old->gameObject());
  std::vector<engine::GameObject*> copies;
  copies.reserve(kSteps + 1);
  for (auto _ : state) {
    for (engine::GameObject* copy : copies) engine::Object::DestroyImmediate(copy);
    copies.clear();
    for (int i = 0; i <= kSteps; ++i) {
      engine::GameObject* copy = engine::Instantiate(s.step->gameObject(), s.builder->transform());
      copy->SetActive(true);
      copies.push_back(copy);
    }
    benchmark::DoNotOptimize(copies.data());
    s.world.Tick(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PlainCopiesFloor);

const bench::Ratio kRatios[] = {
    {"staircase rebuild vs plain copies", "BM_StaircaseRebuild", "BM_PlainCopiesFloor", 2.0},
};

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, kRatios); }
