#include "engine/input/InputReplay.h"

#include <utility>

#include "engine/runtime/Log.h"

namespace engine {

InputReplay::InputReplay(std::string path) : path_(std::move(path)), in_(path_) {
  if (!in_) {
    Fail(path_, "cannot be opened");
    return;
  }
  std::string header;
  lineNumber_ = 1;
  if (!std::getline(in_, header)) {
    Fail(path_ + ":1", "the file is empty; an input recording starts with \"" + InputRecordingHeader() + "\"");
    return;
  }
  if (std::string problem = CheckInputRecordingHeader(header); !problem.empty()) {
    Fail(path_ + ":1", problem);
    return;
  }
  hasNext_ = true;
  ReadNext();
}

void InputReplay::Poll(RawInput& frame) {
  if (!hasNext_) {
    // Over: everything lets go, and the pointer stays where it was last seen.
    frame.keys.reset();
    frame.mouseButtons.fill(false);
    frame.touches.clear();
    frame.stick = Vector2::zero();
    return;
  }
  frame = next_.input;
  ++framesPlayed_;
  ReadNext();
}

void InputReplay::ReadNext() {
  std::string line;
  if (!std::getline(in_, line)) {
    hasNext_ = false;
    if (in_.bad()) Fail(path_ + ":" + std::to_string(lineNumber_ + 1), "cannot be read");
    return;
  }
  ++lineNumber_;
  if (std::string problem = ParseRecordedFrame(line, next_); !problem.empty())
    Fail(path_ + ":" + std::to_string(lineNumber_), problem);
}

void InputReplay::Fail(const std::string& where, const std::string& why) {
  hasNext_ = false;
  error_ = where + ": " + why;
  Log::Error("Input replay: " + error_ + "; the replay ends here");
}

}  // namespace engine
