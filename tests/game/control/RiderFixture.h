// A rider built in code on the controller's test scene: a box body on a long ground slab, with
// the forward motion, a nozzle, a five-bone trail template and the stack fixture's column.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/CharacterMovement.h"
#include "tests/game/stack/StackFixture.h"
#include "tests/game/stack/TrailFixture.h"

namespace game_testing {

class RiderTest : public StackTest {
 protected:
  static constexpr int kGroundLayer = 9;
  static constexpr int kRiderLayer = 8;

  engine::GameObject* rider = nullptr;
  engine::Rigidbody* body = nullptr;
  CharacterMovement* movement = nullptr;
  engine::Transform* nozzle = nullptr;
  Cream* trailTemplate = nullptr;

  void BuildRider(int trailBones = 5, const std::function<void()>& more = {}) {
    BuildStack([&] {
      engine::GameObject* ground = engine::GameObject::Create("Ground");
      ground->layer = kGroundLayer;
      ground->transform()->SetPosition({0, -0.5f, 100});
      ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 400};

      rider = engine::GameObject::Create("Rider");
      rider->layer = kRiderLayer;
      rider->tag = "Player";
      rider->transform()->SetPosition({0, 0.5f, 0});
      rider->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.0f, 1.6f};
      body = rider->AddComponent<engine::Rigidbody>();
      body->constraints = engine::FreezeRotation;
      body->friction = 0.0f;
      nozzle = engine::GameObject::Create("Nozzle")->transform();
      nozzle->SetParent(rider->transform(), false);
      nozzle->SetLocalPosition({0, 0.2f, -1.0f});
      trailTemplate = BuildTrail(trailBones);
      trailTemplate->gameObject()->SetActive(false);
      movement = rider->AddComponent<CharacterMovement>();
      movement->cream = trailTemplate;
      movement->spawnPosition = nozzle;
      movement->groundChecker = rider->transform();
      if (more) more();
    });
  }

  /// Starts play: the controller leaves the menu and the rider is driven.
  void Play() {
    game->StartGame();
    Tick();
  }
  void Hold() { input.PointerDown(0); }
  void Lift() { input.PointerUp(0); }
  std::vector<Cream*> Trails() const {
    std::vector<Cream*> out;
    for (Cream* c : world->FindObjectsOfType<Cream>())
      if (c != trailTemplate) out.push_back(c);
    return out;
  }
};

}  // namespace game_testing
