// Resuming 10,000 routines a frame through the Scheduler, waiting for the next frame or for
// seconds of game time, against the same number of raw coroutine resumes.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/runtime/FramePool.h"
#include "engine/runtime/Scheduler.h"

namespace {

constexpr int kCount = 10000;

void SetPerResume(benchmark::State& state) {
  state.counters["per_resume"] =
      benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

engine::Routine Loop(int64_t* resumes) {
  for (;;) {
    co_await engine::NextFrame{};
    ++*resumes;
  }
}

void BM_ResumeThroughScheduler(benchmark::State& state) {
  int64_t resumes = 0;
  int owner = 0;
  engine::Scheduler scheduler;
  for (int i = 0; i < kCount; ++i) scheduler.Start(Loop(&resumes), &owner);
  int64_t frame = 0;
  for (auto _ : state) {
    scheduler.SetClock(0.0, 0.0, ++frame, 0);
    scheduler.ResumeFrame();
    benchmark::ClobberMemory();
  }
  SetPerResume(state);
  if (resumes != kCount * frame) state.SkipWithError("a routine missed a frame");
}
BENCHMARK(BM_ResumeThroughScheduler);

engine::Routine TimedLoop(int64_t* resumes, float seconds) {
  for (;;) {
    co_await engine::Seconds{seconds};
    ++*resumes;
  }
}

// Waits of one to four frames, 4,800 routines each: 4,800 * (1 + 1/2 + 1/3 + 1/4) = 10,000 come
// due per frame on average, so each waiting routine goes through the timed queue. Frames of a
// quarter second keep every due time exact.
constexpr int kTimedPerLength = 4800;
constexpr double kTimedFrame = 0.25;

void BM_ResumeTimedThroughScheduler(benchmark::State& state) {
  int64_t resumes = 0;
  int owner = 0;
  engine::Scheduler scheduler;
  scheduler.SetClock(0.0, 0.0, 0, 0);
  for (int i = 0; i < 4 * kTimedPerLength; ++i)
    scheduler.Start(TimedLoop(&resumes, static_cast<float>(kTimedFrame * (1 + i % 4))), &owner);
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    scheduler.SetClock(kTimedFrame * static_cast<double>(frame), 0.0, frame, 0);
    scheduler.ResumeFrame();
    benchmark::ClobberMemory();
  }
  SetPerResume(state);
  // Over whole cycles of 12 frames exactly kCount a frame; a part cycle is off by less than one.
  const int64_t expected = kCount * frame;
  if (resumes < expected - 2 * kCount || resumes > expected + 2 * kCount) state.SkipWithError("timed waits came due wrongly");
}
BENCHMARK(BM_ResumeTimedThroughScheduler);

// The least a coroutine can be: suspend always, resumed by hand, its frame from the same pool.
struct RawRoutine {
  struct promise_type {
    static void* operator new(std::size_t size) { return engine::FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) { engine::FramePool::Free(frame, size); }
    RawRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

RawRoutine RawLoop(int64_t* resumes) {
  for (;;) {
    co_await std::suspend_always{};
    ++*resumes;
  }
}

RawRoutine RawTimedLoop(int64_t* resumes, float seconds) {
  for (;;) {
    co_await std::suspend_always{};
    *resumes += seconds > 0.0f;
  }
}

// The timed case without a scheduler: the same 19,200 routines in memory, and each frame the
// same ones resumed by hand in the same order, from lists made beforehand for the 12 frames
// after which the pattern repeats.
void BM_ResumeRawTimedPattern(benchmark::State& state) {
  int64_t resumes = 0;
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < 4 * kTimedPerLength; ++i) {
    handles.push_back(RawTimedLoop(&resumes, static_cast<float>(kTimedFrame * (1 + i % 4))).handle);
    handles.back().resume();
  }
  std::vector<std::vector<std::coroutine_handle<>>> dueInFrame(12);
  for (int frame = 0; frame < 12; ++frame)
    for (int i = 0; i < 4 * kTimedPerLength; ++i)
      if (frame % (1 + i % 4) == 0) dueInFrame[static_cast<std::size_t>(frame)].push_back(handles[static_cast<std::size_t>(i)]);
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (std::coroutine_handle<> h : dueInFrame[static_cast<std::size_t>(frame % 12)]) h.resume();
    benchmark::ClobberMemory();
  }
  SetPerResume(state);
  const int64_t expected = kCount * frame;
  if (resumes < expected - 2 * kCount || resumes > expected + 2 * kCount) state.SkipWithError("a coroutine missed a resume");
  for (std::coroutine_handle<> h : handles) h.destroy();
}
BENCHMARK(BM_ResumeRawTimedPattern);

void BM_ResumeRawCoroutines(benchmark::State& state) {
  int64_t resumes = 0;
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < kCount; ++i) {
    handles.push_back(RawLoop(&resumes).handle);
    handles.back().resume();  // to its first wait, as Start does
  }
  for (auto _ : state) {
    for (std::coroutine_handle<> h : handles) h.resume();
    benchmark::ClobberMemory();
  }
  SetPerResume(state);
  if (resumes != kCount * static_cast<int64_t>(state.iterations())) state.SkipWithError("a coroutine missed a resume");
  for (std::coroutine_handle<> h : handles) h.destroy();
}
BENCHMARK(BM_ResumeRawCoroutines);

}  // namespace
