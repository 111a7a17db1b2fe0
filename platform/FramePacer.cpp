#include "platform/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace platform {
namespace {

// Bounds of the wake-up margin: the kernel wakes a sleeper up to a few tenths of a millisecond
// late, more on a busy machine.
constexpr double kLeastMargin = 0.0002;
constexpr double kMostMargin = 0.002;

}  // namespace

FramePacer::FramePacer(bool vsync, int refreshRate) : vsync_(vsync), refreshRate_(refreshRate > 0 ? refreshRate : 60) {
#if defined(__linux__)
  // The kernel may delay a sleeper's wake-up by this much to batch timers; 50 us by default.
  prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
#endif
}

void FramePacer::Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

double FramePacer::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

float FramePacer::NextFrameLength(int targetFrameRate) {
  const double now = Now();
  const double length = frameStart_ < 0.0 ? 1.0 / CapFor(targetFrameRate) : now - frameStart_;
  frameStart_ = now;
  if (vsync_) {
    recent_[recentCount_++ % recent_.size()] = length;
    // Frames much shorter than the display's refresh: the swap does not wait, so cap ourselves.
    const double average = std::accumulate(recent_.begin(), recent_.end(), 0.0) / static_cast<double>(recent_.size());
    if (recentCount_ >= recent_.size() && average < 0.7 / refreshRate_) vsync_ = false;
  }
  return static_cast<float>(length);
}

void FramePacer::Wait(int targetFrameRate) {
  if (vsync_ || frameStart_ < 0.0) return;
  const double end = frameStart_ + 1.0 / CapFor(targetFrameRate);
  SleepUntil(end - wakeMargin_);
  // Only the margin is waited out awake. Yielding here instead lost the processor for whole
  // time slices on a busy machine, so frames came late; a pause in the loop spares the core.
  while (Now() < end) Relax();
}

void FramePacer::SleepUntil(double until) {
  const double left = until - Now();
  if (left <= 0.0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(left));
  // A late wake-up widens the margin at once; an early one narrows it slowly.
  const double late = Now() - until;
  wakeMargin_ = std::clamp(std::max(late * 1.5, wakeMargin_ * 0.98), kLeastMargin, kMostMargin);
}

}  // namespace platform
