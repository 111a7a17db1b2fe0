// A world of 200 static boxes, 40 falling bodies and 50 trigger volumes, stepped through the
// engine layer (World::Tick of one fixed step: sync, Bullet step, write-back, event scan) and
// the same world stepped with Bullet alone, in the same run. Reported per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/TimedSteps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMargin.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace {

using engine::Vector3;

constexpr int kSteps = 150;  // 3 s: bodies fall through triggers, land and tumble, none asleep yet
constexpr float kStep = 0.02f;

struct Piece {
  Vector3 position;
  Vector3 size;  // box size, or (diameter, …) for a sphere
  bool sphere = false;
};

struct Layout {
  std::vector<Piece> statics, bodies, triggers;
};

// Deterministic uneven ground of 20 × 10 tiles with bodies and triggers above it.
Layout MakeLayout() {
  Layout l;
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 10; ++z) {
      float h = 0.2f * static_cast<float>((x * 7 + z * 3) % 5);
      l.statics.push_back({{static_cast<float>(x) * 2.0f, h - 0.5f, static_cast<float>(z) * 2.0f}, {2, 1, 2}});
    }
  for (int i = 0; i < 40; ++i) {
    float fi = static_cast<float>(i);
    Vector3 p(2.0f + static_cast<float>(i % 8) * 4.5f, 3.0f + 0.25f * fi, 2.0f + static_cast<float>(i / 8) * 3.5f);
    l.bodies.push_back({p, i % 2 ? Vector3(0.8f, 0.8f, 0.8f) : Vector3(1.0f, 1.0f, 1.0f), i % 2 == 0});
  }
  for (int i = 0; i < 50; ++i)
    l.triggers.push_back(
        {{static_cast<float>(i % 10) * 4.0f, 1.5f, static_cast<float>(i / 10) * 4.0f}, {2, 1, 2}});
  return l;
}

void EngineStep(benchmark::State& state) {
  const Layout layout = MakeLayout();
  bench::TimeSteps(
      state, kSteps,
      [&] {
        auto world = std::make_unique<engine::World>();
        auto place = [](const Piece& p, bool trigger) {
          engine::GameObject* go = engine::GameObject::Create();
          go->transform()->SetPosition(p.position);
          if (p.sphere) {
            go->AddComponent<engine::SphereCollider>()->radius = p.size.x * 0.5f;
          } else {
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->size = p.size;
            box->isTrigger = trigger;
          }
          return go;
        };
        for (const Piece& p : layout.statics) place(p, false);
        for (const Piece& p : layout.triggers) place(p, true);
        for (const Piece& p : layout.bodies) place(p, false)->AddComponent<engine::Rigidbody>();
        world->Tick(kStep);  // builds the Bullet objects
        return world;
      },
      [](engine::World& world) { world.Tick(kStep); });
}

// The same objects in a bare Bullet world, with what the engine gives them: its pair filter and
// near callback, its insertion order (bodies enter when enabled, colliders at the first step),
// one-child compounds for the bodies, its friction, damping, sleeping thresholds and margins, and
// statics kept in the broadphase only, settled as one batch. So the ratio measures the layer
// alone: sync, write-back and the contact scan.
struct RawWorld {
  std::array<uint32_t, 32> layers;
  engine::BulletWorld bt{layers};
  std::vector<std::unique_ptr<engine::Proxy>> proxies;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;  // in Bullet's object list
  std::vector<std::unique_ptr<btCollisionObject>> resting;  // in the broadphase only

  explicit RawWorld(const Layout& layout) {
    layers.fill(0xFFFFFFFFu);
    auto proxy = [&](engine::ProxyKind kind) {
      proxies.push_back(std::make_unique<engine::Proxy>());
      proxies.back()->kind = kind;
      return proxies.back().get();
    };
    auto shape = [&](const Piece& p) -> btCollisionShape* {
      if (p.sphere) {
        shapes.push_back(std::make_unique<btSphereShape>(p.size.x * 0.5f));
      } else {
        const btVector3 half = btVector3(p.size.x, p.size.y, p.size.z) * 0.5f;
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(engine::ShapeMargin(half[half.minAxis()]));
        shapes.push_back(std::move(box));
      }
      return shapes.back().get();
    };
    for (const Piece& p : layout.bodies) {
      btCollisionShape* part = shape(p);
      auto compound = std::make_unique<btCompoundShape>();
      compound->addChildShape(btTransform::getIdentity(), part);
      btVector3 inertia;
      part->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
      info.m_linearDamping = info.m_angularDamping = 0.0f;
      info.m_friction = 0.6f;
      shapes.push_back(std::move(compound));
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserPointer(proxy(engine::ProxyKind::Body));
      body->setSleepingThresholds(0.1f, 0.1f);
      bt.world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      objects.push_back(std::move(body));
    }
    auto still = [&](const Piece& p, bool trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape(p));
      o->setUserPointer(proxy(engine::ProxyKind::Static));
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->setFriction(0.6f);
      o->forceActivationState(ISLAND_SLEEPING);
      bt.AddResting(*o);
      resting.push_back(std::move(o));
    };
    for (const Piece& p : layout.statics) still(p, false);
    for (const Piece& p : layout.triggers) still(p, true);
    bt.SettleResting(true);
  }
  ~RawWorld() {
    for (auto& o : objects) bt.world.removeCollisionObject(o.get());
    for (auto& o : resting) bt.RemoveResting(*o);
  }
};

void RawBulletStep(benchmark::State& state) {
  const Layout layout = MakeLayout();
  bench::TimeSteps(
      state, kSteps,
      [&] {
        auto raw = std::make_unique<RawWorld>(layout);
        raw->bt.world.stepSimulation(kStep, 0, kStep);
        return raw;
      },
      [](RawWorld& raw) { raw.bt.world.stepSimulation(kStep, 0, kStep); });
}

BENCHMARK(RawBulletStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
