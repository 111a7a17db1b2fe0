/*
 * Checks when destroyed objects and components die, which hooks run on the way and what a Ref to
 * them reports. Tracked components append "name.hook" to one global log, which the fixture clears
 * before each test. Destroyer and Rehomer act from inside hooks, to destroy in the middle of an
 * update and to reshape a family during its teardown. Destroy only queues the work, so tests call
 * Tick to reach the end of a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/scene/Ref.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::WorldTest;

// Outlives every fixture: the world's teardown still calls OnDisable and OnDestroy after the
// fixture's own members are gone.
CallLog g_calls;

int CountEnding(const CallLog& log, const std::string& hook) {
  int n = 0;
  // The dot makes the whole hook name match: "T.OnDestroy" counts for OnDestroy but not for
  // Destroy.
  for (const std::string& call : log.calls) n += call.ends_with("." + hook) ? 1 : 0;
  return n;
}

struct Tracked : Behaviour {
  void Update() { g_calls.Add(gameObject()->name + ".Update"); }
  void OnDisable() { g_calls.Add(gameObject()->name + ".OnDisable"); }
  void OnDestroy() { g_calls.Add(gameObject()->name + ".OnDestroy"); }
};

// Destroys its victim from its own Update, then keeps reading the victim through a Ref.
struct Destroyer : Component {
  Ref<GameObject> victim;
  bool immediate = false;
  bool victimSeenAfterDestroy = false;
  void Update() {
    // A Ref to a destroyed object tests false, so in later frames this does nothing.
    if (!victim) return;
    if (immediate) {
      Object::DestroyImmediate(victim);
    } else {
      Object::Destroy(victim);
    }
    // Still true after Destroy, which waits for the end of the frame, and false after
    // DestroyImmediate. The Ref is what makes this read possible, as a raw pointer could not tell.
    victimSeenAfterDestroy = static_cast<bool>(victim);
  }
};

// Rearranges its family while the family is being taken down.
struct Rehomer : Component {
  Ref<GameObject> sibling, shelter, parent;
  // Uses all three Refs without a check, so a test must set them first. The parent is itself being
  // destroyed at this point, and its Ref must still resolve.
  void OnDestroy() {
    sibling->transform()->SetParent(shelter->transform());
    GameObject::Create("Late")->transform()->SetParent(parent->transform());
  }
};

class DestroyTest : public WorldTest {
 protected:
  CallLog& log = g_calls;
  // Hooks that ran while the previous test's world came down are still in the global log.
  void SetUp() override { log.Clear(); }

  GameObject* Make(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Tracked>();
    if (parent) go->transform()->SetParent(parent->transform());
    return go;
  }
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* target = Make("T");
  Ref<GameObject> ref = target;
  // Refs are taken before the frame because target dangles after it; from then on only these may
  // be asked.
  Ref<Tracked> component = target->GetComponent<Tracked>();
  auto* d = GameObject::Create("D")->AddComponent<Destroyer>();
  d->victim = target;
  Tick();
  EXPECT_TRUE(d->victimSeenAfterDestroy) << "still there for the rest of the frame";
  EXPECT_EQ(log.calls, (std::vector<std::string>{"T.Update", "T.OnDisable", "T.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(GameObject::Find("T"), nullptr);
  EXPECT_EQ(world.liveObjectCount(), 1u);
}

TEST_F(DestroyTest, DestroyImmediateDuringUpdateSkipsTheRestOfTheFrame) {
  auto* d = GameObject::Create("D")->AddComponent<Destroyer>();  // created first, so it updates first
  GameObject* target = Make("T");
  Ref<GameObject> ref = target;
  d->victim = target;
  d->immediate = true;
  Tick();
  EXPECT_FALSE(d->victimSeenAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"T.OnDisable", "T.OnDestroy"})) << "no Update after it died";
  Tick();
  EXPECT_EQ(log.calls.size(), 2u);
}

TEST_F(DestroyTest, DelayedDestroyWaitsForGameTime) {
  GameObject* target = Make("T");
  Ref<GameObject> ref = target;
  Object::Destroy(target, 0.5f);
  Tick(29);  // 29/60 s
  EXPECT_TRUE(ref);
  Tick();
  EXPECT_FALSE(ref) << "gone at the end of the frame that reaches 0.5 s";

  GameObject* paused = Make("P");
  Ref<GameObject> pausedRef = paused;
  Object::Destroy(paused, 0.1f);
  Time::SetTimeScale(0.0f);
  Tick(60);
  EXPECT_TRUE(pausedRef) << "the delay is game time, which stands still";
  Time::SetTimeScale(1.0f);
  // At 60 frames a second 0.1 s takes six frames, and the seventh leaves room for rounding. The 60
  // paused frames added nothing to the wait.
  Tick(7);
  EXPECT_FALSE(pausedRef);
}

TEST_F(DestroyTest, DestroyingAParentDestroysItsChildren) {
  GameObject* parent = Make("P");
  GameObject* child = Make("C", parent);
  GameObject* grandchild = Make("G", child);
  GameObject* other = Make("O");
  Ref<GameObject> refs[] = {parent, child, grandchild};
  Ref<Transform> childTransform = child->transform();
  Tick();
  log.Clear();
  Object::Destroy(parent);
  Tick();
  for (const Ref<GameObject>& r : refs) EXPECT_FALSE(r);
  EXPECT_FALSE(childTransform);
  EXPECT_TRUE(other->GetComponent<Tracked>()->isActiveAndEnabled());
  // One call each for P, C and G, so no child is torn down twice, once by itself and once through
  // its parent.
  EXPECT_EQ(CountEnding(log, "OnDestroy"), 3);
  EXPECT_EQ(world.liveObjectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsItsObject) {
  GameObject* go = Make("T");
  Ref<Tracked> component = go->GetComponent<Tracked>();
  Object::Destroy(component.get());
  EXPECT_TRUE(component);
  Tick();
  EXPECT_FALSE(component);
  EXPECT_EQ(go->GetComponent<Tracked>(), nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"T.Update", "T.OnDisable", "T.OnDestroy"}));
  LogCapture capture;
  // A transform cannot go without its object: the request is logged and refused, and the object
  // stays alive.
  Object::Destroy(go->transform());
  Tick();
  EXPECT_TRUE(capture.Contains("cannot be destroyed on its own"));
  EXPECT_EQ(world.liveObjectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingTwiceOrANullObjectIsHarmless) {
  GameObject* go = Make("T");
  Object::Destroy(go);
  Object::Destroy(go);
  Object::Destroy(nullptr);
  Object::DestroyImmediate(nullptr);
  Tick();
  // Two requests in the same frame still lead to one teardown.
  EXPECT_EQ(CountEnding(log, "OnDestroy"), 1);
}

TEST_F(DestroyTest, FamilyRearrangedDuringItsTeardownLeavesNoOrphan) {
  GameObject* parent = Make("P");
  std::vector<GameObject*> kids;
  for (const char* name : {"C0", "C1", "C2", "C3"}) kids.push_back(Make(name, parent));
  GameObject* shelter = Make("S");
  // Rehomer sits on C1, so its OnDestroy runs while C3 still waits. It moves C3 under S and hangs
  // the new object Late under the dying P. C3 and S are the two objects left at the end.
  auto* rehomer = kids[1]->AddComponent<Rehomer>();
  rehomer->sibling = kids[3];
  rehomer->shelter = shelter;
  rehomer->parent = parent;
  Ref<GameObject> rescued = kids[3];
  Object::Destroy(parent);
  Tick();
  EXPECT_TRUE(rescued) << "moved out of the family before its turn";
  ASSERT_EQ(shelter->transform()->childCount(), 1);
  EXPECT_EQ(shelter->transform()->GetChild(0)->gameObject(), kids[3]);
  EXPECT_EQ(GameObject::Find("Late"), nullptr) << "a child added to a dying parent goes with it";
  EXPECT_EQ(world.liveObjectCount(), 2u);
}

TEST_F(DestroyTest, ObjectsKeepCreationOrderAcrossRemovals) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  GameObject* c = Make("C");
  // The list goes from A, B, C to A, C, then to A, C, D and at last to A, D: a new object joins at
  // the end and a removal leaves the others in order.
  Object::Destroy(b);
  Tick();
  GameObject* d = Make("D");
  Object::Destroy(c);
  Tick();
  std::vector<GameObject*> live;
  for (const auto& go : world.objects()) live.push_back(go.get());
  EXPECT_EQ(live, (std::vector<GameObject*>{a, d}));
}

}  // namespace
}  // namespace engine
