// A fresh data folder per test, removed afterwards, and a world that ends before the folder
// choice is restored, so nothing is ever written to the user's real data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/scene/World.h"
#include "engine/services/Application.h"

namespace engine::testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ServicesTest : public ::testing::Test {
 protected:
  void Tick(int frames = 1) { world->Run(frames); }
  /// Ends the world (saving what it holds) and starts a new one on the same folder.
  void Restart() {
    world.reset();
    world = std::make_unique<World>();
  }
  std::string DataFile(const std::string& name) const { return folder.path() + "/" + name; }

  TemporaryFolder folder;
  ScopedPersistentDataPath dataPath{folder.path()};
  std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace engine::testing
