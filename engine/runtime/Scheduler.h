// Runs started routines: resumes each when its wait is over, in start order, and ends them
// when their owner stops them. One per World; the World calls the Resume passes of its frame.
#pragma once

#include <deque>
#include <vector>

#include "engine/runtime/Routine.h"

namespace engine {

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
  void Resume(WaitList& list, WaitEntries& due, std::size_t over);
  void TakeDue(std::vector<TimedEntry>& queue, double now, WaitEntries& due);
  void Settle();
  void MarkSegments();
  void Run(RoutineTask& task);
  void Finish(RoutineTask& task);
  void NoteEnded();
  void Reserve();
  void Compact();
  void EndWalk();

  WaitBoard board_;
  // Each list's spare buffer: a pass swaps it with the list, and walks what was waiting.
  WaitEntries dueNextFrame_;
  WaitEntries dueEndOfFrame_;
  WaitEntries dueFixedStep_;
  WaitEntries scratch_;              // sorting by start order
  std::vector<TimedEntry> notYet_;   // timed waits that are over but began this frame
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
