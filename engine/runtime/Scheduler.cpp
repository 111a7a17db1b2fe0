#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <iterator>
#include <limits>


namespace engine {
namespace {

// A timed wait stays in the scanned array while it is over within this many frames of the
// last frame's length; each frame pass looks at it once.
constexpr double kSoonFrames = 4.0;
// Routines due in a pass are scattered over memory; fetching the frame of one a few places
// ahead hides most of the wait for it.
constexpr std::ptrdiff_t kFetchAhead = 8;

bool Live(const WaitEntry& e) { return e.task->id == e.id; }
bool ByStart(const WaitEntry& a, const WaitEntry& b) { return a.id < b.id; }
bool Later(const WaitEntry& a, const WaitEntry& b) { return a.until > b.until; }

// Entries arrive as a few ascending runs (one per pass or start that made routines wait), so
// merging neighbouring runs until one is left is cheaper than sorting from scratch.
void SortByStart(WaitEntries& entries, WaitEntries& scratch) {
  for (;;) {
    scratch.clear();
    std::size_t merges = 0;
    for (auto it = entries.begin(); it != entries.end(); ++merges) {
      auto mid = std::is_sorted_until(it, entries.end(), ByStart);
      auto end = std::is_sorted_until(mid, entries.end(), ByStart);
      std::merge(it, mid, mid, end, std::back_inserter(scratch), ByStart);
      it = end;
    }
    entries.swap(scratch);
    if (merges <= 1) return;
  }
}

template <class List>
void CompactList(List& list) {
  WaitEntries& v = *list.entries;
  const WaitEntry* begunNow = v.begin() + list.begunBefore;
  WaitEntry* out = v.begin();
  std::size_t begunBefore = 0;
  for (const WaitEntry* e = v.begin(); e != v.end(); ++e) {
    if (!Live(*e)) continue;
    if (e < begunNow) ++begunBefore;
    *out++ = *e;
  }
  v.Truncate(out);
  list.begunBefore = begunBefore;
  list.stale = 0;
  list.ordered = std::is_sorted(v.begin(), v.end(), ByStart);
  list.segmentStart = v.size();
}

void CompactHeap(std::vector<WaitEntry>& heap) {
  std::erase_if(heap, [](const WaitEntry& e) { return !Live(e); });
  std::make_heap(heap.begin(), heap.end(), Later);
}

void PushLater(std::vector<WaitEntry>& heap, const WaitEntry& wait) {
  heap.push_back(wait);
  // A wait of NaN seconds is never over; the heap needs an order it can compare.
  if (wait.until != wait.until) heap.back().until = std::numeric_limits<double>::infinity();
  std::push_heap(heap.begin(), heap.end(), Later);
}

template <class List>
void MarkSegment(List& list) {
  const WaitEntry* v = list.entries->begin();
  const std::size_t start = list.segmentStart;
  const std::size_t size = list.entries->size();
  if (start > 0 && start < size && v[start].id < v[start - 1].id) list.ordered = false;
  list.segmentStart = size;
}

// Grows by doubling, so that reserving after every new task costs no more than push_back.
template <class Buffer>
void ReserveAtLeast(Buffer& buffer, std::size_t count) {
  if (buffer.capacity() < count) buffer.reserve(std::max(count, 2 * buffer.capacity()));
}

}  // namespace

Scheduler::~Scheduler() { StopEverything(); }

void Scheduler::SetClock(double time, double realTime, int64_t frame, int64_t fixedStep) {
  // What waits when a frame (or step) begins is over by the next pass of its kind.
  if (frame != waits_.clock.frame) {
    for (WaitList* list : {&nextFrame_, &seconds_.soon, &realSeconds_.soon}) list->begunBefore = list->entries->size();
  }
  if (fixedStep != waits_.clock.fixedStep) fixedStep_.begunBefore = fixedStep_.entries->size();
  waits_.clock = {time, realTime, frame, fixedStep};
}

Coroutine Scheduler::Start(Routine routine, const void* owner) {
  if (!routine) return {};
  RoutineTask* task;
  if (!free_.empty()) {
    task = free_.back();
    free_.pop_back();
    *task = RoutineTask{};
  } else {
    task = &storage_.emplace_back();
    // Not in a pass: growing the buffer it walks would pull the entries from under it.
    if (passing_) {
      reserveAfterPass_ = true;
    } else {
      Reserve();
    }
  }
  task->root = routine.release();
  task->owner = owner;
  task->id = nextId_++;
  Routine::promise_type& p = task->root.promise();
  p.task = task;
  p.waits = &waits_;
  p.id = task->id;
  active_.push_back(task);
  Coroutine handle{task, task->id};
  // Its first wait comes out of start order if it starts from inside a pass.
  MarkSegments();
  Run(*task);
  MarkSegments();
  return task->root ? handle : Coroutine{};
}

void Scheduler::Run(RoutineTask& task) {
  task.running = true;
  task.root.resume();
  task.running = false;
  if (task.root.done() || task.stopRequested) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
  if (!task.root) return;
  if (task.running || &task == current_) {
    // The routine stopped itself (or its owner died) from inside: end it when it next suspends.
    task.stopRequested = true;
    waits_.attention = true;
    return;
  }
  Routine::Handle root = task.root;
  task.root = {};
  task.id = 0;
  root.destroy();
  NoteEnded();
}

// Its wait entry stays where it is: the lists only learn that some entry may be stale, so a
// pass checks its entries and a list that no pass empties is compacted once stale ones pile up.
void Scheduler::NoteEnded() {
  waits_.attention = true;
  for (WaitList* list : {&nextFrame_, &endOfFrame_, &fixedStep_, &seconds_.soon, &realSeconds_.soon})
    if (++list->stale > list->entries->size() / 2 + 16) CompactList(*list);
  for (TimedWaits* timed : {&seconds_, &realSeconds_}) {
    if (++timed->staleLater > timed->later.size() / 2 + 16) {
      CompactHeap(timed->later);
      timed->staleLater = 0;
    }
  }
  ++ended_;
  if (walkDepth_ == 0 && ended_ > active_.size() / 2) Compact();
}

void Scheduler::Stop(Coroutine c) {
  if (c.task && c.task->id == c.id && c.id != 0) Finish(*c.task);
}

void Scheduler::StopAll(const void* owner) {
  // Hold compaction until the walk is over, or removing one entry would skip the next.
  ++walkDepth_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineTask* t = active_[i];
    if (t->root && t->owner == owner) Finish(*t);
  }
  EndWalk();
}

void Scheduler::StopEverything() {
  ++walkDepth_;
  current_ = nullptr;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i]->root) {
      active_[i]->running = false;
      Finish(*active_[i]);
    }
  }
  EndWalk();
}

void Scheduler::EndWalk() {
  --walkDepth_;
  if (walkDepth_ == 0 && ended_ > active_.size() / 2) Compact();
}

void Scheduler::ResumeFixedStep() { Resume(fixedStep_, dueFixedStep_, fixedStep_.begunBefore); }

void Scheduler::ResumeFrame() { Resume(nextFrame_, dueNextFrame_, nextFrame_.begunBefore); }

void Scheduler::ResumeEndOfFrame() {
  // Ends the frame's waits whenever they began, even in this frame's LateUpdate.
  Resume(endOfFrame_, dueEndOfFrame_, endOfFrame_.entries->size());
}

void Scheduler::Resume(WaitList& list, WaitEntries& due, std::size_t over) {
  // Passes do not nest: one started from inside a routine would resume others mid-step.
  if (passing_) return;
  passing_ = true;
  MarkSegments();
  bool ordered = list.ordered;
  bool check = list.stale > 0;
  WaitEntries& waiting = *list.entries;
  due.clear();
  due.swap(waiting);
  // Waits begun since the frame or step started stay for the next pass, in their order.
  WaitEntry* begunNow = due.begin() + over;
  for (const WaitEntry* e = begunNow; e != due.end(); ++e) waiting.push_back(*e);
  due.Truncate(begunNow);
  list.begunBefore = 0;
  if (!check) list.stale = 0;
  list.ordered = std::is_sorted(waiting.begin(), waiting.end(), ByStart);
  list.segmentStart = waiting.size();
  if (&list == &nextFrame_) {
    // The frame pass also ends the timed waits that are over, all in one start order.
    WaitEntry* timed = due.end();
    TakeDue(seconds_, waits_.clock.time, due);
    TakeDue(realSeconds_, waits_.clock.realTime, due);
    if (timed != due.end())
      ordered = ordered && std::is_sorted(timed == due.begin() ? timed : timed - 1, due.end(), ByStart);
  }
  if (!ordered) SortByStart(due, scratch_);

  // Until something ends a routine (which raises attention), no entry can have gone stale,
  // so the first loop resumes without visiting tasks; the second checks each entry.
  const WaitEntry* e = due.begin();
  const WaitEntry* const end = due.end();
  if (!check) {
    while (e != end) {
      if (end - e > kFetchAhead) __builtin_prefetch(e[kFetchAhead].handle.address());
      current_ = e->task;
      (e++)->handle.resume();
      if (waits_.attention) [[unlikely]] {
        Settle();
        break;
      }
    }
  }
  for (; e != end; ++e) {
    if (!Live(*e)) continue;
    current_ = e->task;
    e->handle.resume();
    if (waits_.attention) Settle();
  }
  current_ = nullptr;
  MarkSegments();
  due.clear();
  passing_ = false;
  if (reserveAfterPass_) {
    reserveAfterPass_ = false;
    Reserve();
  }
}

void Scheduler::MarkSegments() {
  for (WaitList* list : {&nextFrame_, &endOfFrame_, &fixedStep_}) MarkSegment(*list);
}

// Moves the timed waits that are over to `due`, in the order they began; they must have begun
// before this frame, since a wait lasts into the next frame at least.
void Scheduler::TakeDue(TimedWaits& timed, double now, WaitEntries& due) {
  WaitList& list = timed.soon;
  WaitEntries& waiting = *list.entries;
  const double keepUntil = now + kSoonFrames * std::max(now - timed.lastPass, 0.0);
  timed.lastPass = now;
  const bool check = list.stale > 0;

  WaitEntry* kept = waiting.begin();
  WaitEntry* const begunNow = waiting.begin() + list.begunBefore;
  for (WaitEntry* e = waiting.begin(); e != begunNow; ++e) {
    if (check && !Live(*e)) continue;
    if (e->until <= now) {
      due.push_back(*e);
    } else if (e->until <= keepUntil) {
      *kept++ = *e;
    } else {
      PushLater(timed.later, *e);
    }
  }
  // The waits begun this frame go behind those that come out of the heap, which began earlier.
  scratch_.clear();
  for (const WaitEntry* e = begunNow; e != waiting.end(); ++e)
    if (!check || Live(*e)) scratch_.push_back(*e);
  waiting.Truncate(kept);

  nearing_.clear();
  std::vector<WaitEntry>& later = timed.later;
  while (!later.empty() && later.front().until <= keepUntil) {
    std::pop_heap(later.begin(), later.end(), Later);
    const WaitEntry w = later.back();
    later.pop_back();
    if (!Live(w)) continue;
    if (w.until <= now) {
      nearing_.push_back(w);
    } else {
      waiting.push_back(w);
    }
  }
  if (nearing_.size() > 0) {
    // The heap hands them over by due time; the pass resumes by start order.
    std::sort(nearing_.begin(), nearing_.end(), ByStart);
    for (const WaitEntry& w : nearing_) due.push_back(w);
  }
  list.begunBefore = waiting.size();
  for (const WaitEntry& w : scratch_) waiting.push_back(w);
  if (check) list.stale = 0;
}

void Scheduler::Settle() {
  waits_.attention = false;
  RoutineTask* task = current_;
  current_ = nullptr;
  if (task && task->root && (task->root.done() || task->stopRequested)) Finish(*task);
}

// Every buffer a wait can pass through holds all routines that ever ran at once, and as many
// stale entries again, so steady play never grows one.
void Scheduler::Reserve() {
  const std::size_t count = storage_.size() + 32;
  for (WaitEntries* v : {&waits_.nextFrame, &waits_.endOfFrame, &waits_.fixedStep, &waits_.seconds,
                         &waits_.realSeconds, &dueNextFrame_, &dueEndOfFrame_, &dueFixedStep_, &scratch_, &nearing_})
    ReserveAtLeast(*v, count);
  for (TimedWaits* timed : {&seconds_, &realSeconds_}) ReserveAtLeast(timed->later, count);
}

void Scheduler::Compact() {
  for (RoutineTask* t : active_)
    if (!t->root) free_.push_back(t);
  std::erase_if(active_, [](const RoutineTask* t) { return !t->root; });
  ended_ = 0;
}

std::size_t Scheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](RoutineTask* t) { return t->root; }));
}

}  // namespace engine
