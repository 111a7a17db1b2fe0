/*
 * Starts Xvfb as a child process and waits in the constructor until it reports its display number
 * through a pipe. A failure does not throw: it leaves the display empty and a reason in the error
 * text. The child is stopped by the destructor even when it never reported a display.
 */
#include "platform/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace platform {
namespace {

constexpr int kStartTimeoutMs = 10000;

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return;
  }
  // Xvfb writes the display number it chose to the descriptor we name, once it accepts clients.
  const std::string fd = std::to_string(pipeFds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn call
  // is over.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go, or an Xvfb that exits early would show up only
  // as a timeout and not as end of file.
  close(pipeFds[1]);
  if (spawned != 0) {
    pid_ = -1;
    close(pipeFds[0]);
    error_ = "cannot start Xvfb (install xvfb)";
    return;
  }
  std::string number;
  pollfd ready{pipeFds[0], POLLIN, 0};
  // The timeout applies to each byte. Reading "7" and a newline gives ":7".
  while (poll(&ready, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(pipeFds[0]);
  if (number.empty()) {
    error_ = "Xvfb started but reported no display";
    return;
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Collects the exit status, so no zombie process is left behind.
  waitpid(pid_, &status, 0);
}

void XvfbServer::UseForThisProcess() const {
  setenv("DISPLAY", display_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace platform
