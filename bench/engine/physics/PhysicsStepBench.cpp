// A world of 200 static boxes, 40 falling bodies and 50 trigger volumes, stepped through the
// engine layer (World::Tick of one fixed step: sync, Bullet step, write-back, event scan) and
// the same world stepped with Bullet alone, in the same run. Reported per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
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
  Layout layout = MakeLayout();
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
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
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Tick(kStep);
    steps += kSteps;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

// The same objects, settings and insertion order in a bare Bullet world.
struct RawWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit RawWorld(const Layout& layout) {
    world.setForceUpdateAllAabbs(false);
    auto shape = [&](const Piece& p) -> btCollisionShape* {
      if (p.sphere) {
        shapes.push_back(std::make_unique<btSphereShape>(p.size.x * 0.5f));
      } else {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
      }
      return shapes.back().get();
    };
    auto still = [&](const Piece& p, bool trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape(p));
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->forceActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      objects.push_back(std::move(o));
    };
    for (const Piece& p : layout.statics) still(p, false);
    for (const Piece& p : layout.triggers) still(p, true);
    for (const Piece& p : layout.bodies) {
      btCollisionShape* s = shape(p);
      btVector3 inertia;
      s->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
      auto body = std::make_unique<btRigidBody>(info);
      world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      objects.push_back(std::move(body));
    }
  }
  ~RawWorld() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

void RawBulletStep(benchmark::State& state) {
  Layout layout = MakeLayout();
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto raw = std::make_unique<RawWorld>(layout);
    raw->world.stepSimulation(kStep, 0, kStep);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) raw->world.stepSimulation(kStep, 0, kStep);
    steps += kSteps;
    state.PauseTiming();
    raw.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

BENCHMARK(RawBulletStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
