// Timed routines as C++20 coroutines. A routine co_awaits NextFrame, EndOfFrame, FixedStep,
// Seconds{t} (scaled game time), RealSeconds{t} or another Routine; a Scheduler resumes it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/runtime/FramePool.h"

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
struct FixedStep {};
struct Seconds {
  float value = 0.0f;
};
struct RealSeconds {
  float value = 0.0f;
};

enum class WaitKind : uint8_t { Running, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Done };

struct RoutineTask;
class Scheduler;

/// The coroutine object a routine function returns. Lazy: it runs only when started or awaited.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// The clock that waits are measured against; the Scheduler owns it and the World sets it.
struct WaitClock {
  double time = 0.0;      // scaled game time
  double realTime = 0.0;  // real time since start-up
  int64_t frame = 0;
  int64_t fixedStep = 0;
};

/// Scheduler-side state of one started routine, shared by the routine and all it awaits.
struct RoutineTask {
  std::coroutine_handle<> current;  // innermost routine of the await chain
  Routine::Handle root;
  const void* owner = nullptr;
  uint64_t id = 0;
  double until = 0.0;
  int64_t since = 0;  // frame or fixed-step count when the wait began
  WaitKind wait = WaitKind::Running;
  bool running = false;
  bool stopRequested = false;
  const WaitClock* clock = nullptr;

  /// Notes what the routine now waits for; inline, since every suspension passes here.
  void BeginWait(WaitKind kind, float seconds) {
    wait = kind;
    if (kind == WaitKind::Seconds) until = clock->time + seconds;
    if (kind == WaitKind::RealSeconds) until = clock->realTime + seconds;
    since = kind == WaitKind::FixedStep ? clock->fixedStep : clock->frame;
  }
};

/// Names a started routine for StopCoroutine; stale once the routine ends.
struct Coroutine {
  RoutineTask* task = nullptr;
  uint64_t id = 0;
  explicit operator bool() const { return task != nullptr; }
};

struct Routine::promise_type {
  RoutineTask* task = nullptr;
  std::coroutine_handle<> continuation;
  Scheduler* scheduler = nullptr;

  static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) { FramePool::Free(frame, size); }

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      promise_type& p = h.promise();
      if (p.continuation) {
        p.task->current = p.continuation;
        return p.continuation;
      }
      p.task->wait = WaitKind::Done;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  struct WaitAwaiter {
    promise_type* promise;
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept {
      promise->task->current = h;
      promise->task->BeginWait(kind, seconds);
    }
    void await_resume() const noexcept {}
  };
  WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0.0f}; }
  WaitAwaiter await_transform(EndOfFrame) { return {this, WaitKind::EndOfFrame, 0.0f}; }
  WaitAwaiter await_transform(FixedStep) { return {this, WaitKind::FixedStep, 0.0f}; }
  WaitAwaiter await_transform(Seconds s) { return {this, WaitKind::Seconds, s.value}; }
  WaitAwaiter await_transform(RealSeconds s) { return {this, WaitKind::RealSeconds, s.value}; }
  Routine::ChildAwaiter await_transform(Routine&& child);
};

/// Awaiting another routine runs it at once; the awaiting routine goes on when it ends.
struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept {
    promise_type& p = child.handle_.promise();
    p.continuation = parent;
    p.task = parent.promise().task;
    p.scheduler = parent.promise().scheduler;
    p.task->current = child.handle_;
    return child.handle_;
  }
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }
inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child)};
}

}  // namespace engine
