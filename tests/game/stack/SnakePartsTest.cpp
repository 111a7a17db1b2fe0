/*
 * Tests how the parts of a chain close up on their predecessors while the last part is held at an
 * anchor. BuildChain creates the chain at given places, and the tests tick and read the positions
 * back.
 */
#include "game/stack/SnakeParts.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class SnakePartsTest : public engine::testing::WorldTest {
 protected:
  SnakeParts* BuildChain(std::vector<Vector3> places) {
    // Stays open until the return, when the list of parts is complete. The first test finds the
    // last part at the anchor without a Tick, which needs the full list at start-up.
    engine::World::Batch batch(world);
    auto* snake = engine::GameObject::Create("Snake")->AddComponent<SnakeParts>();
    snake->minDistance = 0.25f;
    snake->followSpeed = 5.0f;
    snake->firstPart = engine::GameObject::Create("Anchor");
    snake->firstPart->transform()->SetPosition({9, 9, 9});
    for (Vector3 p : places) {
      engine::GameObject* part = engine::GameObject::Create("Part");
      part->transform()->SetPosition(p);
      snake->_allBodyParts.push_back(part);
    }
    return snake;
  }
  Vector3 At(SnakeParts* s, int i) { return s->_allBodyParts[static_cast<std::size_t>(i)]->transform()->position(); }
};

TEST_F(SnakePartsTest, APartHeadsForTheSpacingPointTowardItsPredecessor) {
  // Part 1 starts at z 1 and aims for z 0.75, so one step brings it to 0.975.
  SnakeParts* snake = BuildChain({{0, 0, 0}, {0, 0, 1}, {0, 0, 0.6f}, {5, 5, 5}});
  EXPECT_EQ(At(snake, 3), Vector3(9, 9, 9));  // the last part starts at the anchor
  Tick();
  // Part 1 moves a tenth (5 × 0.02) of the way to the point 0.25 from itself toward part 0.
  EXPECT_NEAR(At(snake, 1).z, 1.0f - 0.1f * 0.25f, 1e-5f);
  EXPECT_EQ(At(snake, 3), Vector3(9, 9, 9));  // the loop leaves the last part alone
}

TEST_F(SnakePartsTest, PartsWithinTheSpacingStayPut) {
  SnakeParts* snake = BuildChain({{0, 0, 0}, {0, 0, 0.4f}, {0, 0, 0.8f}});
  Tick(5);
  EXPECT_EQ(At(snake, 1), Vector3(0, 0, 0.4f));  // 0.16 squared is within 0.25
}

TEST_F(SnakePartsTest, ShortAndEmptyChainsMoveNothing) {
  // With two parts, one has no predecessor and the other is the last, so none is left to follow.
  SnakeParts* two = BuildChain({{0, 0, 0}, {0, 0, 3}});
  SnakeParts* none = BuildChain({});
  Tick(3);
  EXPECT_EQ(At(two, 0), Vector3(0, 0, 0));
  EXPECT_TRUE(none->_allBodyParts.empty());
}

}  // namespace
