// FramePacer: the real length of each frame, and a cap on the frame rate when vsync does not
// hold it: no vsync at all, or a driver that accepts the swap interval and ignores it.
#pragma once

#include <cstdint>
#include <deque>

namespace platform {

class FramePacer {
 public:
  /// `vsync`: the swap interval was accepted. `refreshRate`: the display's, in Hz (0 unknown).
  FramePacer(bool vsync, int refreshRate);

  /// Seconds since the previous call (the first call gives one frame at the cap). Call once per
  /// frame before ticking the world.
  float NextFrameLength(int targetFrameRate);
  /// After presenting: sleeps out the rest of the frame unless vsync is doing it.
  void Wait(int targetFrameRate);

  bool vsyncHolds() const { return vsync_; }
  /// Frames per second the cap allows: the target, or 60 when the game sets none.
  static int CapFor(int targetFrameRate) { return targetFrameRate > 0 ? targetFrameRate : 60; }

 private:
  static double Now();

  bool vsync_;
  int refreshRate_;
  double frameStart_ = -1.0;
  std::deque<double> recent_;  // recent frame lengths, to see whether vsync really paces
};

}  // namespace platform
