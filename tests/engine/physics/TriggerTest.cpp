/*
 * Passes balls through trigger boxes and checks the enter, stay and exit calls that
 * PhysicsRecorder components log. The tests build a scene with Box and Ball, step the simulation,
 * then read the logs and, in two tests, the PhysicsWorld's count of touching pairs. Exits come
 * about by falling out of the box and by taking a collider out of the simulation, even from inside
 * an exit hook. The logs are read after the steps that deliver the calls, since those steps fill
 * them.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, FallingSphereEntersOnceStaysEveryStepAndExitsOnce) {
  GameObject* gate = Box("Gate", {0, 0, 0}, {2, 1, 2}, true);
  auto* gateLog = gate->AddComponent<PhysicsRecorder>();
  Rigidbody* ball = Ball("Ball", {0, 3, 0}, 0.25f);
  auto* ballLog = ball->gameObject()->AddComponent<PhysicsRecorder>();

  int firstOverlap = 0;
  for (int i = 0; i < 80; ++i) {
    Step();
    float y = ball->transform()->position().y;
    // The gate spans y from -0.5 to 0.5 and the ball's radius is 0.25, so overlap begins once y
    // drops below 0.75. Zero stands for "not yet", which keeps the first overlapping step and
    // ignores later ones.
    if (!firstOverlap && y - 0.25f < 0.5f && y + 0.25f > -0.5f) firstOverlap = PhysicsRecorder::step;
  }

  ASSERT_GT(firstOverlap, 0);
  // These stop the test on a mismatch, because front() and back() below need a log that is not
  // empty.
  ASSERT_EQ(gateLog->Count("enter"), 1);
  ASSERT_EQ(gateLog->Count("exit"), 1);
  // Bullet detects before it integrates, so the calls describe the poses the step started from.
  EXPECT_EQ(gateLog->calls.front().step, firstOverlap + 1);
  // enter, then one stay on every step until the exit
  const auto& calls = gateLog->calls;
  EXPECT_EQ(calls.front().kind, "enter");
  EXPECT_EQ(calls.back().kind, "exit");
  // Starts at 1 and ends one short of the last call, leaving out the enter and the exit checked
  // above.
  for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, "stay");
    EXPECT_EQ(calls[i].step, calls[i - 1].step + 1);
  }
  EXPECT_GT(calls.size(), 4u);
  EXPECT_EQ(calls.front().other, ball->GetComponent<Collider>());
  // The other side hears the same story about the gate.
  EXPECT_EQ(ballLog->Count("enter"), 1);
  EXPECT_EQ(ballLog->Count("exit"), 1);
  EXPECT_EQ(ballLog->calls.front().other, gate->GetComponent<Collider>());
}

TEST_F(TriggerTest, ColliderLeavingTheSimulationInsideATriggerExits) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody*)> leave;
  };
  const Case cases[] = {
      {"collider disabled", [](Rigidbody* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"object deactivated", [](Rigidbody* b) { b->gameObject()->SetActive(false); }},
      {"object destroyed", [](Rigidbody* b) { Object::Destroy(b->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World fresh;
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = zone->AddComponent<PhysicsRecorder>();
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    // Without gravity the ball rests at the zone's centre, so an exit can only come from c.leave.
    ball->useGravity = false;
    for (int i = 0; i < 3; ++i) fresh.Tick(0.02f);
    ASSERT_EQ(log->Count("enter"), 1);

    c.leave(ball);
    fresh.Tick(0.02f);
    // Read after the tick that follows the removal, so the comparison below covers just the three
    // later ticks, in which no stay may be added.
    int stays = log->Count("stay");
    for (int i = 0; i < 3; ++i) fresh.Tick(0.02f);

    EXPECT_EQ(log->Count("exit"), 1);
    EXPECT_EQ(log->Count("stay"), stays);
    EXPECT_EQ(fresh.System<PhysicsWorld>().touchingPairCount(), 0u);
  }
}

// Turns other colliders off from its exit hook, so exits are queued while queued exits are delivered.
struct TurnsOffOnExit : Behaviour {
  std::vector<Collider*> others;
  void OnTriggerExit(Collider*) {
    for (Collider* c : others) c->SetEnabled(false);
    // Emptying the list makes the first exit do the work; the hook's later calls loop over
    // nothing.
    others.clear();
  }
};

TEST_F(TriggerTest, ExitsQueuedWhileExitsAreDeliveredAllArriveOnce) {
  // Enough balls that the second and third zones' exits outgrow the room kept for the queue.
  constexpr int kBalls = 64;
  GameObject* zones[3];
  PhysicsRecorder* zoneLogs[3];
  for (int z = 0; z < 3; ++z) {
    zones[z] = Box("Zone" + std::to_string(z), {0, 0, 0}, {20, 4, 20}, true);
    zoneLogs[z] = zones[z]->AddComponent<PhysicsRecorder>();
  }
  zones[0]->AddComponent<TurnsOffOnExit>()->others = {zones[1]->GetComponent<Collider>(),
                                                       zones[2]->GetComponent<Collider>()};
  std::vector<PhysicsRecorder*> ballLogs;
  for (int i = 0; i < kBalls; ++i) {
    // An 8 by 8 grid with spacing 2: ball 10 has i % 8 = 2 and i / 8 = 1, so it sits at x = -3, z
    // = -5. With radius 0.4 the balls never touch each other, and all lie well inside the 20 wide
    // zones.
    Rigidbody* ball = Ball("Ball" + std::to_string(i), {-7.0f + float(i % 8) * 2, 0, -7.0f + float(i / 8) * 2}, 0.4f);
    ball->useGravity = false;
    ballLogs.push_back(ball->gameObject()->AddComponent<PhysicsRecorder>());
  }
  Step(3);
  for (PhysicsRecorder* log : zoneLogs) ASSERT_EQ(log->Count("enter"), kBalls);

  // Ends 64 pairs at once; the first of those exits to reach zone 0 turns off zones 1 and 2, which
  // ends 128 more.
  zones[0]->GetComponent<Collider>()->SetEnabled(false);
  Step(2);

  for (int z = 0; z < 3; ++z) EXPECT_EQ(zoneLogs[z]->Count("exit"), kBalls) << "zone " << z;
  for (int i = 0; i < kBalls; ++i) {
    EXPECT_EQ(ballLogs[static_cast<std::size_t>(i)]->Count("exit"), 3) << "ball " << i;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(world.System<PhysicsWorld>().touchingPairCount(), 0u);
}

TEST_F(TriggerTest, ResponseFreeAndSilentBetweenStaticObjects) {
  // A trigger does not stop the body, and two static colliders never report to each other.
  GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  auto* gateLog = gate->AddComponent<PhysicsRecorder>();
  GameObject* wall = Box("Wall", {0.5f, 0, 0}, {1, 1, 1});
  auto* wallLog = wall->AddComponent<PhysicsRecorder>();
  Rigidbody* ball = Ball("Ball", {0, 3, 0}, 0.2f);
  // At x = -0.6 with radius 0.2 the ball spans -0.8 to -0.4: inside the gate, which reaches -1,
  // but clear of the wall, which starts at 0. The wall's log can therefore stay empty.
  ball->transform()->SetPosition({-0.6f, 3, 0});
  Step(60);
  EXPECT_LT(ball->position().y, -1.5f);
  EXPECT_EQ(gateLog->Count("enter"), 1);
  EXPECT_EQ(wallLog->calls.size(), 0u);
}

}  // namespace
}  // namespace engine::testing
