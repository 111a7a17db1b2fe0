// The controller's scene from the core tests plus scripted input on a 540 x 960 screen (half the
// UI reference) and a portrait canvas, for the components that live on the screens.
#pragma once

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {

class ScreenTest : public GameSceneTest {
 protected:
  engine::ScriptedInput script;

  void SetUp() override {
    world->System<engine::InputSystem>().SetSource(&script);
    script.SetScreenSize(540, 960);
  }

  static engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  /// Makes `go` an image of `size` panel units centred `position` from its parent's centre.
  static engine::GameObject* MakeImage(engine::GameObject* go, engine::GameObject* parent, engine::Vector2 position,
                                       engine::Vector2 size) {
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    go->AddComponent<engine::Image>();
    return go;
  }
};

}  // namespace game_testing
