/*
 * Drives a character controller against boxes and checks where it ends up and which hits it
 * reports. The fixture stands a walker on a floor whose top is at y = 0 and gives it a HitLog, so
 * hits raised during Move collect in `log` and are read once the walk is over. Walk adds a
 * downward pull to every move, which keeps the walker pressed to the floor.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/runtime/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

struct HitLog : Behaviour {
  std::vector<ControllerColliderHit> hits;
  void OnControllerColliderHit(const ControllerColliderHit& hit) { hits.push_back(hit); }
};

struct Thrower : Behaviour {
  // An int is not a std::exception, so a handler for that type alone would let it escape from the
  // move.
  void OnControllerColliderHit(const ControllerColliderHit&) { throw 42; }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  CharacterControllerTest() {
    floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition({0, 1.0f, 0});
    mover = go->AddComponent<CharacterController>();  // radius 0.5, height 2, step 0.3
    log = go->AddComponent<HitLog>();
  }
  // Walks with gravity, as a character script does each frame.
  void Walk(Vector3 perStep, int steps) {
    for (int i = 0; i < steps; ++i) mover->Move(perStep + Vector3(0, -0.2f, 0));
  }
  GameObject* floor;
  CharacterController* mover;
  HitLog* log;
};

TEST_F(CharacterControllerTest, SlidesAlongAWallAndReportsTheBump) {
  GameObject* wall = Box("Wall", {2.5f, 1, 0}, {1, 4, 40});
  Walk({0.1f, 0, 0.1f}, 40);  // diagonally into the wall at x = 2

  Vector3 p = mover->transform()->position();
  EXPECT_NEAR(p.x, 2.0f - 0.5f - mover->skinWidth, 0.005f);
  EXPECT_NEAR(p.z, 4.0f, 0.05f);  // the along-wall part of every move survives
  EXPECT_NEAR(p.y, 1.0f, 0.02f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_TRUE(mover->collisionFlags() & CollisionSides);

  const ControllerColliderHit* bump = nullptr;
  for (const ControllerColliderHit& h : log->hits)
    if (h.collider == wall->GetComponent<Collider>()) bump = &h;
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(bump->controller, mover);
  EXPECT_EQ(bump->gameObject, wall);
  EXPECT_NEAR(bump->normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(bump->point.x, 2.0f, 0.01f);
  // The expected direction is that of the whole requested move, pull included: (0.1, -0.2, 0.1) is
  // about 0.245 long, giving x 0.41 and y -0.82.
  Vector3 dir = Vector3(0.1f, -0.2f, 0.1f).normalized();
  EXPECT_NEAR(bump->moveDirection.x, dir.x, 1e-5f);
  EXPECT_NEAR(bump->moveDirection.y, dir.y, 1e-5f);
}

TEST_F(CharacterControllerTest, AHitHookThatThrowsAnythingIsReportedAndTheNextStillHears) {
  Box("Wall", {2.5f, 1, 0}, {1, 4, 40});
  mover->gameObject()->AddComponent<Thrower>();
  // Added after the thrower, while `log` was added before it; equal counts mean the throw cost the
  // later hook no hit.
  HitLog* after = mover->gameObject()->AddComponent<HitLog>();
  LogCapture capture;
  EXPECT_NO_THROW(Walk({0.1f, 0, 0}, 30));
  EXPECT_FALSE(after->hits.empty()) << "the move goes on to the hooks after the failing one";
  EXPECT_EQ(after->hits.size(), log->hits.size());
  EXPECT_TRUE(capture.Contains("OnControllerColliderHit of \"Walker\" failed"));
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.4f, false}, Case{0.8f, false}}) {
    SCOPED_TRACE(::testing::Message() << "step " << c.height);
    mover->transform()->SetPosition({0, 1.0f, 0});
    // Rests on the floor with its near face at z = 7 - 5 = 2; an unhindered walker would get to z
    // = 4 in 40 moves of 0.1.
    GameObject* step = Box("Step", {0, c.height * 0.5f, 7}, {4, c.height, 10});
    Walk({0, 0, 0.1f}, 40);
    Vector3 p = mover->transform()->position();
    if (c.climbs) {
      EXPECT_NEAR(p.y, 1.0f + c.height, 0.03f);
      EXPECT_GT(p.z, 3.5f);
    } else {
      EXPECT_NEAR(p.y, 1.0f, 0.03f);
      EXPECT_LT(p.z, 2.0f - 0.2f);  // held at the step's face by the rounded bottom or the side
    }
    Object::DestroyImmediate(step);
  }
}

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndComesOutOfOverlaps) {
  mover->transform()->SetPosition({0, 4, 0});
  EXPECT_FALSE(mover->Move({0, -1, 0}) & CollisionBelow);
  // The walker's bottom is at y = 2 here: two moves bring it down to the floor and the other three
  // press against it.
  for (int i = 0; i < 5; ++i) mover->Move({0, -1, 0});
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(mover->transform()->position().y, 1.0f + mover->skinWidth, 0.005f);

  // Started inside a crate: the next move puts it beside the crate.
  Box("Crate", {0.6f, 1, 0}, {1, 1, 1});
  // The crate begins at x = 0.1 and the walker reaches x = 0.5, so getting clear sideways takes
  // its centre back to about -0.4.
  mover->Move({0, -0.1f, 0});
  EXPECT_LT(mover->transform()->position().x, 0.6f - 0.5f - 0.5f + 0.01f);
}

}  // namespace
}  // namespace engine::testing
