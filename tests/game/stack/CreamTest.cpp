/*
 * Tests how a five-bone trail is laid one bone at a time, signals its last bone and is released.
 * The fixture aims the trail at a nozzle three units up and adds a watcher that counts a static
 * event. The tests call EnableNextBone and EnableAll directly and tick only where following the
 * nozzle or the delayed removal needs frames.
 */
#include "game/stack/Cream.h"

#include <gtest/gtest.h>

#include "tests/game/stack/TrailFixture.h"
#include "tests/support/TestWorld.h"

namespace game_testing {
namespace {

using engine::Vector3;

class CreamTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    nozzle = engine::GameObject::Create("Nozzle")->transform();
    nozzle->SetPosition({0, 3, 0});
    trail = BuildTrail(5);
    trail->creamPosition = nozzle;
    watcher = engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
  }

  // Subscribes and unsubscribes with its enabled state, because the event is static and would
  // otherwise keep pointing at a watcher whose world has ended.
  struct Watcher : engine::Behaviour {
    int raised = 0;
    void OnEnable() { Cream::OnCreamLastBone.Subscribe(this, &Watcher::Note); }
    void OnDisable() { Cream::OnCreamLastBone.Unsubscribe(this, &Watcher::Note); }
    void Note() { ++raised; }
  };

  bool Active(int bone) const { return trail->bones[static_cast<std::size_t>(bone)]->gameObject()->activeSelf(); }
  engine::Transform* Bone(int i) const { return trail->bones[static_cast<std::size_t>(i)].get(); }

  engine::Transform* nozzle = nullptr;
  Cream* trail = nullptr;
  Watcher* watcher = nullptr;
};

TEST_F(CreamTest, UnlaidBonesWaitAtTheNozzleJoinedToTheirPredecessor) {
  trail->EnableNextBone({});
  Tick();
  // Moving the nozzle after a frame shows that the unlaid bones follow it instead of keeping their
  // first place.
  nozzle->SetPosition({0, 3, 2});
  Tick();
  for (int j = 1; j < 5; ++j) {
    EXPECT_EQ(Bone(j)->position(), nozzle->position());
    EXPECT_EQ(Bone(j)->GetComponent<engine::CharacterJoint>()->connectedBody.get(),
              Bone(j - 1)->GetComponent<engine::Rigidbody>());
  }
  // Turned toward bone 0, then only the pitch of that is kept.
  EXPECT_NEAR(Bone(1)->localEulerAngles().y, 0.0f, 1e-3f);
  EXPECT_NEAR(Bone(1)->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(CreamTest, TheLastBoneRaisesTheEventExactlyOnce) {
  for (int i = 0; i < 4; ++i) trail->EnableNextBone({});
  EXPECT_EQ(watcher->raised, 0);
  trail->EnableNextBone({});
  EXPECT_EQ(watcher->raised, 1);
  trail->EnableNextBone({});  // complete: nothing more to lay
  EXPECT_EQ(watcher->raised, 1);
  EXPECT_EQ(trail->laidBones(), 5);
}

TEST_F(CreamTest, ReleasingNestsTheUnlaidBonesAndRemovesTheTrailTwoSecondsLater) {
  // Bones 0 to laid end up active, so two laid bones give three active ones; the rest hang below
  // their predecessors.
  struct Case {
    int laid;
    std::vector<bool> active;
  } cases[] = {{2, {true, true, true, false, false}}, {0, {true, false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.laid);
    if (c.laid == 0) {
      trail = BuildTrail(5);
      trail->creamPosition = nozzle;
    }
    for (int i = 0; i < c.laid; ++i) trail->EnableNextBone({});
    // Taken before the release, so the test can still ask about the object once it is destroyed.
    engine::Ref<engine::GameObject> root = trail->gameObject();
    trail->EnableAll();
    EXPECT_FALSE(trail->creamPosition);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Active(i), c.active[static_cast<std::size_t>(i)]) << "bone " << i;
    for (int i = c.laid + 1; i < 5; ++i) EXPECT_EQ(Bone(i)->parent(), Bone(i - 1));
    // At 60 frames per second, 115 frames are about 1.92 s and ten more make 2.08 s, on either
    // side of the two seconds.
    Tick(115);
    EXPECT_TRUE(root);
    Tick(10);
    EXPECT_FALSE(root);
  }
}

}  // namespace
}  // namespace game_testing
