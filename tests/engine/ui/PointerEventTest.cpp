/*
 * Drives scripted touches through the event system and checks which handlers hear them, first with
 * a probe that logs its callbacks, then with a button and a toggle loaded from JSON. A touch set
 * on the fixture's script takes effect in the Tick that follows, so the expectations come after
 * it. Positions are pixels on a 540 x 960 screen while element sizes are panel units of half a
 * pixel, which puts the canvas centre at (270, 480).
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct PointerProbe : Behaviour, IPointerDownHandler, IPointerUpHandler, IDragHandler, IPointerClickHandler {
  CallLog log;
  Vector2 dragged;
  void OnPointerDown(PointerEventData&) override { log.Add("down"); }
  void OnPointerUp(PointerEventData&) override { log.Add("up"); }
  void OnDrag(PointerEventData& e) override {
    log.Add("drag");
    dragged += e.delta;
  }
  void OnPointerClick(PointerEventData&) override { log.Add("click"); }
};

class PointerEventTest : public UiTest {
 protected:
  PointerProbe* probe = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    GameObject* pad = MakeImage("Pad", MakeCanvas("Hud"), {0, 0}, {400, 400});
    probe = pad->AddComponent<PointerProbe>();
    MakeImage("Knob", pad, {0, 0}, {50, 50});  // a child without handlers: events bubble to the pad
  }
};

TEST_F(PointerEventTest, ATapOnAChildBubblesDownUpAndClickToItsParent) {
  Tap({270, 480});
  EXPECT_EQ(probe->log.calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerEventTest, ADragReportsItsMovementAndLiftingElsewhereIsNoClick) {
  // The pad covers x from 170 to 370, so the finger lifts 100 pixels outside it and the log ends
  // with "up" and no "click". Four drag steps of 50 pixels add up to 200, so delta counts screen
  // pixels; in panel units the sum would be 400.
  script.QueueDrag({270, 480}, {470, 480}, 4);
  Tick(6);
  EXPECT_EQ(probe->log.calls, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "up"}));
  EXPECT_FLOAT_EQ(probe->dragged.x, 200.0f);
}

TEST_F(PointerEventTest, ACanceledTouchEndsThePressWithoutAClick) {
  script.TouchDown(3, {270, 480});
  Tick();
  script.CancelTouch(3);
  Tick(2);
  EXPECT_EQ(probe->log.calls, (std::vector<std::string>{"down", "up"}));
}

struct ClickCounter : Component {
  int clicks = 0;
  void Count() { ++clicks; }
};

const char* const kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
       {"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "/Counter:ClickCounter", "operation": "Count"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Play"}]}]},
    {"name": "Vibration", "position": [0, -400, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
       {"type": "Toggle", "isOn": true, "graphic": "/Menu/Vibration/Check:Image",
        "onValueChanged": [{"target": "/Counter:ClickCounter", "operation": "Count"}]}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
  {"name": "Counter", "components": [{"type": "ClickCounter"}]}
]})";

class ButtonTest : public UiTest {
 protected:
  ClickCounter* counter = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    RegisterUiTypes();
    // Registration has to come before the load, because kMenu names ClickCounter and its Count
    // operation by string.
    TypeRegistry::Get().Register<ClickCounter>("ClickCounter").Operation("Count", &ClickCounter::Count);
    SceneLoadResult loaded = SceneFile::LoadText(kMenu, "menu.json", world, world.activeScene());
    // A failed load ends SetUp here, before roots[1] is read, and GoogleTest then skips the test
    // body, so counter is not used while null.
    ASSERT_TRUE(loaded) << loaded.error;
    counter = loaded.roots[1]->GetComponent<ClickCounter>();
  }
};

TEST_F(ButtonTest, AClickThroughScriptedInputCallsTheBoundOperation) {
  Tap({270, 480});  // on the label, which lets the press through to the button
  EXPECT_EQ(counter->clicks, 1);
  // The button is 400 units wide and ends at x = 270 + 100, so this tap lands 20 pixels past its
  // edge.
  Tap({270 + 120, 480});  // beside the button
  EXPECT_EQ(counter->clicks, 1);
  GameObject::Find("Play")->GetComponent<Button>()->interactable = false;
  Tap({270, 480});
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(ButtonTest, ATapFlipsTheToggleAndItsCheckAndNotifies) {
  auto* toggle = GameObject::Find("Vibration")->GetComponent<Toggle>();
  auto* check = GameObject::Find("Check")->GetComponent<Image>();
  ASSERT_TRUE(toggle->isOn());
  EXPECT_EQ(counter->clicks, 0) << "loading the value does not notify";
  // The toggle sits 400 units below the centre, which is 200 pixels.
  Tap({270, 480 - 200});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(counter->clicks, 1);
  toggle->SetIsOn(false);
  EXPECT_EQ(counter->clicks, 1) << "the same value again changes nothing";
}

}  // namespace
}  // namespace engine::testing
