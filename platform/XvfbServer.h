// XvfbServer: a private virtual X display for tests, benchmarks and screenshot runs on machines
// without a screen. Starts Xvfb on a display number it picks itself and stops it when destroyed.
#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

class XvfbServer {
 public:
  /// Starts `Xvfb -displayfd` with one screen of the given size; check running().
  XvfbServer(int width = 1280, int height = 1024);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return pid_ > 0 && !display_.empty(); }
  /// ":N", ready to be put in DISPLAY.
  const std::string& display() const { return display_; }
  /// Why it is not running.
  const std::string& error() const { return error_; }

  /// Points DISPLAY at this server and asks for Mesa's software rasteriser and a silent audio
  /// driver, so runs match on every machine.
  void UseForThisProcess() const;

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace platform
