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

  /// The clock the waits compare against; set by the World before each pass.
  void SetClock(double time, double realTime, int64_t frame, int64_t fixedStep) {
    clock_ = {time, realTime, frame, fixedStep};
  }

  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  std::size_t runningCount() const;

  // Called from awaiters.
  void BeginWait(RoutineTask& task, WaitKind kind, float seconds);

 private:
  template <class Ready>
  void ResumePass(Ready ready);
  void Run(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Compact();
  void EndPass();

  std::deque<RoutineTask> storage_;  // stable addresses: routines hold pointers to their task
  std::vector<RoutineTask*> free_;
  std::vector<RoutineTask*> active_;  // start order
  uint64_t nextId_ = 1;
  WaitClock clock_;
  int passDepth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
