// An input source that plays a recording made by InputRecorder back, one frame per poll, and
// reports released input once it is over. A damaged file ends the replay at the bad line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputReplay final : public InputSource {
 public:
  /// Opens the recording at `path`. A file that cannot be read, or a bad line met later, is
  /// reported once with the file name and line number, and the replay ends there.
  explicit InputReplay(std::string path);

  void Poll(RawInput& frame) override;

  /// True once every frame has been played, or the file turned out to be damaged.
  bool finished() const { return !hasNext_; }
  /// Seconds: the recorded length of the frame the next poll plays, to tick the world with, so
  /// the replay keeps the recorded timing. 0 once finished.
  float nextFrameLength() const { return hasNext_ ? next_.length : 0.0f; }
  int framesPlayed() const { return framesPlayed_; }
  /// Empty unless the recording could not be read; then "file:line: what is wrong".
  const std::string& error() const { return error_; }

 private:
  void ReadNext();
  /// The next line without its break; false at the end of the text.
  bool NextLine(std::string_view& line);
  void Fail(const std::string& where, const std::string& why);

  std::string path_;
  std::string text_;  // the whole recording, read at once
  std::size_t readTo_ = 0;
  int lineNumber_ = 0;
  RecordedFrame next_;
  bool hasNext_ = false;
  int framesPlayed_ = 0;
  std::string error_;
};

}  // namespace engine
