// A headless world with scripted input on a 540 x 960 screen (half the UI reference), and a
// helper that builds UI elements in code.
#pragma once

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

class UiTest : public WorldTest {
 protected:
  ScriptedInput script;

  void SetUp() override {
    world.System<InputSystem>().SetSource(&script);
    ScreenSize(540, 960);
  }

  void ScreenSize(int width, int height) {
    script.SetScreenSize(width, height);
    Tick();
  }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  /// An image of `size` panel units whose centre sits `position` from its parent's centre.
  GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    go->AddComponent<Image>();
    return go;
  }

  /// A finger down at `pixel` in one frame and up in the next.
  void Tap(Vector2 pixel) {
    script.TouchDown(0, pixel);
    Tick();
    script.TouchUp(0);
    Tick();
  }
};

}  // namespace engine::testing
