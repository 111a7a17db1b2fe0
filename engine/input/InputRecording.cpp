/*
 * Converts frames of raw input to and from single lines of text, so that a recorded run can be
 * read back. Formatting writes a fixed series of name=value words, then one word per touch.
 * Parsing splits the line into words, walks a table of field readers in that same order and then
 * takes the touches. Each reader checks its value, stores it in the frame and returns an empty
 * string, or returns a message saying what is wrong. The two directions have to change together.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kCanceled = "canceled";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Shortest text that reads back as the same float, so a replay sees the very bits recorded.
void AppendNumber(std::string& out, float value) {
  // 32 characters are enough for the shortest form of any float, so the conversion's error code is
  // not looked at.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

void AppendPair(std::string& out, Vector2 value) {
  AppendNumber(out, value.x);
  out += ',';
  AppendNumber(out, value.y);
}

bool ReadNumber(std::string_view text, float& out) {
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so 1.5x fails, and nan or inf, which from_chars accepts, are
  // refused too. The output changes only on success.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ReadNumber(std::string_view text, int& out) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ReadPair(std::string_view text, Vector2& out) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  Vector2 value;
  // A second comma stays in the right half and fails there: 1,2,3 leaves 2,3, which is not one
  // number.
  if (!ReadNumber(text.substr(0, comma), value.x) || !ReadNumber(text.substr(comma + 1), value.y)) return false;
  out = value;
  return true;
}

// The words are views into the line and live only as long as its text. Counting the carriage
// return as a separator lets lines with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) return words;
    std::size_t end = line.find_first_of(" \t\r", at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

std::string ReadLength(std::string_view text, RecordedFrame& frame) {
  if (ReadNumber(text, frame.length) && frame.length >= 0.0f) return {};
  return "\"dt\" needs a frame length of 0 seconds or more, not " + Quoted(text);
}

std::string ReadScreen(std::string_view text, RecordedFrame& frame) {
  std::size_t x = text.find('x');
  int width = 0, height = 0;
  if (x != std::string_view::npos && ReadNumber(text.substr(0, x), width) && ReadNumber(text.substr(x + 1), height) &&
      width >= 1 && height >= 1) {
    frame.input.screenWidth = width;
    frame.input.screenHeight = height;
    return {};
  }
  return "\"screen\" needs WIDTHxHEIGHT in whole pixels of at least 1, not " + Quoted(text);
}

std::string ReadMouse(std::string_view text, RecordedFrame& frame) {
  if (ReadPair(text, frame.input.mousePosition)) return {};
  return "\"mouse\" needs X,Y in pixels, not " + Quoted(text);
}

std::string ReadButtons(std::string_view text, RecordedFrame& frame) {
  // Checking the length first keeps the loop inside the button array; 101 means left and middle
  // held.
  if (text.size() == RawInput::kMouseButtons && text.find_first_not_of("01") == std::string_view::npos) {
    for (std::size_t i = 0; i < text.size(); ++i) frame.input.mouseButtons[i] = text[i] == '1';
    return {};
  }
  return "\"buttons\" needs three digits 0 or 1 (left, right, middle), not " + Quoted(text);
}

std::string ReadStick(std::string_view text, RecordedFrame& frame) {
  if (ReadPair(text, frame.input.stick)) return {};
  return "\"stick\" needs X,Y, not " + Quoted(text);
}

std::string ReadKeys(std::string_view text, RecordedFrame& frame) {
  if (text == "-") return {};
  if (text.empty()) return "\"keys\" needs key names separated by commas, or - for none";
  std::size_t at = 0;
  // The comparison is <= so that an empty name after a trailing comma is looked up too, not
  // ignored: for "A," the second round starts at 2, which equals the size.
  while (at <= text.size()) {
    std::size_t comma = std::min(text.find(',', at), text.size());
    std::string_view name = text.substr(at, comma - at);
    KeyCode key = KeyFromName(name);
    if (key == KeyCode::None) return "unknown key " + Quoted(name) + " in \"keys\"";
    frame.input.SetKey(key, true);
    at = comma + 1;
  }
  return {};
}

std::string ReadTouch(std::string_view text, RecordedFrame& frame) {
  RawTouch touch;
  std::string_view rest = text;
  std::size_t at = rest.find('@');
  bool ok = at != std::string_view::npos && ReadNumber(rest.substr(0, at), touch.fingerId);
  if (ok) {
    rest.remove_prefix(at + 1);
    const std::string suffix = "," + std::string(kCanceled);
    // The suffix has to go before the pair is read, as its comma would make the pair fail.
    // 3@10,20,canceled gives finger 3, then 10,20,canceled, then 10,20.
    if (rest.ends_with(suffix)) {
      touch.canceled = true;
      rest.remove_suffix(suffix.size());
    }
    ok = ReadPair(rest, touch.position);
  }
  if (!ok) return "\"touch\" needs ID@X,Y or ID@X,Y,canceled, not " + Quoted(text);
  frame.input.touches.push_back(touch);
  return {};
}

// A required word of the line: its name and the reader for its value. A new field needs a table
// entry and matching output at the same place in FormatRecordedFrame, and lines recorded without
// it then no longer parse.
struct Field {
  std::string_view name;
  std::string (*read)(std::string_view value, RecordedFrame& frame);
};

// Every line holds these in this order; touches follow.
constexpr Field kFields[] = {
    {"dt", ReadLength}, {"screen", ReadScreen}, {"mouse", ReadMouse},
    {"buttons", ReadButtons}, {"stick", ReadStick}, {"keys", ReadKeys},
};

// The value of `word` when it reads `name=value`; the value may be empty.
bool ValueOf(std::string_view word, std::string_view name, std::string_view& value) {
  // The size test keeps the index of the equals sign inside the word. With the name dt, the word
  // dt=0.5 yields 0.5.
  if (word.size() <= name.size() || !word.starts_with(name) || word[name.size()] != '=') return false;
  value = word.substr(name.size() + 1);
  return true;
}

}  // namespace

std::string InputRecordingHeader() {
  return std::string(kInputRecordingFormat) + " " + std::to_string(kInputRecordingVersion);
}

std::string CheckInputRecordingHeader(std::string_view line) {
  std::vector<std::string_view> words = Words(line);
  int version = 0;
  if (words.size() != 2 || words[0] != kInputRecordingFormat || !ReadNumber(words[1], version))
    return "not an input recording: the first line should read " + Quoted(InputRecordingHeader());
  if (version != kInputRecordingVersion)
    return "input recording version " + std::to_string(version) + " is not supported; this build reads version " +
           std::to_string(kInputRecordingVersion);
  return {};
}

// Produces the line that ParseRecordedFrame reads, such as dt=0.016 screen=1920x1080 mouse=10,20
// buttons=100 stick=0,0 keys=- touch=3@10,20. Parsing splits words at spaces and keys at commas,
// so a key name containing either could not be read back.
std::string FormatRecordedFrame(const RecordedFrame& frame) {
  const RawInput& in = frame.input;
  std::string line = "dt=";
  AppendNumber(line, frame.length);
  line += " screen=";
  AppendNumber(line, in.screenWidth);
  line += 'x';
  AppendNumber(line, in.screenHeight);
  line += " mouse=";
  AppendPair(line, in.mousePosition);
  line += " buttons=";
  for (bool held : in.mouseButtons) line += held ? '1' : '0';
  line += " stick=";
  AppendPair(line, in.stick);
  line += " keys=";
  bool anyKey = false;
  for (int k = 0; k < kKeyCodeCount; ++k) {
    if (!in.Key(static_cast<KeyCode>(k))) continue;
    if (anyKey) line += ',';
    line += KeyName(static_cast<KeyCode>(k));
    anyKey = true;
  }
  // A dash stands for no keys because ReadKeys refuses an empty value.
  if (!anyKey) line += '-';
  for (const RawTouch& t : in.touches) {
    line += " touch=";
    AppendNumber(line, t.fingerId);
    line += '@';
    AppendPair(line, t.position);
    if (t.canceled) line += "," + std::string(kCanceled);
  }
  return line;
}

// Returns an empty string on success, otherwise the first problem found. The line is parsed into a
// fresh local frame that replaces the caller's only at the end, so a bad line leaves that frame
// unchanged and a good one carries over no old keys or touches.
std::string ParseRecordedFrame(std::string_view line, RecordedFrame& frame) {
  std::vector<std::string_view> words = Words(line);
  RecordedFrame parsed;
  std::size_t next = 0;
  for (const Field& field : kFields) {
    std::string_view value;
    if (next >= words.size()) return "expected \"" + std::string(field.name) + "=\" but the line ends";
    if (!ValueOf(words[next], field.name, value))
      return "expected \"" + std::string(field.name) + "=\" but found " + Quoted(words[next]);
    if (std::string problem = field.read(value, parsed); !problem.empty()) return problem;
    ++next;
  }
  for (; next < words.size(); ++next) {
    std::string_view value;
    if (!ValueOf(words[next], "touch", value))
      return "unexpected " + Quoted(words[next]) + ": only \"touch=\" may follow \"keys\"";
    if (std::string problem = ReadTouch(value, parsed); !problem.empty()) return problem;
  }
  frame = std::move(parsed);
  return {};
}

}  // namespace engine
