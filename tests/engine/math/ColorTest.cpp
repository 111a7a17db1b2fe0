/*
 * Checks conversion between RGB and HSV and the blending of colours. One table of matching pairs
 * is run in both directions, so a wrong row or formula shows up on either side. Greys, hues
 * outside 0 to 1 and blend factors out of range are tested apart.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

// h is a fraction of a full turn. For (0.2, 0.4, 0.8) the largest channel gives v = 0.8, the
// spread 0.6 gives s = 0.6 / 0.8 = 0.75, and blue being largest gives h = (4 + (0.2 - 0.4) / 0.6)
// / 6.
struct HsvCase {
  Color rgb;
  float h, s, v;
};

// Hexcone corners and a few points between them, worked out from the sector formulas.
const HsvCase kHexcone[] = {
    {{1, 0, 0}, 0, 1, 1},
    {{1, 1, 0}, 1.0f / 6, 1, 1},
    {{0, 1, 0}, 2.0f / 6, 1, 1},
    {{0, 1, 1}, 3.0f / 6, 1, 1},
    {{0, 0, 1}, 4.0f / 6, 1, 1},
    {{1, 0, 1}, 5.0f / 6, 1, 1},
    {{1, 0.5f, 0}, 1.0f / 12, 1, 1},
    {{0.2f, 0.4f, 0.8f}, (4.0f - 1.0f / 3) / 6, 0.75f, 0.8f},
    {{0.5f, 0.25f, 0.375f}, 5.5f / 6, 0.5f, 0.5f},
};

TEST(Color, RgbToHsvFollowsTheHexcone) {
  for (const HsvCase& c : kHexcone) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << ::testing::PrintToString(c.rgb);
    EXPECT_NEAR(s, c.s, 1e-5f) << ::testing::PrintToString(c.rgb);
    EXPECT_NEAR(v, c.v, 1e-5f) << ::testing::PrintToString(c.rgb);
  }
}

TEST(Color, HsvToRgbFollowsTheHexcone) {
  for (const HsvCase& c : kHexcone) EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.h;
}

TEST(Color, GreyHasHueZeroAndHueWrapsAround) {
  for (Color grey : {Color::black(), Color::gray(), Color::white()}) {
    // Starts at -1, so an output that is never written fails the checks.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(grey, h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(v, grey.r);
  }
  // 1.25 turns is the same hue as 0.25.
  EXPECT_TRUE(Near(Color::HSVToRGB(1.25f, 0.5f, 0.8f), Color::HSVToRGB(0.25f, 0.5f, 0.8f)));
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red()));
  EXPECT_TRUE(Near(Color::HSVToRGB(2.0f + 1.0f / 3, 1, 1), Color::green()));
  // Just below a whole turn the hue is red, not the magenta of the last sector's far edge.
  EXPECT_TRUE(Near(Color::HSVToRGB(-1e-9f, 1, 1), Color::red()));
  EXPECT_TRUE(Near(Color::HSVToRGB(0.4f, 0, 0.3f), {0.3f, 0.3f, 0.3f}));
}

TEST(Color, LerpClampsItsFactor) {
  // Alpha stays 1 because both ends are opaque.
  EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1}));
  EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white()));
  EXPECT_TRUE(Near(Color::Lerp(Color::clear(), Color::red(), -1.0f), Color::clear()));
}

}  // namespace
}  // namespace engine
