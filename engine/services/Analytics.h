// Level start and end reports, appended as one JSON object per line to "analytics.jsonl" in
// the data folder, rotated at a size limit. Switchable; a file that cannot be written is
// reported, never fatal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

class AnalyticsSystem final : public WorldSystem {
 public:
  explicit AnalyticsSystem(World& world);

  /// `level` is the level number as decimal text.
  void LevelStarted(std::string_view level);
  /// `completed` is the outcome (true: won); `score` any number the game reports.
  void LevelFinished(bool completed, float score, std::string_view level);

  bool enabled = true;
  /// Bytes: a line that would take the file past this first moves it to "analytics.jsonl.1",
  /// replacing the one kept there, so the local queue keeps at most two files' worth of events.
  std::uintmax_t maxFileBytes = 1 << 20;
  /// The file in use: set when the first event is written.
  const std::string& filePath() const { return path_; }

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  void Append(const std::string& line);
  /// Empty, or why the full file could not be moved aside.
  std::string RotateIfFull(std::size_t lineBytes);

  World& world_;
  std::string path_;
  bool lastWriteFailed_ = false;
};

/// The current World's analytics; without a World, calls do nothing.
class Analytics {
 public:
  static void LevelStarted(std::string_view level);
  static void LevelFinished(bool completed, float score, std::string_view level);
  static void SetEnabled(bool enabled);
};

}  // namespace engine
