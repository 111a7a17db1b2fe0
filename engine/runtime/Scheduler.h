// Runs started routines: resumes each when its wait is over, in start order, and ends them
// when their owner stops them. One per World; the World calls the Resume passes of its frame.
#pragma once

#include <deque>
#include <vector>

#include "engine/runtime/Routine.h"

namespace engine {

/// Scheduler-side state of one started routine, shared by the routine and all it awaits.
struct RoutineTask {
  Routine::Handle root;
  const void* owner = nullptr;
  uint64_t id = 0;  // 0 once ended
  uint32_t rank = 0;  // place in the Scheduler's start order: its index in the rank arrays
  bool running = false;  // inside Start's first run
  bool stopRequested = false;
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  /// Runs the routine at once up to its first wait. An empty routine gives an empty handle.
  Coroutine Start(Routine routine, const void* owner);
  void Stop(Coroutine coroutine);
  void StopAll(const void* owner);
  void StopEverything();

  /// The clock the waits compare against; set by the World before each pass. Frame and
  /// fixed-step counts never go back.
  void SetClock(double time, double realTime, int64_t frame, int64_t fixedStep);

  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  std::size_t runningCount() const;

 private:
  /// What the Scheduler knows about one of the arrays routines suspend into.
  struct WaitList {
    WaitEntries* entries;
    // The first `begunBefore` entries began waiting before the current frame (the current
    // fixed step, for fixed-step waits); the rest wait at least until the next one.
    std::size_t begunBefore = 0;
    std::size_t stale = 0;  // at most this many entries belong to ended routines
    // Between two segment marks, entries arrive in start order; the list is in start order
    // while each segment's first entry follows the previous segment's last.
    std::size_t segmentStart = 0;
    bool ordered = true;
  };
  /// The timed waits of one clock: a bit per rank, and the bits that were set when the
  /// frame began, since a wait lasts into the next frame at least.
  struct TimedMask {
    std::vector<uint64_t> waiting;
    std::vector<uint64_t> begunBefore;
  };

  void Resume(WaitList& list, WaitEntries& due, std::size_t over);
  bool ResumeEntries(const WaitEntry* e, const WaitEntry* end, bool check);
  uint64_t TakeTimedOver(std::size_t word);
  void ResumeFrameWaits(const WaitEntry* e, const WaitEntry* end, bool check);
  void Settle();
  void MarkSegments();
  void Run(RoutineTask& task);
  void Finish(RoutineTask& task);
  void NoteEnded(RoutineTask& task);
  void GrowTimed(std::size_t ranks);
  void Reserve();
  void Compact();
  void EndWalk();

  RoutineWaits waits_;
  WaitList nextFrame_{&waits_.nextFrame};
  WaitList endOfFrame_{&waits_.endOfFrame};
  WaitList fixedStep_{&waits_.fixedStep};
  // One of each per rank.
  std::vector<RankHolder> holders_;
  std::vector<std::coroutine_handle<>> timedHandles_;  // what a timed wait resumes
  std::vector<double> timedUntil_;  // the clock reading at which the wait is over
  TimedMask seconds_;
  TimedMask realSeconds_;
  // Each list's spare buffer: a pass swaps it with the list, and walks what was waiting.
  WaitEntries dueNextFrame_;
  WaitEntries dueEndOfFrame_;
  WaitEntries dueFixedStep_;
  WaitEntries scratch_;              // sorting by start order
  RoutineTask* current_ = nullptr;   // the routine a pass has resumed, until it suspends
  bool passing_ = false;
  bool reserveAfterPass_ = false;

  std::deque<RoutineTask> storage_;  // stable addresses: routines and waits point to their task
  std::vector<RoutineTask*> free_;
  std::vector<RoutineTask*> active_;  // start order
  std::size_t ended_ = 0;             // entries of active_ whose routine has ended
  uint64_t nextId_ = 1;
  int walkDepth_ = 0;
};

}  // namespace engine
