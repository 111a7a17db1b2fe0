#include "engine/services/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/runtime/Log.h"
#include "engine/services/BackgroundFileWriter.h"

namespace engine {
namespace {

struct DataPathState {
  std::string chosen;    // set by the program; empty means the default
  std::string resolved;  // what persistentDataPath hands out
  bool ready = false;
};

DataPathState& State() {
  static DataPathState state;
  return state;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string Application::DefaultDataPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.local/share";
  return WithoutTrailingSlash(base) + "/Vellmark";
}

const std::string& Application::persistentDataPath() {
  DataPathState& s = State();
  if (!s.ready) {
    s.ready = true;
    s.resolved = s.chosen.empty() ? DefaultDataPath() : s.chosen;
    std::error_code error;
    std::filesystem::create_directories(s.resolved, error);
    if (error) Log::Error("data folder " + s.resolved + ": cannot create it (" + error.message() + ")");
  }
  return s.resolved;
}

std::string Application::CheckPersistentDataPath() {
  const DataPathState& s = State();
  const std::string folder = s.ready ? s.resolved : s.chosen.empty() ? DefaultDataPath() : s.chosen;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "data folder " + folder + ": cannot create it (" + error.message() + ")";
  // Only a file actually made there shows that saves will land.
  std::string probe = folder + "/.vellmark-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "data folder " + folder + ": cannot write in it (" + std::strerror(errno) + ")";
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

void Application::SetPersistentDataPath(std::string path) {
  // A save still on its way belongs to the folder it was made for, which may go once this returns.
  FlushBackgroundWrites();
  DataPathState& s = State();
  s.chosen = path.empty() ? std::string() : WithoutTrailingSlash(std::move(path));
  s.ready = false;
}

ScopedPersistentDataPath::ScopedPersistentDataPath(std::string path) : previous_(State().chosen) {
  Application::SetPersistentDataPath(std::move(path));
}

ScopedPersistentDataPath::~ScopedPersistentDataPath() { Application::SetPersistentDataPath(previous_); }

}  // namespace engine
