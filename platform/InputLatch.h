// A key, button or finger as a backend's input source holds it between two polls. A press and
// release that both land between two polls still show as held for one frame, or the tap is lost.
#pragma once

namespace platform {

struct InputLatch {
  bool held = false;
  bool pressedSincePoll = false;
  bool releaseAfterPoll = false;

  void Press() {
    held = true;
    pressedSincePoll = true;
    releaseAfterPoll = false;
  }
  void Release() {
    if (pressedSincePoll)
      releaseAfterPoll = true;
    else
      held = false;
  }
  void Polled() {
    if (releaseAfterPoll) held = false;
    pressedSincePoll = releaseAfterPoll = false;
  }
};

}  // namespace platform
