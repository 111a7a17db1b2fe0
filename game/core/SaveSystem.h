// SaveSystem: writes and reads the player profile, the file "/Vellmark.save" in the data folder.
// Saves replace the file atomically, so a crash mid-save keeps the previous profile intact.
#pragma once

#include <optional>
#include <string>

#include "game/core/PlayerData.h"

class Player;

class SaveSystem {
 public:
  /// The persistent data folder followed by "/Vellmark.save".
  static std::string SavePath();

  /// Writes the profile of `player`; a failure is logged and leaves the previous file as it was.
  static void SavePlayer(const Player& player);

  /// The saved profile, or none when the file holds no valid profile (logged once, with the
  /// file and the place). A missing file is first created with the defaults, silently.
  static std::optional<PlayerData> LoadPlayer();
};
