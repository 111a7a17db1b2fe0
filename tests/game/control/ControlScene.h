// The player-control tests' scene: the screens' test scene (the game controller, scripted input
// on a 540 x 960 screen) with a static ground on its own layer, walkers on the capsule mover and
// the floating stick on a canvas.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/control/Character.h"
#include "game/control/FloatingJoystick.h"
#include "tests/game/ui/ScreenTest.h"

namespace game_testing {

class ControlSceneTest : public ScreenTest {
 protected:
  static constexpr int kGroundLayer = 8;
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Also for a restarted world: nothing held from the case before.
  void SetUp() override {
    script.ReleaseAll();
    ScreenTest::SetUp();
  }

  static engine::GameObject* Block(const std::string& name, engine::Vector3 centre, engine::Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->layer = kGroundLayer;
    go->transform()->SetPosition(centre);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }

  /// A wide floor whose top is at y = 0.
  static engine::GameObject* Floor() { return Block("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

  /// A capsule 2 units tall standing with its feet at `feet`, the ground checker at its soles.
  static engine::GameObject* Walker(engine::Vector3 feet) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition(feet + engine::Vector3(0, 1, 0));
    engine::GameObject* checker = engine::GameObject::Create("Feet");
    checker->transform()->SetParent(go->transform(), false);
    checker->transform()->SetLocalPosition({0, -1, 0});
    go->AddComponent<engine::CharacterController>();
    return go;
  }

  static Character* AddCharacter(engine::GameObject* walker) {
    auto* character = walker->AddComponent<Character>();
    character->Ground = engine::LayerMask(1u << kGroundLayer);
    return character;
  }

  /// A floating stick whose area is the lower half of the screen; its ring is 400 panel units
  /// wide, 100 px of radius on this screen.
  FloatingJoystick* Stick() {
    engine::GameObject* area = MakeImage(engine::GameObject::Create("Area"), MakeCanvas("Hud"), {0, -480}, {1080, 960});
    engine::GameObject* ring = MakeImage(engine::GameObject::Create("Background"), area, {0, 0}, {400, 400});
    engine::GameObject* knob = MakeImage(engine::GameObject::Create("Knob"), ring, {0, 0}, {160, 160});
    auto* stick = area->AddComponent<FloatingJoystick>();
    stick->background = ring->GetComponent<engine::RectTransform>();
    stick->knob = knob->GetComponent<engine::RectTransform>();
    return stick;
  }
};

}  // namespace game_testing
