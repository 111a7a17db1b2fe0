// FramePacer: the real length of each frame, and a cap on the frame rate when vsync does not
// hold it: no vsync at all, or a driver that accepts the swap interval and ignores it.
#pragma once

#include <array>
#include <cstddef>

namespace platform {

class FramePacer {
 public:
  /// `vsync`: the swap interval was accepted. `refreshRate`: the display's, in Hz (0 unknown).
  FramePacer(bool vsync, int refreshRate);

  /// Seconds since the previous call (the first call gives one frame at the cap). Call once per
  /// frame before ticking the world.
  float NextFrameLength(int targetFrameRate);
  /// After presenting: sleeps out the rest of the frame unless vsync is doing it, waking just
  /// early enough (a margin learnt from how late the sleeps wake) to end the frame on time.
  void Wait(int targetFrameRate);

  bool vsyncHolds() const { return vsync_; }
  /// Frames per second the cap allows: the target, or 60 when the game sets none.
  static int CapFor(int targetFrameRate) { return targetFrameRate > 0 ? targetFrameRate : 60; }

 private:
  static double Now();
  static void Relax();
  /// Sleeps until about `until`, never later than the wake-up margin allows.
  void SleepUntil(double until);

  bool vsync_;
  int refreshRate_;
  double frameStart_ = -1.0;
  std::array<double, 30> recent_{};  // recent frame lengths, to see whether vsync really paces
  std::size_t recentCount_ = 0;
  double wakeMargin_ = 0.0005;  // seconds before the frame's end to wake up, learnt from late wake-ups
};

}  // namespace platform
