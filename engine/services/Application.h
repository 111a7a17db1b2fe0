// Where the game keeps what it stores between runs: the persistent data folder. By default the
// user's XDG data folder plus "/Vellmark"; the program points it elsewhere for --data-dir.
#pragma once

#include <string>

namespace engine {

class Application {
 public:
  /// The folder, without a trailing slash; created on first use. A folder that cannot be
  /// created is reported once and returned anyway, so later writes report their own failure.
  static const std::string& persistentDataPath();
  /// Empty when the folder exists (it is created if needed) and takes new files; else why not,
  /// naming the folder. Reports nothing itself, so a program can refuse to start with one line.
  static std::string CheckPersistentDataPath();
  /// Replaces the folder for the rest of the run; an empty path goes back to the default.
  /// Writes still in the background land in the old folder first.
  static void SetPersistentDataPath(std::string path);
  /// $XDG_DATA_HOME/Vellmark, or ~/.local/share/Vellmark when that is unset or relative.
  static std::string DefaultDataPath();
};

/// Points the data folder somewhere else while alive, then restores the previous choice.
class ScopedPersistentDataPath {
 public:
  explicit ScopedPersistentDataPath(std::string path);
  ~ScopedPersistentDataPath();
  ScopedPersistentDataPath(const ScopedPersistentDataPath&) = delete;
  ScopedPersistentDataPath& operator=(const ScopedPersistentDataPath&) = delete;

 private:
  std::string previous_;
};

}  // namespace engine
