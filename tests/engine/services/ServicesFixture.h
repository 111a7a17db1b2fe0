// A fresh data folder per test, removed afterwards, and a world that ends before the folder
// choice is restored, so nothing is ever written to the user's real data folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

class ServicesTest : public ::testing::Test {
 protected:
  void Tick(int frames = 1) { world->Run(frames); }
  /// Ends the world (saving what it holds) and starts a new one on the same folder.
  void Restart() {
    world.reset();
    world = std::make_unique<World>();
  }
  std::string DataFile(const std::string& name) const { return folder.path() + "/" + name; }

  TempFolder folder;
  ScopedPersistentDataPath dataPath{folder.path()};
  std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace engine::testing
