// Counts the heap allocations of the frame: steady play must not allocate.
// A program of its own, so the replaced operator new touches no other test.
#include <gtest/gtest.h>

#include "engine/runtime/Scheduler.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Busy in every phase: an Update, a routine that loops on frames and awaits a child routine,
// and one that loops on game-time waits.
struct Busy : Behaviour {
  float sum = 0.0f;
  int fixedSteps = 0;
  void Update() { sum += Time::deltaTime(); }
  void FixedUpdate() { ++fixedSteps; }
  Routine Blink() {
    for (;;) {
      co_await NextFrame{};
      co_await Pause();
    }
  }
  Routine Pause() { co_await EndOfFrame{}; }
  Routine Tick(float seconds) {
    for (;;) co_await Seconds{seconds};
  }
};

TEST(Allocation, SteadyPlayAllocatesNothingPerFrame) {
  World world;
  std::vector<Busy*> busy;
  for (int i = 0; i < 1000; ++i) {
    auto* b = GameObject::Create("Busy")->AddComponent<Busy>();
    b->StartCoroutine(b->Blink());
    b->StartCoroutine(b->Tick(0.05f + 0.001f * static_cast<float>(i % 50)));
    busy.push_back(b);
  }
  world.Run(10);  // warm-up: Start calls, phase lists, pooled routine frames
  const long before = testing::AllocationsOnThisThread();
  // Objects and components come from pooled chunks, yet building a thousand of them still reaches
  // the heap (the pool's chunks, the phase lists, the routine frames).
  ASSERT_GT(before, 100) << "the counter saw the objects being built";
  world.Run(300);
  EXPECT_EQ(testing::AllocationsOnThisThread() - before, 0) << "allocations in 300 steady frames";
  EXPECT_EQ(world.scheduler().runningCount(), 2000u);
  EXPECT_GT(busy.front()->fixedSteps, 0);
  EXPECT_GT(busy.back()->sum, 5.0f);
}

}  // namespace
}  // namespace engine
