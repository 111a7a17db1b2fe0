#include "engine/runtime/Routine.h"

#include <algorithm>

#include "engine/runtime/HookFailure.h"

namespace engine {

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

void WaitEntries::PushGrowing(const WaitEntry& entry) {
  const WaitEntry copy = entry;  // in case it lives in the buffer that moves
  Grow();
  *end_++ = copy;
}

void WaitEntries::AppendGrowing(std::coroutine_handle<> handle, RoutineTask* task, uint64_t id) {
  Grow();
  Append(handle, task, id);
}

void WaitEntries::Grow() { reserve(std::max<std::size_t>(16, 2 * capacity())); }

}  // namespace engine
