#include "engine/input/InputRecorder.h"

#include <utility>

#include "engine/runtime/Log.h"

namespace engine {

InputRecorder::InputRecorder(std::string path, InputSource& inner, const Clock& clock)
    : path_(std::move(path)), inner_(inner), clock_(clock), out_(path_, std::ios::out | std::ios::trunc) {
  if (out_) out_ << InputRecordingHeader() << '\n' << std::flush;
  if (!out_) Fail("cannot write the input recording " + path_);
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::Poll(RawInput& frame) {
  inner_.Poll(frame);
  Finish();  // the clock now holds the length of the frame polled last time
  pending_.input = frame;
  hasPending_ = true;
}

void InputRecorder::Finish() {
  if (!hasPending_) return;
  hasPending_ = false;
  if (!error_.empty()) return;
  pending_.length = clock_.unscaledDeltaTime;
  // Flushed per frame, so a run that is killed keeps everything up to its last frame but one.
  out_ << FormatRecordedFrame(pending_) << '\n' << std::flush;
  if (!out_) {
    Fail("writing the input recording " + path_ + " failed after " + std::to_string(framesWritten_) + " frames");
    return;
  }
  ++framesWritten_;
}

void InputRecorder::Fail(const std::string& why) {
  error_ = why;
  Log::Error("Input recorder: " + why + "; the game goes on without recording");
}

}  // namespace engine
