// The engine's log: info, warning and error lines to a replaceable sink.
// Tests install a LogCapture to read what was written; otherwise lines go to stderr.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
}  // namespace Log

/// While alive, collects every log line instead of printing it. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// Number of lines whose text contains `fragment`.
  int Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* previous_;
};

}  // namespace engine
