// SaveSystem: writes and reads the player profile, the file "/Vellmark.save" in the data folder.
// Saves replace the file atomically, so a crash mid-save keeps the previous profile intact, and
// reach the disk off the calling thread, so a frame that saves never waits for it.
#pragma once

#include <optional>
#include <string>

#include "game/core/PlayerData.h"

class Player;

class SaveSystem {
 public:
  /// The persistent data folder followed by "/Vellmark.save".
  static std::string SavePath();

  /// Takes the profile of `player` now and writes it in the background. A failure leaves the
  /// previous file as it was and is logged at the next save, load or Flush.
  static void SavePlayer(const Player& player);

  /// Returns once every save made so far is on disk (or logged as failed).
  static void Flush();

  /// How many saves of this run have been logged as failed; a run that ends with any of them
  /// must not tell the player the profile was saved.
  static int FailedSaves();

  /// The saved profile, once any save still on its way has landed, or none when the file holds
  /// no valid profile (logged once, with the file and the place). A missing file is first
  /// created with the defaults, silently.
  static std::optional<PlayerData> LoadPlayer();
};
