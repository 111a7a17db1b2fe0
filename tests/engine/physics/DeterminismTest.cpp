/*
 * Runs one busy scene several times and compares hashes of the outcome, then checks that the world
 * state hash itself notices small changes. RunScene builds a fresh world, steps it 300 times and
 * folds the raw bits of the bodies and the trigger's call log into one number. The recorder's step
 * counter is static and outlives each world, so the caller sets it to zero before every run.
 */
#include <cstring>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/WorldState.h"

namespace engine::testing {
namespace {

// Works on bytes, not values, so 0.0 and -0.0 count as different. Each byte is mixed into the
// result so far, which makes the order of the calls matter. Data with padding would bring in bytes
// that nothing sets.
void Mix(uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

/// A pile of bodies dropped on a floor through a trigger, pushed by a kinematic paddle and kicked;
/// returns a hash of every body's pose and velocity bits and of the calls the trigger received.
uint64_t RunScene(bool withQueries) {
  World world;
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0, 1, 0});
  auto* zoneBox = zone->AddComponent<BoxCollider>();
  // Fills y 0.5 to 1.5, below the lowest starting body centre at y = 2, so the pile has to fall
  // through it.
  zoneBox->size = {6, 1, 6};
  zoneBox->isTrigger = true;
  auto* zoneLog = zone->AddComponent<PhysicsRecorder>();
  GameObject* paddle = GameObject::Create("Paddle");
  paddle->AddComponent<BoxCollider>()->size = {0.5f, 1, 6};
  auto* paddleBody = paddle->AddComponent<Rigidbody>();
  paddleBody->isKinematic = true;
  paddle->transform()->SetPosition({-6, 0.5f, 0});

  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 24; ++i) {
    GameObject* go = GameObject::Create("Body");
    float fi = static_cast<float>(i);
    // Twelve grid cells, reused 7.2 higher for the second dozen; the small x term keeps stacked
    // bodies from lining up exactly. Body 5 starts at about (-0.48, 5, 0).
    go->transform()->SetPosition({static_cast<float>(i % 4) - 1.5f + 0.1f * fi / 24.0f, 2.0f + 0.6f * fi, static_cast<float>(i / 4 % 3) - 1.0f});
    go->transform()->SetRotation(Quaternion::Euler(fi * 7.0f, fi * 13.0f, 0));
    if (i % 3 == 0) go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    if (i % 3 == 1) go->AddComponent<SphereCollider>()->radius = 0.3f;
    if (i % 3 == 2) go->AddComponent<CapsuleCollider>()->radius = 0.2f;
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 0.5f + 0.1f * fi;
    body->drag = 0.1f;
    bodies.push_back(body);
  }

  for (int step = 0; step < 300; ++step) {
    paddleBody->MovePosition({-6.0f + 0.03f * static_cast<float>(step), 0.5f, 0});
    // Kicks bodies 0 to 5 in turn, at steps 25, 75, 125, 175, 225 and 275.
    if (step % 50 == 25) bodies[static_cast<std::size_t>(step / 50)]->AddForce({0, 6, 1}, ForceMode::VelocityChange);
    // The results are dropped on purpose: what counts is whether asking between steps disturbs the
    // simulation.
    if (withQueries) {
      RaycastHit hit;
      Physics::Raycast({0, 10, 0}, Vector3::down(), hit);
      Physics::OverlapSphere({0, 0.5f, 0}, 2.0f);
    }
    ++PhysicsRecorder::step;
    world.Tick(world.clock().fixedDeltaTime);
  }

  uint64_t hash = 1469598103934665603ull;
  for (Rigidbody* body : bodies) {
    Vector3 p = body->position(), v = body->velocity(), w = body->angularVelocity();
    Quaternion q = body->rotation();
    Mix(hash, &p, sizeof p);
    Mix(hash, &q, sizeof q);
    Mix(hash, &v, sizeof v);
    Mix(hash, &w, sizeof w);
  }
  // Only the kind and step go in; `other` is a pointer, and addresses may differ between runs of
  // an identical scene.
  for (const auto& call : zoneLog->calls) {
    Mix(hash, call.kind.data(), call.kind.size());
    Mix(hash, &call.step, sizeof call.step);
  }
  return hash;
}

TEST(DeterminismTest, SameSceneGivesTheSameStateBitForBit) {
  PhysicsRecorder::step = 0;
  uint64_t first = RunScene(false);
  // Without this the second run would label its calls from 301 on, and the hashes would differ
  // even if the motion matched.
  PhysicsRecorder::step = 0;
  uint64_t second = RunScene(false);
  PhysicsRecorder::step = 0;
  uint64_t queried = RunScene(true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, queried);  // queries do not change the simulation
}

// A body resting in the air and a plain object, one frame in, with one change made to them.
uint64_t StateHashAfter(void (*change)(Rigidbody& body, GameObject& plain)) {
  World world;
  GameObject* boxed = GameObject::Create("Box");
  boxed->AddComponent<BoxCollider>();
  auto* body = boxed->AddComponent<Rigidbody>();
  body->useGravity = false;
  GameObject* plain = GameObject::Create("Plain");
  // The tick comes before the change and none follows it, so the hash sees the change itself and
  // not what a step makes of it.
  world.Tick(world.clock().fixedDeltaTime);
  change(*body, *plain);
  return WorldStateHash(world);
}

TEST(WorldStateTest, TheHashCoversEveryObjectsActiveFlagPlacementAndBody) {
  struct Case {
    const char* change;
    void (*apply)(Rigidbody&, GameObject&);
  };
  const Case cases[] = {
      {"deactivated", [](Rigidbody&, GameObject& plain) { plain.SetActive(false); }},
      {"moved", [](Rigidbody&, GameObject& plain) { plain.transform()->SetPosition({0, 0, 1e-6f}); }},
      {"turned", [](Rigidbody&, GameObject& plain) { plain.transform()->SetRotation(Quaternion::Euler(0, 1, 0)); }},
      {"pushed", [](Rigidbody& body, GameObject&) { body.SetVelocity({0, 0, 1e-6f}); }},
      {"spun", [](Rigidbody& body, GameObject&) { body.SetAngularVelocity({0, 1e-6f, 0}); }},
  };
  const uint64_t unchanged = StateHashAfter([](Rigidbody&, GameObject&) {});
  // Two untouched worlds have to agree first, or the differences below would prove nothing.
  EXPECT_EQ(StateHashAfter([](Rigidbody&, GameObject&) {}), unchanged);
  for (const Case& c : cases) EXPECT_NE(StateHashAfter(c.apply), unchanged) << c.change;
}

}  // namespace
}  // namespace engine::testing
