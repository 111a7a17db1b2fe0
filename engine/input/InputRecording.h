// The text format of recorded input: a header line naming the format and its version, then one
// line per frame with the frame's length and everything its input source reported.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/RawInput.h"

namespace engine {

/// The first line of every recording.
inline constexpr std::string_view kInputRecordingFormat = "vellmark-input";
inline constexpr int kInputRecordingVersion = 1;

/// One frame as recorded. A line reads, fields in this order, touches zero or more times:
///   dt=0.016666668 screen=1080x1920 mouse=540,960 buttons=100 stick=0,0 keys=R,Space touch=0@540,960
/// `buttons` holds left, right, middle as 0 or 1; `keys=-` means none; a canceled finger reads
/// `touch=0@540,960,canceled`. Numbers are written so that they read back bit for bit.
struct RecordedFrame {
  float length = 0.0f;  // seconds
  RawInput input;
};

/// The header line, without the line break.
std::string InputRecordingHeader();
/// Empty when `line` is the header this build reads; otherwise what is wrong with it.
std::string CheckInputRecordingHeader(std::string_view line);

/// The frame as one line, without the line break.
std::string FormatRecordedFrame(const RecordedFrame& frame);
/// Reads one frame line into `frame`. Empty on success; otherwise what is wrong with the line,
/// and `frame` is left as it was.
std::string ParseRecordedFrame(std::string_view line, RecordedFrame& frame);

}  // namespace engine
