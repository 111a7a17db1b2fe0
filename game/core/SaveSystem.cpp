#include "game/core/SaveSystem.h"

#include <cstdint>
#include <span>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "engine/services/BackgroundFileWriter.h"
#include "engine/services/FileIo.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"

namespace {

// A profile is a few hundred bytes; a file far larger is refused before it is read into memory.
constexpr std::size_t kLargestReadableFile = 64 * 1024;

std::string ProfileBytes(const PlayerData& profile) {
  const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

int failedSaves = 0;  // main thread only: failures are reported there

void ReportNotSaved(const std::string& path, const engine::FileResult& failure) {
  ++failedSaves;
  engine::Log::Error(path + ": profile not saved, " + failure.error);
}

bool WriteProfileNow(const std::string& path, const PlayerData& profile) {
  const engine::FileResult written = engine::WriteFileAtomically(path, ProfileBytes(profile));
  if (!written) ReportNotSaved(path, written);
  return written.ok;
}

std::optional<PlayerData> NoProfile(const std::string& path, const std::string& problem) {
  engine::Log::Warning(path + ": no profile loaded, " + problem);
  return std::nullopt;
}

}  // namespace

std::string SaveSystem::SavePath() { return engine::Application::persistentDataPath() + "/Vellmark.save"; }

void SaveSystem::SavePlayer(const Player& player) {
  std::string path = SavePath();
  // The fsyncs would stall the frame that ends a level: the bytes are taken now, the disk is waited for elsewhere.
  engine::WriteFileInBackground(path, ProfileBytes(PlayerData(&player)),
                                [path](const engine::FileResult& failure) { ReportNotSaved(path, failure); });
}

void SaveSystem::Flush() { engine::FlushBackgroundWrites(); }

int SaveSystem::FailedSaves() { return failedSaves; }

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  Flush();  // the latest save, not the one before it
  const std::string path = SavePath();
  std::string contents;
  engine::FileResult read = engine::ReadWholeFile(path, contents, kLargestReadableFile);
  if (read.missing) {
    // A first start leaves the default profile on disk, then reads it like any other.
    if (!WriteProfileNow(path, PlayerData(nullptr))) return std::nullopt;
    read = engine::ReadWholeFile(path, contents, kLargestReadableFile);
  }
  if (!read) return NoProfile(path, read.error);

  ProfileDecoding decoded = DecodeProfile(
      std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()));
  if (!decoded.profile) return NoProfile(path, decoded.problem);
  return decoded.profile;
}
