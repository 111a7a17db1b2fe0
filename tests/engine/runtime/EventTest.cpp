/*
 * Checks the order, removal and mid-raise rules of Event through listeners that append their names
 * to one shared call list. The fixture owns the event, the list and three listeners wired to both.
 * RaiseAndTake empties the list, raises once and returns what ran, so each expectation covers a
 * single raise. The last test stands outside the fixture and sends an int argument to a member
 * function and to a plain function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Event.h"

namespace engine {
namespace {

// Listeners that note their calls and, when told to, change the subscriptions mid-raise.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  Event<>* event = nullptr;
  // Null unless a test sets it, which it must do before subscribing one of the Other methods.
  Listener* other = nullptr;

  void Note() { calls->push_back(name); }
  void NoteAndUnsubscribeOther() {
    Note();
    // A subscription is matched on target and member function together, so this removes an entry
    // made with Note and leaves the target's other entries alone.
    event->Unsubscribe(other, &Listener::Note);
  }
  void NoteAndSubscribeOther() {
    Note();
    event->Subscribe(other, &Listener::Note);
  }
  void NoteAndUnsubscribeSelf() {
    Note();
    event->Unsubscribe(this, &Listener::NoteAndUnsubscribeSelf);
  }
};

class EventTest : public ::testing::Test {
 protected:
  Event<> event;
  std::vector<std::string> calls;
  Listener a{"a", &calls, &event};
  Listener b{"b", &calls, &event};
  Listener c{"c", &calls, &event};

  std::vector<std::string> RaiseAndTake() {
    calls.clear();
    event.Raise();
    return calls;
  }
};

using Calls = std::vector<std::string>;

TEST_F(EventTest, RaisesInSubscriptionOrderAndAllowsDuplicates) {
  event.Subscribe(&b, &Listener::Note);
  event.Subscribe(&a, &Listener::Note);
  event.Subscribe(&b, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"b", "a", "b"}));
}

TEST_F(EventTest, RaiseWithoutSubscribersDoesNothing) {
  EXPECT_EQ(RaiseAndTake(), Calls{});
  event.Subscribe(&a, &Listener::Note);
  event.Unsubscribe(&a, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), Calls{});
  EXPECT_EQ(event.count(), 0u);
}

TEST_F(EventTest, UnsubscribeRemovesTheMostRecentMatchOrNothing) {
  event.Subscribe(&a, &Listener::Note);
  event.Subscribe(&b, &Listener::Note);
  event.Subscribe(&a, &Listener::Note);
  event.Subscribe(&c, &Listener::Note);
  // The entries are a, b, a, c. The search takes the third, so a, b, c remain; removing the first
  // would have left b, a, c.
  event.Unsubscribe(&a, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "c"})) << "the later a went";
  event.Unsubscribe(&b, &Listener::NoteAndSubscribeOther);  // same target, other operation
  Listener stranger{"stranger", &calls, &event};
  event.Unsubscribe(&stranger, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "c"})) << "no matching pair, nothing removed";

  event.Subscribe(&a, &Listener::Note);
  event.Unsubscribe(&a, &Listener::Note);
  // The call before took the a just added at the end; this one takes the older a at the front,
  // which leaves b, c.
  event.Unsubscribe(&a, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"b", "c"})) << "unsubscribing twice removes two";
  event.Unsubscribe(&a, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"b", "c"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  a.other = &c;
  b.other = &a;
  event.Subscribe(&a, &Listener::NoteAndUnsubscribeOther);  // removes c
  event.Subscribe(&b, &Listener::NoteAndSubscribeOther);    // adds a
  event.Subscribe(&c, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "c"})) << "the raise runs on its snapshot";
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "a"})) << "c gone, the a that b added runs, b's next a waits";
  // Each of the two earlier raises left one more Note entry for a behind b. The entry added during
  // this raise waits in turn.
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "a", "a"}));
}

TEST_F(EventTest, AHandlerThatUnsubscribesItselfStillRunsOnceInThisRaise) {
  event.Subscribe(&a, &Listener::NoteAndUnsubscribeSelf);
  event.Subscribe(&b, &Listener::Note);
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b"}));
  EXPECT_EQ(RaiseAndTake(), (Calls{"b"}));
}

TEST(Event, PassesArgumentsAndTakesFreeFunctions) {
  static int total;
  total = 0;  // a function's subscriber can only reach state that outlives the test
  struct Sum {
    int value = 0;
    void Add(int n) { value += n; }
  } sum;
  Event<int> event;
  event.Subscribe(&sum, &Sum::Add);
  // The unary plus turns the lambda into a plain function pointer, which works only because it
  // captures nothing; total is static and needs no capture.
  event.Subscribe(+[](int n) { total += n; });
  event.Raise(4);
  event.Raise(3);
  EXPECT_EQ(sum.value, 7);
  EXPECT_EQ(total, 7);
}

}  // namespace
}  // namespace engine
