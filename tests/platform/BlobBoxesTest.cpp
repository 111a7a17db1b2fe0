// Each caster's box must still hold the receiving ground its disc falls on (or the disc is lost),
// while staying a thin slab over it, and casters with no ground within reach draw nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/BlobBoxes.h"

namespace platform {
namespace {

// A deck like the track's: 8 wide, half a unit thick, its top at y = 0.
const WorldBox kDeck{{-4, -0.5f, -50}, {4, 0, 50}};

TEST(BlobBoxesTest, BoxHoldsTheGroundUnderTheCasterAndLittleMore) {
  struct Case {
    const char* what;
    float x, bottom;
    bool kept;
  };
  const Case cases[] = {
      {"standing on the deck", 0, 0, true},
      {"flying 3 units up", 0, 3, true},
      {"just inside the fade height", 0, 6.9f, true},
      {"too high to cast", 0, 8, false},
      {"beside the deck, its widest disc touching it", 5, 0, true},
      {"far beside the deck", 9, 0, false},
      {"under the deck, which hangs above it", 0, -2, false},
  };
  for (const Case& c : cases) {
    std::vector<BlobCaster> casters = {{c.x, c.bottom, 0, 0.6f, 0, 0, 0}};
    FitBlobBoxes(casters, {kDeck});
    ASSERT_EQ(casters.size(), c.kept ? 1u : 0u) << c.what;
    if (!c.kept) continue;
    const BlobCaster& b = casters[0];
    EXPECT_LT(b.low, kDeck.max.y) << c.what << ": the deck's top, where the disc shows";
    EXPECT_GT(b.high, kDeck.max.y) << c.what;
    EXPECT_LT(b.high - b.low, 1.0f) << c.what << ": a slab over the deck, not a column under the caster";
    const float height = c.bottom - kDeck.max.y;
    EXPECT_GE(b.reach, 0.6f * (1.0f + BlobShape::kGrowthPerUnit * height)) << c.what << ": the disc fits";
  }
}

TEST(BlobBoxesTest, BoxSpansEveryReceiverUnderTheCaster) {
  // A ramp rising beside the deck: the disc may fall on either, so the box covers both heights.
  const WorldBox ramp{{-1, 0, 1}, {1, 2, 6}};
  std::vector<BlobCaster> casters = {{0, 2.5f, 1.5f, 0.6f, 0, 0, 0}, {0, 2.5f, 40, 0.6f, 0, 0, 0}};
  FitBlobBoxes(casters, {kDeck, ramp});
  ASSERT_EQ(casters.size(), 2u);
  EXPECT_LT(casters[0].low, kDeck.max.y);
  EXPECT_GT(casters[0].high, ramp.max.y);
  EXPECT_LT(casters[1].high, 0.5f) << "far from the ramp only the deck counts";
}

}  // namespace
}  // namespace platform
