// An input source that passes another source's frames through unchanged and writes each one,
// with its frame length, to a recording that InputReplay plays back.
#pragma once

#include <fstream>
#include <string>

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"
#include "engine/runtime/Time.h"

namespace engine {

class InputRecorder final : public InputSource {
 public:
  /// Records what `inner` reports into `path`, replacing the file. `clock` is the clock of the
  /// world being recorded: a frame's length is only known once that frame has run, so each frame
  /// is written at the next poll (or by Finish) with the length the clock then holds.
  /// `inner` and `clock` must outlive the recorder. A file that cannot be written is reported once
  /// and the input still passes through.
  InputRecorder(std::string path, InputSource& inner, const Clock& clock);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  void Poll(RawInput& frame) override;
  /// Writes the frame still waiting for its length; call it after the last tick. The destructor
  /// calls it too, so it must then run while the clock's world is still alive.
  void Finish();

  int framesWritten() const { return framesWritten_; }
  /// Empty while the recording is being written; otherwise why it is not, with the file name.
  const std::string& error() const { return error_; }

 private:
  void Fail(const std::string& why);

  std::string path_;
  InputSource& inner_;
  const Clock& clock_;
  std::ofstream out_;
  RecordedFrame pending_;
  bool hasPending_ = false;
  int framesWritten_ = 0;
  std::string error_;
};

}  // namespace engine
