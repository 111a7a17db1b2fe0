#include <gtest/gtest.h>

#include "engine/runtime/Event.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/SubscriptionSet.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

Event<int> g_event;

// Subscribes in Awake and never unsubscribes: the mistake a destroyed listener must survive.
struct Forgetful : Component {
  int calls = 0;
  void Awake() { g_event.Subscribe(this, &Forgetful::Heard); }
  void Heard(int) { ++calls; }
};

struct Tidy : Behaviour {
  int calls = 0;
  int sum = 0;
  void OnEnable() {
    events.Subscribe(g_event, this, &Tidy::Heard);
    events.Subscribe(g_event, this, &Tidy::Added);
  }
  void OnDisable() { events.Clear(); }
  void Heard(int) { ++calls; }
  void Added(int n) { sum += n; }
  SubscriptionSet events;
};

class EventListenerTest : public testing::WorldTest {
 protected:
  void TearDown() override { g_event.Clear(); }
  LogCapture log;
};

TEST_F(EventListenerTest, ADestroyedListenerIsSkippedWithOneWarningEvenWhenItsSlotIsReused) {
  GameObject* go = GameObject::Create("Listener");
  auto* gone = go->AddComponent<Forgetful>();
  Object::Destroy(gone);
  Tick();
  // The pool hands the freed block to the next component of the same size (under sanitizers the
  // pool is off, and a call through the stale entry would be a use after free).
  auto* next = go->AddComponent<Forgetful>();

  g_event.Raise(1);
  g_event.Raise(2);
  EXPECT_EQ(next->calls, 2) << "only its own subscription reaches the new listener";
  EXPECT_EQ(log.Count("destroyed engine::(anonymous namespace)::Forgetful that was still subscribed"), 1);

  g_event.Unsubscribe(next, &Forgetful::Heard);
  g_event.Raise(3);
  EXPECT_EQ(next->calls, 2) << "unsubscribing removes the live listener's own entry";
}

TEST_F(EventListenerTest, TheSubscriptionSetEndsWithDisableAndACopyStartsWithNone) {
  GameObject* go = GameObject::Create("Listener");
  auto* tidy = go->AddComponent<Tidy>();
  g_event.Raise(5);
  EXPECT_EQ(tidy->calls, 1);
  EXPECT_EQ(tidy->sum, 5);

  tidy->SetEnabled(false);
  EXPECT_EQ(g_event.count(), 0u);
  g_event.Raise(5);
  EXPECT_EQ(tidy->calls, 1);

  tidy->SetEnabled(true);
  auto* copy = Instantiate(go)->GetComponent<Tidy>();
  EXPECT_EQ(g_event.count(), 4u) << "the copy subscribes once when it wakes, not also through the original's set";
  tidy->calls = copy->calls = 0;
  g_event.Raise(1);
  EXPECT_EQ(tidy->calls, 1);
  EXPECT_EQ(copy->calls, 1);

  Object::Destroy(go);
  Tick();
  EXPECT_EQ(g_event.count(), 2u);
  EXPECT_FALSE(log.Contains("still subscribed"));
}

}  // namespace
}  // namespace engine
