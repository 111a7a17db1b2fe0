// Staircase steps built in code on the controller's headless scene: a box with its own red
// material, a label and a collectible, on a static collider; and a rider body to land with.
#pragma once

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ending/LevelEndingMultiplier.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {

inline constexpr int kRiderLayer = 8;

class StepSceneTest : public GameSceneTest {
 protected:
  std::shared_ptr<engine::Material> red = Colored(engine::Color::red());
  std::shared_ptr<engine::Material> white = Colored(engine::Color::white());

  static std::shared_ptr<engine::Material> Colored(engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    return material;
  }

  /// An active step at `position` with the given multiplier, set up as the builder leaves it.
  LevelEndingMultiplier* Step(int multiplier, engine::Vector3 position = {}, engine::Vector3 scale = {1, 1, 1}) {
    LevelEndingMultiplier* step = MakeStep(nullptr);
    step->transform()->SetLocalPosition(position);
    step->transform()->SetLocalScale(scale);
    step->multiplyAmount = multiplier;
    step->SetUp(false);
    return step;
  }

  /// A step as a template would hold it, under `parent`; not set up.
  LevelEndingMultiplier* MakeStep(engine::Transform* parent) {
    engine::GameObject* box = engine::GameObject::Create("Step");
    if (parent) box->transform()->SetParent(parent, false);
    box->AddComponent<engine::BoxCollider>();
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = red;
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(box->transform(), false);
    engine::GameObject* gem = engine::GameObject::Create("Collectible");
    gem->transform()->SetParent(box->transform(), false);
    auto* step = box->AddComponent<LevelEndingMultiplier>();
    step->mesh = renderer;
    step->white = white;
    step->textLabel = label->AddComponent<engine::TextMesh>();
    step->collectible = gem;
    step->playerLayer = engine::LayerMask(1u << kRiderLayer);
    return step;
  }
};

}  // namespace game_testing
