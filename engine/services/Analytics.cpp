/*
 * Turns level starts and finishes into compact JSON lines and appends them to a local file. The
 * static calls find the current World's system, which stamps each event with the clock's realtime
 * and UTC, then hands the text to one append path. That path makes room first and writes second,
 * and a failure there costs only the event.
 */
#include "engine/services/Analytics.h"

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"

namespace engine {
namespace {

using nlohmann::json;

std::string UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

AnalyticsSystem::AnalyticsSystem(World& world) : world_(world) {}

void AnalyticsSystem::LevelStarted(std::string_view level) {
  if (!enabled) return;
  json event = {{"event", "level_started"}, {"level", level}};
  event["realtime"] = world_.clock().realtimeSinceStartup;
  event["utc"] = UtcNow();
  // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8 in
  // the level text, where the default would throw.
  Append(event.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AnalyticsSystem::LevelFinished(bool completed, float score, std::string_view level) {
  if (!enabled) return;
  json event = {{"event", "level_finished"}, {"completed", completed}, {"score", score}, {"level", level}};
  event["realtime"] = world_.clock().realtimeSinceStartup;
  event["utc"] = UtcNow();
  Append(event.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AnalyticsSystem::Append(const std::string& line) {
  if (path_.empty()) path_ = Application::persistentDataPath() + "/" + kFileName;
  // The extra byte is the newline AppendLine adds. If rotation fails the append is skipped, so the
  // file stays within its limit.
  std::string problem = RotateIfFull(line.size() + 1);
  if (problem.empty()) {
    FileResult written = AppendLine(path_, line);
    if (!written) problem = written.error;
  }
  // One report per run of failures, so a read-only folder does not flood the log.
  if (!problem.empty() && !lastWriteFailed_) Log::Error(path_ + ": " + problem + "; analytics event lost");
  lastWriteFailed_ = !problem.empty();
}

std::string AnalyticsSystem::RotateIfFull(std::size_t lineBytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  // With a limit of 1048576 and a file of 1048500 bytes, 76 more still fit, while 77 rotate first.
  if (error || size + lineBytes <= maxFileBytes) return {};  // no file yet, or room left
  std::filesystem::rename(path_, path_ + ".1", error);
  return error ? "cannot move the full file to " + path_ + ".1: " + error.message() : std::string();
}

namespace {
AnalyticsSystem* System() {
  World* world = World::Current();
  return world ? &world->System<AnalyticsSystem>() : nullptr;
}
}  // namespace

void Analytics::LevelStarted(std::string_view level) {
  if (AnalyticsSystem* s = System()) s->LevelStarted(level);
}

void Analytics::LevelFinished(bool completed, float score, std::string_view level) {
  if (AnalyticsSystem* s = System()) s->LevelFinished(completed, score, level);
}

// Creates the system if needed, so switching off before the first event holds.
void Analytics::SetEnabled(bool enabled) {
  if (AnalyticsSystem* s = System()) s->enabled = enabled;
}

}  // namespace engine
