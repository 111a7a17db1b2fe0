#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  // A failing routine ends alone; the frame loop goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

Scheduler::~Scheduler() { StopEverything(); }

void Scheduler::BeginWait(RoutineTask& task, WaitKind kind, float seconds) { task.BeginWait(kind, seconds); }

Coroutine Scheduler::Start(Routine routine, const void* owner) {
  if (!routine) return {};
  RoutineTask* task;
  if (!free_.empty()) {
    task = free_.back();
    free_.pop_back();
    *task = RoutineTask{};
  } else {
    task = &storage_.emplace_back();
  }
  task->root = routine.release();
  task->current = task->root;
  task->owner = owner;
  task->id = nextId_++;
  task->clock = &clock_;
  Routine::promise_type& p = task->root.promise();
  p.task = task;
  p.scheduler = this;
  active_.push_back(task);
  Coroutine handle{task, task->id};
  Run(*task);
  return task->wait == WaitKind::Done ? Coroutine{} : handle;
}

void Scheduler::Run(RoutineTask& task) {
  task.wait = WaitKind::Running;
  task.running = true;
  task.current.resume();
  task.running = false;
  if (task.wait == WaitKind::Done || task.stopRequested) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
  if (!task.root) return;
  if (task.running) {
    // The routine stopped itself (or its owner died) from inside: end it when it next suspends.
    task.stopRequested = true;
    return;
  }
  Routine::Handle root = task.root;
  task.root = {};
  task.current = {};
  task.wait = WaitKind::Done;
  task.id = 0;
  root.destroy();
  needsCompact_ = true;
  if (passDepth_ == 0) Compact();
}

void Scheduler::Stop(Coroutine c) {
  if (c.task && c.task->id == c.id && c.id != 0) Finish(*c.task);
}

void Scheduler::StopAll(const void* owner) {
  // Hold compaction until the walk is over, or removing one entry would skip the next.
  ++passDepth_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineTask* t = active_[i];
    if (t->root && t->owner == owner) Finish(*t);
  }
  EndPass();
}

void Scheduler::StopEverything() {
  ++passDepth_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i]->root) {
      active_[i]->running = false;
      Finish(*active_[i]);
    }
  }
  EndPass();
}

void Scheduler::EndPass() {
  --passDepth_;
  if (passDepth_ == 0 && needsCompact_) Compact();
}

template <class Ready>
void Scheduler::ResumePass(Ready ready) {
  ++passDepth_;
  // Routines started during the pass are appended and wait at least until the next pass.
  const std::size_t count = active_.size();
  // Ended and running routines wait for Done and Running, which no pass accepts.
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask* t = active_[i];
    if (ready(*t)) Run(*t);
  }
  EndPass();
}

void Scheduler::ResumeFixedStep() {
  ResumePass([this](const RoutineTask& t) { return t.wait == WaitKind::FixedStep && t.since < clock_.fixedStep; });
}

void Scheduler::ResumeFrame() {
  ResumePass([this](const RoutineTask& t) {
    if (t.since >= clock_.frame) return false;
    switch (t.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Seconds: return clock_.time >= t.until;
      case WaitKind::RealSeconds: return clock_.realTime >= t.until;
      default: return false;
    }
  });
}

void Scheduler::ResumeEndOfFrame() {
  ResumePass([](const RoutineTask& t) { return t.wait == WaitKind::EndOfFrame; });
}

void Scheduler::Compact() {
  needsCompact_ = false;
  auto dead = std::stable_partition(active_.begin(), active_.end(), [](RoutineTask* t) { return t->root; });
  for (auto it = dead; it != active_.end(); ++it) free_.push_back(*it);
  active_.erase(dead, active_.end());
}

std::size_t Scheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](RoutineTask* t) { return t->root; }));
}

}  // namespace engine
