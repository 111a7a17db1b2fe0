#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime/Scheduler.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::WorldTest;

// Outlives every fixture: the world's teardown still calls OnDisable and OnDestroy after the
// fixture's own members are gone.
CallLog g_calls;

struct Probe : Behaviour {
  void Awake() { g_calls.Add(gameObject()->name + ".Awake"); }
  void OnEnable() { g_calls.Add(gameObject()->name + ".OnEnable"); }
  void Start() { g_calls.Add(gameObject()->name + ".Start"); }
  void Update() { g_calls.Add(gameObject()->name + ".Update"); }
  void OnDisable() { g_calls.Add(gameObject()->name + ".OnDisable"); }
  void OnDestroy() { g_calls.Add(gameObject()->name + ".OnDestroy"); }
};

struct OnlyUpdate : Component {
  int updates = 0;
  void Update() { ++updates; }
};

class LifecycleTest : public WorldTest {
 protected:
  CallLog& log = g_calls;
  void SetUp() override { log.Clear(); }
};

TEST_F(LifecycleTest, LoadedObjectsAllWakeBeforeAnyStartsAndStartPrecedesUpdate) {
  {
    World::Batch load(world);
    GameObject::Create("A")->AddComponent<Probe>();
    GameObject::Create("B")->AddComponent<Probe>();
    EXPECT_TRUE(log.calls.empty()) << "nothing wakes while the batch is open";
  }
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start",
                                                 "B.Start", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() {
      if (!done) GameObject::Create("Late")->AddComponent<Probe>();
      done = true;
    }
  };
  GameObject::Create("S")->AddComponent<Spawner>();
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  log.Clear();
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Late.Start", "Late.Update"}));
}

TEST_F(LifecycleTest, StartsRunInCreationOrderWhicheverStartEnablesThem) {
  struct Starter : Behaviour {
    std::function<void()> then;
    void Start() {
      g_calls.Add(gameObject()->name + ".Start");
      if (then) then();
    }
  };
  auto make = [](const char* name, bool active) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(active);
    go->AddComponent<Starter>();
    return go;
  };
  GameObject* passed = make("P", false);
  GameObject* enabler = make("A", true);
  GameObject* ahead = make("C", false);
  GameObject* switchedOff = make("D", true);
  enabler->GetComponent<Starter>()->then = [&] {
    passed->SetActive(true);   // its turn in this frame is over: it starts in the next
    ahead->SetActive(true);    // its turn is still to come: it starts in this frame
    switchedOff->SetActive(false);
    make("E", true);           // created during the starts: next frame
  };
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"A.Start", "C.Start"}));
  log.Clear();
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"P.Start", "E.Start"}));
  log.Clear();
  switchedOff->SetActive(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"D.Start"})) << "a start missed while inactive waits for activation";
}

TEST_F(LifecycleTest, DeactivationCascadesAndEndsRoutines) {
  struct Looper : Component {
    int resumes = 0;
    Routine Loop() {
      for (;;) {
        co_await NextFrame{};
        ++resumes;
      }
    }
  };
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>();
  Looper* looper = child->AddComponent<Looper>();
  looper->StartCoroutine(looper->Loop());
  Tick(2);
  EXPECT_EQ(looper->resumes, 2);
  log.Clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(log.calls, std::vector<std::string>{"C.OnDisable"});
  Tick(3);
  EXPECT_EQ(looper->resumes, 2) << "the routine ended with the deactivation";
  EXPECT_EQ(world.scheduler().runningCount(), 0u);

  log.Clear();
  parent->SetActive(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"C.OnEnable", "C.Update"})) << "Awake and Start run once";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("I");
  go->SetActive(false);
  go->AddComponent<Probe>();
  Tick();
  EXPECT_TRUE(log.calls.empty());
  go->SetActive(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"I.Awake", "I.OnEnable", "I.Start", "I.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateButKeepsItsPlace) {
  GameObject* a = GameObject::Create("A");
  Probe* pa = a->AddComponent<Probe>();
  GameObject::Create("B")->AddComponent<Probe>();
  Tick();
  log.Clear();
  pa->SetEnabled(false);
  Tick();
  pa->SetEnabled(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"A.OnDisable", "B.Update", "A.OnEnable", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, TeardownDisablesAndDestroysEverything) {
  {
    World inner;
    GameObject::Create("T")->AddComponent<Probe>();
    inner.Tick(1.0f / 60.0f);
    log.Clear();
  }
  EXPECT_EQ(log.calls, (std::vector<std::string>{"T.OnDisable", "T.OnDestroy"}));
  EXPECT_EQ(World::Current(), &world);
}

TEST_F(LifecycleTest, OnlyComponentsDefiningAHookAreCalled) {
  auto* u = GameObject::Create("U")->AddComponent<OnlyUpdate>();
  Tick(3);
  EXPECT_EQ(u->updates, 3);
}

}  // namespace
}  // namespace engine
