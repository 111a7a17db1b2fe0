// WebStorage: the game's data folder kept in the browser's IndexedDB. The folder is read from
// IndexedDB once before the game starts; every write into it is copied back, so closing the tab
// right after a save keeps the profile. Writes that come while a copy runs are copied after it.
#pragma once

#include <string>

namespace platform::web {

class WebStorage {
 public:
  /// Mounts `folder` on IndexedDB and fills it from there, then calls `ready` (once, later, from
  /// the browser's event loop). A storage the browser refuses (private mode, quota) is reported
  /// on the console; the game then runs with a folder that lasts as long as the page.
  static void Mount(const std::string& folder, void (*ready)());

  /// Copies the folder to IndexedDB now, or right after the copy that is running.
  static void RequestSync();
  /// Copies that have finished, and whether a write is still waiting for one.
  static int completedSyncs();
  static bool pending();
};

}  // namespace platform::web
