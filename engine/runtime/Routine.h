// Timed routines as C++20 coroutines. A routine co_awaits NextFrame, EndOfFrame, FixedStep,
// Seconds{t} (scaled game time), RealSeconds{t} or another Routine; a Scheduler resumes it.
// This is what a component sees: suspending only appends to the arrays below, inline; what
// the Scheduler keeps about a routine and its waits lives in Scheduler.h.
#pragma once

#include <coroutine>
#include <cstddef>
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

/// The Scheduler's record of one started routine.
struct RoutineTask;

/// Names a started routine for StopCoroutine; stale once the routine ends.
struct Coroutine {
  RoutineTask* task = nullptr;
  uint64_t id = 0;
  explicit operator bool() const { return task != nullptr; }
};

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

/// One suspended routine: what to resume, and what a pass needs without visiting its task.
/// Aligned to 32 bytes so that no entry straddles a cache line: a pass reads each one once.
struct alignas(32) WaitEntry {
  std::coroutine_handle<> handle;  // innermost routine of the await chain
  RoutineTask* task;
  uint64_t id;  // the task's start number: orders a pass, and tells an entry left by an ended routine
};

/// A growable array of wait entries whose append inlines to a compare and two stores, since
/// every suspension appends one. Passes trade these arrays by swapping them.
class WaitEntries {
 public:
  using value_type = WaitEntry;

  WaitEntries() = default;
  WaitEntries(const WaitEntries&) = delete;
  WaitEntries& operator=(const WaitEntries&) = delete;
  ~WaitEntries() { delete[] begin_; }

  void push_back(const WaitEntry& entry) {
    if (end_ == limit_) [[unlikely]] return PushGrowing(entry);
    *end_++ = entry;
  }
  /// A suspension's append. Field by field: an entry built on the stack and copied whole
  /// stalls on store forwarding, which costs more than the rest of the append.
  void Append(std::coroutine_handle<> handle, RoutineTask* task, uint64_t id) {
    // Out of line with everything it needs, so that the suspension saves no registers for it.
    if (end_ == limit_) [[unlikely]] return AppendGrowing(handle, task, id);
    WaitEntry* entry = end_++;
    entry->handle = handle;
    entry->task = task;
    entry->id = id;
  }

  WaitEntry* begin() { return begin_; }
  WaitEntry* end() { return end_; }
  const WaitEntry* begin() const { return begin_; }
  const WaitEntry* end() const { return end_; }
  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  std::size_t capacity() const { return static_cast<std::size_t>(limit_ - begin_); }
  void clear() { end_ = begin_; }
  /// Drops the entries from `from` on.
  void Truncate(WaitEntry* from) { end_ = from; }
  void reserve(std::size_t count);
  void swap(WaitEntries& other) noexcept {
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
    std::swap(limit_, other.limit_);
  }

 private:
  void PushGrowing(const WaitEntry& entry);
  void AppendGrowing(std::coroutine_handle<> handle, RoutineTask* task, uint64_t id);
  void Grow();
  WaitEntry* begin_ = nullptr;
  WaitEntry* end_ = nullptr;
  WaitEntry* limit_ = nullptr;
};

/// Which task holds a rank, for a frame wait's entry; the Scheduler keeps one per rank.
struct RankHolder {
  RoutineTask* task;
  uint64_t id;
};

/// Where a suspending routine leaves its wait; the Scheduler owns it and sorts out what is due.
/// Frame waits go to one array per kind, in the order they suspended. A timed wait writes its
/// handle and due time at its routine's rank in start order and sets the rank's bit in its
/// clock's mask, so that a pass finds what is due already in start order.
struct RoutineWaits {
  WaitClock clock;
  WaitEntries nextFrame;
  WaitEntries endOfFrame;
  WaitEntries fixedStep;
  RankHolder* holders = nullptr;
  std::coroutine_handle<>* timedHandles = nullptr;
  double* timedUntil = nullptr;
  uint64_t* secondsMask = nullptr;
  uint64_t* realSecondsMask = nullptr;
  bool attention = false;  // a routine ended or was asked to stop: the pass looks after its resume
};

/// The waits of the Scheduler running a routine on this thread. It sets them around every run
/// and pass, so that no routine frame spends room on a pointer to them: the frames of all
/// waiting routines are what a pass walks, and the fewer cache lines they span the better.
inline constinit thread_local RoutineWaits* g_runningWaits = nullptr;

struct Routine::promise_type {
  // One word, since it sits in the frame of every waiting routine and a pass walks those frames.
  // The outermost routine of an await chain keeps its task's rank here as rank * 2 + 1; a
  // routine awaited by another keeps the awaiting routine's promise, whose address is even.
  uintptr_t up = 1;

  static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) { FramePool::Free(frame, size); }

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  bool Awaited() const noexcept { return (up & 1) == 0; }
  promise_type& Awaiting() const noexcept { return *reinterpret_cast<promise_type*>(up); }
  /// The rank of the routine's task, read in the frames of its chain that are running: a visit
  /// to the task would miss the cache.
  uint32_t Rank() const noexcept {
    const promise_type* p = this;
    while (p->Awaited()) p = &p->Awaiting();
    return static_cast<uint32_t>(p->up >> 1);
  }
  void SetRank(uint32_t rank) noexcept { up = uintptr_t{rank} * 2 + 1; }

  // The outermost routine stays suspended at its end, where the Scheduler finds it done.
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      promise_type& p = h.promise();
      if (p.Awaited()) return Handle::from_promise(p.Awaiting());
      g_runningWaits->attention = true;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  // A wait is written down before the routine suspends, so the awaiter keeps nothing: what an
  // awaiter holds lives in the frame for as long as the routine waits.
  template <WaitEntries RoutineWaits::*List>
  std::suspend_always Wait() noexcept {
    RoutineWaits& waits = *g_runningWaits;
    const RankHolder& holder = waits.holders[Rank()];
    (waits.*List).Append(Handle::from_promise(*this), holder.task, holder.id);
    return {};
  }
  template <uint64_t* RoutineWaits::*Mask>
  std::suspend_always WaitUntil(double until) noexcept {
    RoutineWaits& waits = *g_runningWaits;
    const uint32_t at = Rank();
    waits.timedHandles[at] = Handle::from_promise(*this);
    waits.timedUntil[at] = until;
    (waits.*Mask)[at / 64] |= uint64_t{1} << (at % 64);
    return {};
  }
  std::suspend_always await_transform(NextFrame) noexcept { return Wait<&RoutineWaits::nextFrame>(); }
  std::suspend_always await_transform(EndOfFrame) noexcept { return Wait<&RoutineWaits::endOfFrame>(); }
  std::suspend_always await_transform(FixedStep) noexcept { return Wait<&RoutineWaits::fixedStep>(); }
  std::suspend_always await_transform(Seconds s) noexcept {
    return WaitUntil<&RoutineWaits::secondsMask>(g_runningWaits->clock.time + s.value);
  }
  std::suspend_always await_transform(RealSeconds s) noexcept {
    return WaitUntil<&RoutineWaits::realSecondsMask>(g_runningWaits->clock.realTime + s.value);
  }
  Routine::ChildAwaiter await_transform(Routine&& child);
};

/// Awaiting another routine runs it at once; the awaiting routine goes on when it ends.
struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept {
    child.handle_.promise().up = reinterpret_cast<uintptr_t>(&parent.promise());
    return child.handle_;
  }
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }
inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child)};
}

}  // namespace engine
