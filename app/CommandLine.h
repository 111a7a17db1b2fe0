// The game's command line: flags, their values and the usage text. Parsing never exits;
// the caller prints the error and the usage and exits 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool verbose = false;
  std::optional<int> frames;
  std::optional<uint32_t> seed;
  std::optional<int> autoplay;
  std::optional<int> botLosesEvery;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string dataDir;
  std::string scene;
  std::string screenshot;
  std::string record;
  std::string replay;
  std::string dumpScene;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage(const std::string& program);

}  // namespace app
