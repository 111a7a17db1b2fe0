// A rider's stack built in code on the controller's test scene: a manager with a piece template
// (that notes the order in which pieces hide), a first-position marker and a topper.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/stack/StackManager.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {

/// Notes its piece's index in a shared list whenever the piece hides.
class HideRecorder : public engine::Behaviour {
 public:
  std::vector<int>* hidden = nullptr;
  void OnDisable() {
    if (hidden) hidden->push_back(static_cast<int>(transform()->localPosition().y / 0.25f + 0.5f));
  }
};

class StackTest : public GameSceneTest {
 protected:
  StackManager* stack = nullptr;
  engine::Transform* topper = nullptr;
  std::vector<int> hidden;
  engine::ScriptedInput input;

  void BuildStack(const std::function<void()>& more = {}) {
    BuildScene([&] {
      world->System<engine::InputSystem>().SetSource(&input);
      engine::GameObject* piece = engine::GameObject::Create("Piece");
      piece->AddComponent<HideRecorder>()->hidden = &hidden;
      piece->SetActive(false);
      engine::GameObject* column = engine::GameObject::Create("Stack");
      column->transform()->SetLocalPosition({0, 2, 0});
      engine::GameObject* first = engine::GameObject::Create("First");
      first->transform()->SetParent(column->transform(), false);
      topper = engine::GameObject::Create("Topper")->transform();
      topper->SetParent(column->transform(), false);
      stack = column->AddComponent<StackManager>();
      stack->stackObject = piece->transform();
      stack->firstPosition = first->transform();
      stack->topper = topper;
      if (more) more();
    });
    Tick();
    hidden.clear();
  }

  // The world goes first: its pieces report to `hidden` and read `input` while it ends.
  void TearDown() override {
    world->System<engine::InputSystem>().SetSource(nullptr);
    world.reset();
  }

  int Shown() const {
    int n = 0;
    for (const auto& piece : stack->stack) n += piece->gameObject()->activeSelf();
    return n;
  }
};

}  // namespace game_testing
