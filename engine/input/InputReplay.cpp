/*
 * Loads a whole recording into memory, checks its header line, then stays one frame ahead: the
 * constructor parses the first frame, and each poll hands out the parsed frame before parsing the
 * next. The length of the coming frame is therefore known before the poll that plays it. The end
 * of the text and a failure clear the same flag, after which polls report released input.
 */
#include "engine/input/InputReplay.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Log.h"
#include "engine/services/FileIo.h"

namespace engine {
namespace {

// Bytes: a recording takes about 60 bytes a frame, so this holds hours of play.
constexpr std::size_t kLargestRecording = 256 << 20;

}  // namespace

InputReplay::InputReplay(std::string path) : path_(std::move(path)) {
  if (FileResult read = ReadWholeFile(path_, text_, kLargestRecording); !read) {
    Fail(path_, read.error);
    return;
  }
  std::string_view header;
  lineNumber_ = 1;
  if (!NextLine(header)) {
    Fail(path_ + ":1", "the file is empty; an input recording starts with \"" + InputRecordingHeader() + "\"");
    return;
  }
  if (std::string problem = CheckInputRecordingHeader(header); !problem.empty()) {
    Fail(path_ + ":1", problem);
    return;
  }
  // Set before ReadNext, which can only clear it: a recording with a header and no frames is
  // finished at once.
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
  std::string_view line;
  if (!NextLine(line)) {
    hasNext_ = false;
    return;
  }
  ++lineNumber_;
  if (std::string problem = ParseRecordedFrame(line, next_); !problem.empty())
    Fail(path_ + ":" + std::to_string(lineNumber_), problem);
}

bool InputReplay::NextLine(std::string_view& line) {
  if (readTo_ >= text_.size()) return false;
  // A last line without a break makes find return npos, which min turns into the end of the text.
  const std::size_t end = std::min(text_.find('\n', readTo_), text_.size());
  line = std::string_view(text_).substr(readTo_, end - readTo_);
  readTo_ = end + 1;
  return true;
}

void InputReplay::Fail(const std::string& where, const std::string& why) {
  hasNext_ = false;
  error_ = where + ": " + why;
  Log::Error("Input replay: " + error_ + "; the replay ends here");
}

}  // namespace engine
