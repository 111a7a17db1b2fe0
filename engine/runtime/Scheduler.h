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
  /// Seconds or real seconds. Waits over within a few frames stay in the array, which each
  /// frame pass scans; longer ones move to a heap until they come near, so that a long wait
  /// is not looked at every frame.
  struct TimedWaits {
    explicit TimedWaits(WaitEntries* entries) : soon{entries} {}
    WaitList soon;
    std::vector<WaitEntry> later;  // heap, soonest first
    std::size_t staleLater = 0;
    double lastPass = 0.0;  // the clock at the previous frame pass
  };

  void Resume(WaitList& list, WaitEntries& due, std::size_t over);
  void TakeDue(TimedWaits& waits, double now, WaitEntries& due);
  void Settle();
  void MarkSegments();
  void Run(RoutineTask& task);
  void Finish(RoutineTask& task);
  void NoteEnded();
  void Reserve();
  void Compact();
  void EndWalk();

  RoutineWaits waits_;
  WaitList nextFrame_{&waits_.nextFrame};
  WaitList endOfFrame_{&waits_.endOfFrame};
  WaitList fixedStep_{&waits_.fixedStep};
  TimedWaits seconds_{&waits_.seconds};
  TimedWaits realSeconds_{&waits_.realSeconds};
  // Each list's spare buffer: a pass swaps it with the list, and walks what was waiting.
  WaitEntries dueNextFrame_;
  WaitEntries dueEndOfFrame_;
  WaitEntries dueFixedStep_;
  WaitEntries scratch_;              // sorting by start order; timed waits begun this frame
  WaitEntries nearing_;              // timed waits leaving the heap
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
