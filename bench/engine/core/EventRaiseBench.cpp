// Raising an event with 10 subscribers, against a plain vector of member-function pointers.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/runtime/Event.h"

namespace {

// Both benchmarks make the same ten calls to OnRaised per iteration, one through Event and one
// through a bare loop, so the difference is what Event adds.
constexpr int kSubscribers = 10;

struct Listener {
  int hits = 0;
  void OnRaised() { ++hits; }
};

void BM_EventRaise(benchmark::State& state) {
  Listener listeners[kSubscribers];
  engine::Event<> event;
  for (Listener& l : listeners) event.Subscribe(&l, &Listener::OnRaised);
  for (auto _ : state) {
    event.Raise();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EventRaise);

void BM_MemberPointerVector(benchmark::State& state) {
  Listener listeners[kSubscribers];
  std::vector<std::pair<Listener*, void (Listener::*)()>> calls;
  for (Listener& l : listeners) calls.emplace_back(&l, &Listener::OnRaised);
  // Exposes the stored pointers, so with ClobberMemory the compiler must assume they may change
  // and cannot settle the calls ahead of the loop.
  benchmark::DoNotOptimize(calls.data());
  for (auto _ : state) {
    for (const auto& [target, method] : calls) (target->*method)();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemberPointerVector);

}  // namespace
