/*
 * Sends each line either to the innermost live LogCapture or to stderr, chosen by one global
 * pointer.
 */
#include "engine/runtime/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(text)});
    return;
  }
  // The view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// Captures link into a stack through previous_, so they must be destroyed in reverse order of
// construction; otherwise g_capture could be left pointing at a dead one.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const LogLine& line : lines_) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace engine
