// The on-screen stick under a scripted finger: range, dead zone, axis options and snapping,
// the knob following the values, release, and one finger owning the stick at a time.
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/SceneFile.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// On the 540 x 960 screen a panel unit is half a pixel: the ring's radius of 200 units is 100 px.
constexpr Vector2 kCentre = {270, 480};
constexpr float kRadius = 100.0f;

class JoystickTest : public UiTest {
 protected:
  FixedJoystick* stick = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    // At half a pixel per unit the touch area is 500 px wide, the ring 200 px and the knob 80 px,
    // all centred on kCentre. The stick component sits on the area and only points at the ring and
    // knob.
    GameObject* area = MakeImage("Stick", MakeCanvas("Hud"), {0, 0}, {1000, 1000});
    GameObject* ring = MakeImage("Background", area, {0, 0}, {400, 400});
    GameObject* knob = MakeImage("Knob", ring, {0, 0}, {160, 160});
    stick = area->AddComponent<FixedJoystick>();
    stick->background = ring->GetComponent<RectTransform>();
    stick->knob = knob->GetComponent<RectTransform>();
    Tick();
  }

  /// Finger 0 comes down at the centre and moves by `offset` pixels.
  void Push(Vector2 offset) {
    // Press and move happen in separate frames, so the stick sees a touch begin and then a drag.
    // Starting at the centre makes the offset the finger's final distance from the ring's centre.
    script.TouchDown(0, kCentre);
    Tick();
    script.MoveTouch(0, kCentre + offset);
    Tick();
  }
};

struct StickCase {
  std::string name;
  Vector2 offset;  // pixels from the ring's centre
  // A fraction of the ring's radius, not pixels: 0.2 is 20 px here.
  float deadZone;
  AxisOptions axes;
  bool snapX, snapY;
  Vector2 expected;
};

TEST_F(JoystickTest, ValuesFollowTheFingerWithinTheRing) {
  // Past the ring the direction is kept and the length is cut to 1, so a push of (300, 300) gives
  // sqrt(0.5), about 0.707, on both axes.
  const float d = std::sqrt(0.5f);
  const float a30x = std::cos(0.5236f), a30y = std::sin(0.5236f);
  // The offset (15, 10) is about 18 px long, or 0.18, and falls inside the 0.2 dead zone; 21 px
  // gives 0.21, so values are not rescaled beyond the zone. With both axes in use, snapping goes
  // by angle: at 30 degrees both become 1, at 10 degrees y becomes 0, and at about 80 degrees x
  // becomes 0 while the unsnapped y stays 0.3. With one axis in use only the sign counts, so -3 px
  // still snaps to -1.
  for (const StickCase& c : {
           StickCase{"half way right", {50, 0}, 0, AxisOptions::Both, false, false, {0.5f, 0}},
           StickCase{"past the ring, down", {0, -250}, 0, AxisOptions::Both, false, false, {0, -1}},
           StickCase{"past the ring, diagonal", {300, 300}, 0, AxisOptions::Both, false, false, {d, d}},
           StickCase{"inside the dead zone", {15, 10}, 0.2f, AxisOptions::Both, false, false, {0, 0}},
           StickCase{"just past the dead zone", {21, 0}, 0.2f, AxisOptions::Both, false, false, {0.21f, 0}},
           StickCase{"horizontal only", {40, 70}, 0, AxisOptions::Horizontal, false, false, {0.4f, 0}},
           StickCase{"vertical only", {40, -70}, 0, AxisOptions::Vertical, false, false, {0, -0.7f}},
           StickCase{"snapped at 30 degrees", {30 * a30x, 30 * a30y}, 0, AxisOptions::Both, true, true, {1, 1}},
           StickCase{"snapped at 10 degrees", {50, 8.8f}, 0, AxisOptions::Both, true, true, {1, 0}},
           StickCase{"snapped x only at 80 degrees", {-5, 30}, 0, AxisOptions::Both, true, false, {0, 0.3f}},
           StickCase{"snapped horizontal only", {-3, 60}, 0, AxisOptions::Horizontal, true, true, {-1, 0}},
       }) {
    SCOPED_TRACE(c.name);
    // The same stick serves all cases, so every option is set each time; one left out would carry
    // over from the case before.
    stick->deadZone = c.deadZone;
    stick->axisOptions = c.axes;
    stick->snapX = c.snapX;
    stick->snapY = c.snapY;
    Push(c.offset);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f);
    // Lifting the finger frees the stick for the next Push and checks that each combination of
    // options returns to zero.
    script.TouchUp(0);
    Tick();
    EXPECT_EQ(stick->Direction(), Vector2::zero());
  }
}

TEST_F(JoystickTest, TheKnobShowsTheValueAndCentresOnRelease) {
  // range scales how far the knob travels. The finger is 300 px out, the value is capped at 1, and
  // the knob stops 0.5 * 100 = 50 px right of the centre, at x = 320.
  stick->range = 0.5f;
  Push({300, 0});
  const Rect knob = stick->knob->ScreenRect();
  EXPECT_NEAR(knob.center().x, kCentre.x + 0.5f * kRadius, 0.01f);
  EXPECT_NEAR(knob.center().y, kCentre.y, 0.01f);
  EXPECT_TRUE(stick->isHeld());
  script.TouchUp(0);
  Tick();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->knob->anchoredPosition(), Vector2::zero());
}

TEST_F(JoystickTest, ASecondFingerNeitherTakesNorMovesAHeldStick) {
  Push({50, 0});
  // The second finger lands inside the ring and moves from 80 px above to 80 px below. Any
  // influence would show as a vertical value, which must stay exactly 0.
  script.TouchDown(1, kCentre + Vector2(0, 80));
  Tick();
  script.MoveTouch(1, kCentre + Vector2(0, -80));
  Tick();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  // The first finger still steers after the intrusion, and its value is measured from the centre,
  // not from its last position: -20 px gives -0.2.
  script.MoveTouch(0, kCentre + Vector2(-20, 0));
  Tick();
  EXPECT_NEAR(stick->Horizontal(), -0.2f, 1e-4f);
}

TEST_F(JoystickTest, ASceneFileSetsEveryOption) {
  // The component types named in the text have to be registered before LoadText can create them.
  RegisterUiTypes();
  // The stick refers to Ring and Knob by path although both appear later in the text as its own
  // children, so references can only be resolved once the whole tree exists.
  const char* scene = R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}, {"type": "Image"},
      {"type": "FixedJoystick", "range": 0.8, "deadZone": 0.1, "axisOptions": "Vertical",
       "snapX": true, "snapY": true, "background": "/Hud/Stick/Ring:RectTransform",
       "knob": "/Hud/Stick/Ring/Knob:RectTransform"}],
     "children": [{"name": "Ring", "components": [{"type": "RectTransform"}],
                   "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}]}]}]})";
  SceneLoadResult loaded = SceneFile::LoadText(scene, "stick.json", world, world.activeScene());
  ASSERT_TRUE(loaded) << loaded.error;
  // The only root is Hud, and its first child is the object carrying the stick.
  const auto* loadedStick = loaded.roots.front()->transform()->GetChild(0)->gameObject()->GetComponent<FixedJoystick>();
  ASSERT_NE(loadedStick, nullptr);
  EXPECT_FLOAT_EQ(loadedStick->range, 0.8f);
  EXPECT_FLOAT_EQ(loadedStick->deadZone, 0.1f);
  EXPECT_EQ(loadedStick->axisOptions, AxisOptions::Vertical);
  EXPECT_TRUE(loadedStick->snapX && loadedStick->snapY);
  EXPECT_EQ(loadedStick->background->gameObject()->name, "Ring");
  EXPECT_EQ(loadedStick->knob->gameObject()->name, "Knob");
}

}  // namespace
}  // namespace engine::testing
