#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Routines due in a pass are scattered over memory; fetching the frame of one a few places
// ahead hides most of the wait for it.
constexpr std::ptrdiff_t kFetchAhead = 8;

bool Live(const WaitEntry& e) { return e.task->id == e.id; }
bool ByStart(const WaitEntry& a, const WaitEntry& b) { return a.id < b.id; }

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

uint64_t Bit(std::size_t rank) { return uint64_t{1} << (rank % 64); }

// Which of 64 ranks' waits are over at `now`, all compared without a branch: whether a wait is
// over follows no pattern a predictor could learn, and ranks not waiting are masked out after.
uint64_t OverAt(const double* until, double now) {
  uint64_t over = 0;
#if defined(__SSE2__)
  // Two compares an instruction: this scan runs over every waiting rank each frame.
  const __m128d at = _mm_set1_pd(now);
  for (unsigned b = 0; b < 64; b += 8) {
    const int lo = _mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(until + b), at)) |
                   _mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(until + b + 2), at)) << 2;
    const int hi = _mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(until + b + 4), at)) |
                   _mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(until + b + 6), at)) << 2;
    over |= static_cast<uint64_t>(lo | hi << 4) << b;
  }
#else
  for (unsigned b = 0; b < 64; ++b) over |= static_cast<uint64_t>(until[b] <= now) << b;
#endif
  return over;
}

void MoveBit(std::vector<uint64_t>& mask, std::size_t from, std::size_t to) {
  const bool set = mask[from / 64] & Bit(from);
  mask[from / 64] &= ~Bit(from);
  if (set) mask[to / 64] |= Bit(to);
}

// Hands this scheduler's waits to the routines it runs, and the previous ones back after, so
// that a routine may run another World's scheduler.
class RunningWaits {
 public:
  explicit RunningWaits(RoutineWaits& waits) : previous_(std::exchange(g_runningWaits, &waits)) {}
  RunningWaits(const RunningWaits&) = delete;
  RunningWaits& operator=(const RunningWaits&) = delete;
  ~RunningWaits() { g_runningWaits = previous_; }

 private:
  RoutineWaits* previous_;
};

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
    nextFrame_.begunBefore = nextFrame_.entries->size();
    for (TimedMask* mask : {&seconds_, &realSeconds_})
      std::copy(mask->waiting.begin(), mask->waiting.end(), mask->begunBefore.begin());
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
    // Tasks are made in batches of as many again as there are, and the buffers sized for them
    // all: a level that runs a few more routines at once than any before still allocates nothing.
    const std::size_t made = storage_.size();
    const std::size_t batch = std::max<std::size_t>(32, made);
    for (std::size_t i = 0; i < batch; ++i) storage_.emplace_back();
    task = &storage_[made];
    // Not in a pass: growing the buffer it walks would pull the entries from under it.
    if (passing_) {
      reserveAfterPass_ = true;
    } else {
      Reserve();
    }
    for (std::size_t i = made + 1; i < storage_.size(); ++i) free_.push_back(&storage_[i]);
  }
  task->root = routine.release();
  task->owner = owner;
  task->id = nextId_++;
  task->rank = static_cast<uint32_t>(active_.size());
  // The rank arrays may grow inside a pass: it reads them afresh after every resume.
  if (active_.size() >= holders_.size()) GrowTimed(2 * active_.size() + 32);
  task->root.promise().SetRank(task->rank);
  holders_[task->rank] = {task, task->id};
  active_.push_back(task);
  Coroutine handle{task, task->id};
  // Its first wait comes out of start order if it starts from inside a pass.
  MarkSegments();
  Run(*task);
  MarkSegments();
  return task->root ? handle : Coroutine{};
}

void Scheduler::Run(RoutineTask& task) {
  RunningWaits running(waits_);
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
  NoteEnded(task);
}

// Its wait entry stays where it is: the lists only learn that some entry may be stale, so a
// pass checks its entries and a list that no pass empties is compacted once stale ones pile up.
void Scheduler::NoteEnded(RoutineTask& task) {
  waits_.attention = true;
  for (WaitList* list : {&nextFrame_, &endOfFrame_, &fixedStep_})
    if (++list->stale > list->entries->size() / 2 + 16) CompactList(*list);
  // A timed wait is only a bit, so it goes at once.
  for (TimedMask* mask : {&seconds_, &realSeconds_}) {
    mask->waiting[task.rank / 64] &= ~Bit(task.rank);
    mask->begunBefore[task.rank / 64] &= ~Bit(task.rank);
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
  RunningWaits running(waits_);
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
  if (!ordered) SortByStart(due, scratch_);

  // Ranks hold still until the pass is over: the frame pass resumes timed waits by rank.
  ++walkDepth_;
  if (&list == &nextFrame_) {
    ResumeFrameWaits(due.begin(), due.end(), check);
  } else {
    ResumeEntries(due.begin(), due.end(), check);
  }
  current_ = nullptr;
  MarkSegments();
  due.clear();
  passing_ = false;
  if (reserveAfterPass_) {
    reserveAfterPass_ = false;
    Reserve();
  }
  EndWalk();
}

void Scheduler::MarkSegments() {
  for (WaitList* list : {&nextFrame_, &endOfFrame_, &fixedStep_}) MarkSegment(*list);
}

// Until something ends a routine (which raises attention), no entry can have gone stale, so
// the first loop resumes without visiting tasks; the second checks each entry. Returns whether
// entries must be checked from now on.
bool Scheduler::ResumeEntries(const WaitEntry* e, const WaitEntry* end, bool check) {
  if (!check) {
    while (e != end) {
      if (end - e > kFetchAhead) __builtin_prefetch(e[kFetchAhead].handle.address());
      current_ = e->task;
      (e++)->handle.resume();
      if (waits_.attention) [[unlikely]] {
        Settle();
        check = true;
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
  return check;
}

// Takes the ranks of a mask word whose timed wait is over out of the masks; only waits begun
// before this frame are looked at.
uint64_t Scheduler::TakeTimedOver(std::size_t word) {
  const uint64_t scaled = seconds_.waiting[word] & seconds_.begunBefore[word];
  const uint64_t real = realSeconds_.waiting[word] & realSeconds_.begunBefore[word];
  if ((scaled | real) == 0) return 0;
  const double* until = timedUntil_.data() + word * 64;
  const uint64_t overScaled = scaled != 0 ? scaled & OverAt(until, waits_.clock.time) : 0;
  const uint64_t overReal = real != 0 ? real & OverAt(until, waits_.clock.realTime) : 0;
  seconds_.waiting[word] &= ~overScaled;
  seconds_.begunBefore[word] &= ~overScaled;
  realSeconds_.waiting[word] &= ~overReal;
  realSeconds_.begunBefore[word] &= ~overReal;
  return overScaled | overReal;
}

// Resumes the timed waits that are over straight from their ranks, which come in start order
// as the masks are walked, and the frame waits `e..end` (in start order too) between them.
void Scheduler::ResumeFrameWaits(const WaitEntry* e, const WaitEntry* end, bool check) {
  // Routines started during the pass take ranks past these words, and none of their waits is
  // over yet.
  const std::size_t words = seconds_.waiting.size();
  for (std::size_t word = 0; word < words; ++word) {
    for (uint64_t over = TakeTimedOver(word); over != 0; over &= over - 1) {
      const std::size_t rank = word * 64 + static_cast<std::size_t>(std::countr_zero(over));
      if (e != end) {
        const WaitEntry* before = e;
        while (before != end && before->id < holders_[rank].id) ++before;
        check = ResumeEntries(e, before, check);
        e = before;
      }
      // Ending a routine clears its bits, so of those taken only this word's may have ended since.
      RoutineTask* task = holders_[rank].task;
      if (check && task->id != holders_[rank].id) continue;
      current_ = task;
      timedHandles_[rank].resume();
      if (waits_.attention) [[unlikely]] {
        Settle();
        check = true;
      }
    }
  }
  ResumeEntries(e, end, check);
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
  for (WaitEntries* v : {&waits_.nextFrame, &waits_.endOfFrame, &waits_.fixedStep, &dueNextFrame_, &dueEndOfFrame_,
                         &dueFixedStep_, &scratch_})
    ReserveAtLeast(*v, count);
  // Each task is in each of these at most once, so compacting and starting never grow them;
  // sized as the buffers above, they grow together, which steady play does not see.
  ReserveAtLeast(free_, count);
  ReserveAtLeast(active_, count);
  if (count > holders_.size()) GrowTimed(std::max(count, 2 * holders_.size()));
}

void Scheduler::GrowTimed(std::size_t ranks) {
  const std::size_t words = (ranks + 63) / 64;
  holders_.resize(words * 64);
  timedHandles_.resize(words * 64);
  timedUntil_.resize(words * 64);
  for (TimedMask* mask : {&seconds_, &realSeconds_}) {
    mask->waiting.resize(words);
    mask->begunBefore.resize(words);
  }
  waits_.holders = holders_.data();
  waits_.timedHandles = timedHandles_.data();
  waits_.timedUntil = timedUntil_.data();
  waits_.secondsMask = seconds_.waiting.data();
  waits_.realSecondsMask = realSeconds_.waiting.data();
}

// Ended routines leave the start order; those after them move up, with their timed waits.
void Scheduler::Compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineTask* t = active_[i];
    if (!t->root) {
      free_.push_back(t);
      continue;
    }
    if (kept != i) {
      holders_[kept] = holders_[i];
      timedHandles_[kept] = timedHandles_[i];
      timedUntil_[kept] = timedUntil_[i];
      for (TimedMask* mask : {&seconds_, &realSeconds_}) {
        MoveBit(mask->waiting, i, kept);
        MoveBit(mask->begunBefore, i, kept);
      }
      t->rank = static_cast<uint32_t>(kept);
      t->root.promise().SetRank(t->rank);
      active_[kept] = t;
    }
    ++kept;
  }
  active_.resize(kept);
  ended_ = 0;
}

std::size_t Scheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](RoutineTask* t) { return t->root; }));
}

}  // namespace engine
