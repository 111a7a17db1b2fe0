/*
 * Checks what lies under a pixel and where the layout puts elements on the screen. The hit tests
 * compare the order of names from RaycastAll; the layout tests compare the rects that
 * RectTransform computes from anchors, pivot, scale and screen size. Pixel coordinates start at
 * the bottom left with y going up, and on the default screen one panel unit is half a pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class RaycastTest : public UiTest {
 protected:
  std::vector<std::string> NamesAt(Vector2 pixel) {
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::Current().RaycastAll(pixel)) names.push_back(r.gameObject->name);
    return names;
  }
};

TEST_F(RaycastTest, OverlappingElementsComeTopMostFirst) {
  GameObject* hud = MakeCanvas("Hud");
  GameObject* back = MakeImage("Back", hud, {0, 0}, {1080, 1920});
  GameObject* card = MakeImage("Card", back, {0, 0}, {400, 400});
  MakeImage("Badge", card, {0, 0}, {100, 100});
  // Overlay is a later sibling of Card, so it also covers Card's child Badge. Its 200 pixels start
  // at x = 270 + 75 - 100 = 245, so it still reaches the centre pixel.
  MakeImage("Overlay", back, {150, 0}, {400, 400});
  MakeImage("Glass", back, {0, 0}, {400, 400})->GetComponent<Image>()->raycastTarget = false;
  MakeImage("Hidden", back, {0, 0}, {400, 400})->SetActive(false);
  GameObject* caption = GameObject::Create("Caption");  // a label alone: not a raycast target
  caption->transform()->SetParent(back->transform(), false);
  caption->AddComponent<RectTransform>()->sizeDelta = {400, 400};
  caption->AddComponent<Text>();
  GameObject* popup = MakeCanvas("Popup", 5);
  MakeImage("Dialog", popup, {0, 0}, {200, 200});
  // With equal sorting orders the canvas made later is on top, which is why Toast precedes Dialog
  // below.
  GameObject* later = MakeCanvas("Later", 5);
  MakeImage("Toast", later, {0, 0}, {200, 200});

  const Vector2 centre = {270, 480};
  EXPECT_EQ(NamesAt(centre),
            (std::vector<std::string>{"Toast", "Dialog", "Overlay", "Badge", "Card", "Back"}));
  // 120 panel units right of centre: outside the dialogs and the badge, inside card and overlay.
  EXPECT_EQ(NamesAt(centre + Vector2(60, 0)), (std::vector<std::string>{"Overlay", "Card", "Back"}));
  EXPECT_EQ(NamesAt({2, 2}), std::vector<std::string>{"Back"});
  EXPECT_TRUE(NamesAt({-5, 2}).empty()) << "off the screen";
}

struct CornerCase {
  int width, height;
  Rect expected;  // pixels
};

TEST_F(RaycastTest, AnchoredElementsKeepTheirCornerOnAnyScreen) {
  GameObject* hud = MakeCanvas("Hud");
  auto* counter = MakeImage("Coins", hud, {-20, -20}, {200, 100})->GetComponent<RectTransform>();
  // With anchors and pivot in the top right corner, the (-20, -20) offset runs from the parent's
  // corner to the element's own. At scale 0.5 the right edge is 540 - 10 = 530 and the left edge
  // 530 - 100 = 430.
  counter->anchorMin = counter->anchorMax = counter->pivot = {1, 1};
  for (CornerCase c : {CornerCase{540, 960, {{430, 900}, {530, 950}}},     // scale 0.5
                       CornerCase{1080, 1920, {{860, 1800}, {1060, 1900}}},  // the reference
                       CornerCase{1080, 1080, {{915, 990}, {1065, 1065}}}})  // square: scale 0.75
  {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    ScreenSize(c.width, c.height);
    Rect r = counter->ScreenRect();
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
  }
}

TEST_F(RaycastTest, StretchedElementsAndScaleFollowTheParent) {
  GameObject* hud = MakeCanvas("Hud");
  GameObject* bar = MakeImage("Bar", hud, {0, -860}, {800, 100});
  // On a stretched element sizeDelta is added to the parent's size: 800 - 20 = 780 by 100 - 20 =
  // 80. The bar's x scale of 0.5 then halves the width to 390, hence the 195 on either side.
  auto* fill = MakeImage("Fill", bar, {0, 0}, {-20, -20})->GetComponent<RectTransform>();
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  bar->transform()->SetLocalScale({0.5f, 1, 1});

  Rect r = fill->PanelRect();
  EXPECT_FLOAT_EQ(r.min.x, 540 - 195);
  EXPECT_FLOAT_EQ(r.max.x, 540 + 195);
  EXPECT_FLOAT_EQ(r.min.y, 100 - 40);
  EXPECT_FLOAT_EQ(r.max.y, 100 + 40);
  Vector2 local = fill->ScreenToLocal({270, 50});
  EXPECT_NEAR(local.x, 0.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
