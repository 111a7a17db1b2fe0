// Counts every heap allocation of this program: steady play must not allocate.
// A program of its own, so the replaced operator new touches no other test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/TestWorld.h"

namespace {
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
  const long before = g_allocations.load();
  ASSERT_GT(before, 1000) << "the counter saw the objects being built";
  world.Run(300);
  EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 300 steady frames";
  EXPECT_EQ(world.scheduler().runningCount(), 2000u);
  EXPECT_GT(busy.front()->fixedSteps, 0);
  EXPECT_GT(busy.back()->sum, 5.0f);
}

}  // namespace
}  // namespace engine
