#include "platform/FramePacer.h"

#include <SDL.h>

#include <numeric>

namespace platform {
namespace {

constexpr std::size_t kWindow = 30;  // frames averaged before judging vsync

}  // namespace

FramePacer::FramePacer(bool vsync, int refreshRate) : vsync_(vsync), refreshRate_(refreshRate > 0 ? refreshRate : 60) {}

double FramePacer::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

float FramePacer::NextFrameLength(int targetFrameRate) {
  const double now = Now();
  const double length = frameStart_ < 0.0 ? 1.0 / CapFor(targetFrameRate) : now - frameStart_;
  frameStart_ = now;
  if (vsync_) {
    recent_.push_back(length);
    if (recent_.size() > kWindow) recent_.pop_front();
    // Frames much shorter than the display's refresh: the swap does not wait, so cap ourselves.
    const double average = std::accumulate(recent_.begin(), recent_.end(), 0.0) / static_cast<double>(recent_.size());
    if (recent_.size() == kWindow && average < 0.7 / refreshRate_) vsync_ = false;
  }
  return static_cast<float>(length);
}

void FramePacer::Wait(int targetFrameRate) {
  if (vsync_ || frameStart_ < 0.0) return;
  const double end = frameStart_ + 1.0 / CapFor(targetFrameRate);
  // Sleep most of the way, then spin the last millisecond for an even rhythm.
  for (double now = Now(); now < end; now = Now()) {
    if (end - now > 0.002) SDL_Delay(static_cast<Uint32>((end - now) * 1000.0) - 1);
  }
}

}  // namespace platform
