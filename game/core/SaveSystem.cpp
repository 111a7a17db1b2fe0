#include "game/core/SaveSystem.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"

namespace {

// A profile is a few hundred bytes; a file far larger is refused before it is read into memory.
constexpr std::size_t kLargestReadableFile = 64 * 1024;

bool WriteProfile(const std::string& path, const PlayerData& profile) {
  const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
  const engine::FileResult written = engine::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) engine::Log::Error(path + ": profile not saved, " + written.error);
  return written.ok;
}

std::optional<PlayerData> NoProfile(const std::string& path, const std::string& problem) {
  engine::Log::Warning(path + ": no profile loaded, " + problem);
  return std::nullopt;
}

}  // namespace

std::string SaveSystem::SavePath() { return engine::Application::persistentDataPath() + "/Vellmark.save"; }

void SaveSystem::SavePlayer(const Player& player) { WriteProfile(SavePath(), PlayerData(&player)); }

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  const std::string path = SavePath();
  std::string contents;
  engine::FileResult read = engine::ReadWholeFile(path, contents, kLargestReadableFile);
  if (read.missing) {
    // A first start leaves the default profile on disk, then reads it like any other.
    if (!WriteProfile(path, PlayerData(nullptr))) return std::nullopt;
    read = engine::ReadWholeFile(path, contents, kLargestReadableFile);
  }
  if (!read) return NoProfile(path, read.error);

  ProfileDecoding decoded = DecodeProfile(
      std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()));
  if (!decoded.profile) return NoProfile(path, decoded.problem);
  return decoded.profile;
}
