#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/runtime/HookFailure.h"

namespace engine {
namespace {

bool Live(const WaitEntry& e) { return e.task->id == e.id; }
bool ByStart(const WaitEntry& a, const WaitEntry& b) { return a.id < b.id; }
bool Later(const TimedEntry& a, const TimedEntry& b) { return a.until > b.until; }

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

void CompactList(WaitList& list) {
  WaitEntries& v = list.entries;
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

void CompactQueue(std::vector<TimedEntry>& queue) {
  std::erase_if(queue, [](const TimedEntry& t) { return !Live(t.entry); });
  std::make_heap(queue.begin(), queue.end(), Later);
}

void MarkSegment(WaitList& list) {
  const WaitEntry* v = list.entries.begin();
  const std::size_t start = list.segmentStart;
  if (start > 0 && start < list.entries.size() && v[start].id < v[start - 1].id) list.ordered = false;
  list.segmentStart = list.entries.size();
}

// Grows by doubling, so that reserving after every new task costs no more than push_back.
template <class Buffer>
void ReserveAtLeast(Buffer& buffer, std::size_t count) {
  if (buffer.capacity() < count) buffer.reserve(std::max(count, 2 * buffer.capacity()));
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  // A failing routine ends alone; the frame loop goes on.
  ReportHookFailure("a routine", {});
}

void WaitEntries::reserve(std::size_t count) {
  if (count <= capacity()) return;
  auto* grown = new WaitEntry[count];
  std::copy(begin_, end_, grown);
  end_ = grown + size();
  delete[] begin_;
  begin_ = grown;
  limit_ = grown + count;
}

void WaitEntries::PushGrowing(WaitEntry entry) {
  reserve(std::max<std::size_t>(16, 2 * capacity()));
  *end_++ = entry;
}

void WaitBoard::WaitUntil(std::vector<TimedEntry>& queue, const TimedEntry& wait) {
  queue.push_back(wait);
  // A wait of NaN seconds is never over; the heap needs an order it can compare.
  if (wait.until != wait.until) queue.back().until = std::numeric_limits<double>::infinity();
  std::push_heap(queue.begin(), queue.end(), Later);
}

Scheduler::~Scheduler() { StopEverything(); }

void Scheduler::SetClock(double time, double realTime, int64_t frame, int64_t fixedStep) {
  // What waits when a frame (or step) begins is over by the next pass of its kind.
  if (frame != board_.clock.frame) board_.nextFrame.begunBefore = board_.nextFrame.entries.size();
  if (fixedStep != board_.clock.fixedStep) board_.fixedStep.begunBefore = board_.fixedStep.entries.size();
  board_.clock = {time, realTime, frame, fixedStep};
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
  p.board = &board_;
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
  if (task.done || task.stopRequested) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
  if (!task.root) return;
  if (task.running || &task == current_) {
    // The routine stopped itself (or its owner died) from inside: end it when it next suspends.
    task.stopRequested = true;
    board_.attention = true;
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
  board_.attention = true;
  for (WaitList* list : {&board_.nextFrame, &board_.endOfFrame, &board_.fixedStep})
    if (++list->stale > list->entries.size() / 2 + 16) CompactList(*list);
  if (++board_.staleTimed > (board_.seconds.size() + board_.realSeconds.size()) / 2 + 16) {
    CompactQueue(board_.seconds);
    CompactQueue(board_.realSeconds);
    board_.staleTimed = 0;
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

void Scheduler::ResumeFixedStep() { Resume(board_.fixedStep, dueFixedStep_, board_.fixedStep.begunBefore); }

void Scheduler::ResumeFrame() { Resume(board_.nextFrame, dueNextFrame_, board_.nextFrame.begunBefore); }

void Scheduler::ResumeEndOfFrame() {
  // Ends the frame's waits whenever they began, even in this frame's LateUpdate.
  Resume(board_.endOfFrame, dueEndOfFrame_, board_.endOfFrame.entries.size());
}

void Scheduler::Resume(WaitList& list, WaitEntries& due, std::size_t over) {
  // Passes do not nest: one started from inside a routine would resume others mid-step.
  if (passing_) return;
  passing_ = true;
  MarkSegments();
  bool ordered = list.ordered;
  bool check = list.stale > 0;
  due.clear();
  due.swap(list.entries);
  // Waits begun since the frame or step started stay for the next pass, in their order.
  WaitEntry* begunNow = due.begin() + over;
  for (const WaitEntry* e = begunNow; e != due.end(); ++e) list.entries.push_back(*e);
  due.Truncate(begunNow);
  list.begunBefore = 0;
  if (!check) list.stale = 0;
  list.ordered = std::is_sorted(list.entries.begin(), list.entries.end(), ByStart);
  list.segmentStart = list.entries.size();
  if (&list == &board_.nextFrame) {
    // The frame pass also ends the timed waits that are over, all in one start order.
    WaitEntry* timed = due.end();
    TakeDue(board_.seconds, board_.clock.time, due);
    TakeDue(board_.realSeconds, board_.clock.realTime, due);
    if (timed != due.end()) {
      std::sort(timed, due.end(), ByStart);
      ordered = ordered && (timed == due.begin() || timed[-1].id < timed->id);
    }
  }
  if (!ordered) SortByStart(due, scratch_);

  // Until something ends a routine (which raises attention), no entry can have gone stale,
  // so the first loop resumes without visiting tasks; the second checks each entry.
  const WaitEntry* e = due.begin();
  const WaitEntry* const end = due.end();
  if (!check) {
    while (e != end) {
      current_ = e->task;
      (e++)->handle.resume();
      if (board_.attention) [[unlikely]] {
        Settle();
        break;
      }
    }
  }
  for (; e != end; ++e) {
    if (!Live(*e)) continue;
    current_ = e->task;
    e->handle.resume();
    if (board_.attention) Settle();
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
  for (WaitList* list : {&board_.nextFrame, &board_.endOfFrame, &board_.fixedStep}) MarkSegment(*list);
}

void Scheduler::TakeDue(std::vector<TimedEntry>& queue, double now, WaitEntries& due) {
  while (!queue.empty() && queue.front().until <= now) {
    std::pop_heap(queue.begin(), queue.end(), Later);
    const TimedEntry t = queue.back();
    queue.pop_back();
    if (!Live(t.entry)) continue;
    // Over already, but begun in this frame: a wait lasts into the next frame at least.
    if (t.since >= board_.clock.frame) {
      notYet_.push_back(t);
    } else {
      due.push_back(t.entry);
    }
  }
  for (const TimedEntry& t : notYet_) board_.WaitUntil(queue, t);
  notYet_.clear();
}

void Scheduler::Settle() {
  board_.attention = false;
  RoutineTask* task = current_;
  current_ = nullptr;
  if (task && (task->done || task->stopRequested)) Finish(*task);
}

// Every buffer a wait can pass through holds all routines that ever ran at once, and as many
// stale entries again, so steady play never grows one.
void Scheduler::Reserve() {
  const std::size_t count = storage_.size() + 32;
  for (WaitList* list : {&board_.nextFrame, &board_.endOfFrame, &board_.fixedStep})
    ReserveAtLeast(list->entries, count);
  for (WaitEntries* v : {&dueNextFrame_, &dueEndOfFrame_, &dueFixedStep_, &scratch_}) ReserveAtLeast(*v, count);
  for (auto* v : {&board_.seconds, &board_.realSeconds, &notYet_}) ReserveAtLeast(*v, count);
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
