/*
 * Checks the order in which a world calls component hooks, from waking to destruction. Probes
 * append "name.Hook" to one shared log; a test builds objects, ticks the world and compares the
 * log with an exact sequence. Clearing the log between ticks narrows an expectation to the step
 * just taken, and the fixture clears it before each test because the log is global. Two tests
 * count calls in component fields instead, where the number of runs matters more than the order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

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

// Defines one hook and leaves out the rest, so the world has to run a component that has no Awake,
// Start or OnDisable to call.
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
    // The inner scope closes the batch before Tick runs. Waking then goes object by object,
    // A.Awake and A.OnEnable before B.Awake, while Start and Update each go through both objects
    // before the next phase begins.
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
      // The object is made in the middle of the Update phase. It wakes and is enabled within that
      // frame, but its Start and Update must both wait for the second Tick, even though Update is
      // still running when it appears.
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
  // The active state is set before the component is added, so a component on an inactive object
  // has not started when the test begins. The creation order P, A, C, D is the order in which
  // starts take their turns.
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
  // The callback refers to the test's locals, so it has to run before the test returns; the first
  // Tick calls it from A's Start. P stands before A in creation order and C and D after it, which
  // is what decides the three outcomes below.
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
  // P and E both became due during the same Start phase, and P goes first because it was created
  // first. D is absent because it was switched off before its turn came.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"P.Start", "E.Start"}));
  log.Clear();
  switchedOff->SetActive(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"D.Start"})) << "a start missed while inactive waits for activation";
}

TEST_F(LifecycleTest, DeactivationCascadesAndEndsRoutines) {
  struct Looper : Component {
    int resumes = 0;
    // The loop has no exit of its own, so the count can stop rising only if something outside ends
    // the routine.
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
  // The routine was started before the first frame, so it resumes once in each of the two frames.
  Tick(2);
  EXPECT_EQ(looper->resumes, 2);
  log.Clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // Only the parent's own flag changed, yet the child's component is disabled as well. The child
  // keeps activeSelf true, which is why activating the parent alone is enough to bring it back.
  EXPECT_EQ(log.calls, std::vector<std::string>{"C.OnDisable"});
  Tick(3);
  EXPECT_EQ(looper->resumes, 2) << "the routine ended with the deactivation";
  // A count of zero shows that the routine was removed and not merely paused, so reactivating the
  // parent has nothing to resume.
  EXPECT_EQ(world.scheduler().runningCount(), 0u);

  log.Clear();
  parent->SetActive(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"C.OnEnable", "C.Update"})) << "Awake and Start run once";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("I");
  // Deactivating before AddComponent matters: on an active object the probe would wake on being
  // added, and the empty log expected after the first Tick would not hold.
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
  // This disables the component and leaves its object active. OnDisable is logged ahead of B's
  // update in the second frame, and after enabling, A updates before B again instead of moving to
  // the end of the list.
  pa->SetEnabled(false);
  Tick();
  pa->SetEnabled(true);
  Tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"A.OnDisable", "B.Update", "A.OnEnable", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, TeardownDisablesAndDestroysEverything) {
  {
    // While the inner world lives, new objects go to it and not to the fixture's world. Its
    // destructor has to make the outer world current again, which the last expectation checks.
    World inner;
    GameObject::Create("T")->AddComponent<Probe>();
    inner.Tick(1.0f / 60.0f);
    // Clearing as the last statement of the scope leaves only what the inner world's destructor
    // logs.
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

// The world's lists make room for what is made, ahead of the frame that runs it: an object made
// in the middle of a phase or of the frame's destruction may move the list being walked.
TEST_F(LifecycleTest, ManyObjectsMadeInAnyHookLeaveTheRunningPhaseWhole) {
  struct Counted : Component {
    int fixed = 0, updates = 0, late = 0;
    void FixedUpdate() { ++fixed; }
    void Update() { ++updates; }
    void LateUpdate() { ++late; }
  };
  enum class Hook { Start, FixedUpdate, Update, LateUpdate, OnDestroy };
  struct Maker : Component {
    Hook hook = Hook::Update;
    bool made = false;
    void Make(Hook now) {
      // Hooks such as Update run every frame, so without the flag each later frame would add
      // another 300 objects and spoil the final count.
      if (made || now != hook) return;
      made = true;
      for (int i = 0; i < 300; ++i) GameObject::Create("Made")->AddComponent<Counted>();
    }
    void Start() { Make(Hook::Start); }
    void FixedUpdate() { Make(Hook::FixedUpdate); }
    void Update() { Make(Hook::Update); }
    void LateUpdate() { Make(Hook::LateUpdate); }
    void OnDestroy() { Make(Hook::OnDestroy); }
  };
  for (Hook hook : {Hook::Start, Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::OnDestroy}) {
    SCOPED_TRACE(static_cast<int>(hook));
    World fresh;
    // The hook is assigned after AddComponent returns, which is early enough because the hooks
    // under test run no sooner than the first frame.
    GameObject::Create("M")->AddComponent<Maker>()->hook = hook;
    std::vector<Counted*> witnesses;  // made after the maker, so walked after it in every phase
    for (int i = 0; i < 3; ++i) witnesses.push_back(GameObject::Create("W")->AddComponent<Counted>());
    // Destroy is deferred, so the maker's OnDestroy runs during the first frame's destruction and
    // its objects first run in the second frame, as in the other cases.
    if (hook == Hook::OnDestroy) Object::Destroy(GameObject::Find("M"));
    // Each frame holds at least one fixed step; every witness takes part in each step once.
    for (int frame = 1; frame <= 2; ++frame) {
      fresh.Run(1, 0.03f);
      EXPECT_GE(witnesses[0]->fixed, frame);
      // The number of fixed steps in a frame is not set by the test, so the witnesses are compared
      // with the first one. Updates and late updates must equal the frame number; a list that
      // moved while being walked would show up as a skipped or repeated call.
      for (const Counted* w : witnesses)
        EXPECT_EQ(std::make_tuple(w->fixed, w->updates, w->late), std::make_tuple(witnesses[0]->fixed, frame, frame));
    }
    // After two frames an object made in the first has updated exactly once. A count of 2 would
    // mean it joined the frame that made it, and 0 that it never started. Entries in the object
    // list can be null, hence the check before the name is read.
    int madeAndRunning = 0;
    for (const auto& go : fresh.objects())
      if (go && go->name == "Made") madeAndRunning += go->GetComponent<Counted>()->updates == 1;
    EXPECT_EQ(madeAndRunning, 300) << "each made one started the frame after and ran once";
  }
}

}  // namespace
}  // namespace engine
