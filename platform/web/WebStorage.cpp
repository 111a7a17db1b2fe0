/*
 * Requests to save are merged so that one copy to IndexedDB runs at a time. The JavaScript
 * functions start the asynchronous work and report back through the two exported C functions,
 * which update the one shared SyncState.
 */
#include "platform/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

EM_JS(void, WebStorageMount, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.error("vellmark: cannot mount " + path + " on IndexedDB: " + e);
    // Reports back even on failure, so the waiting `ready` still runs.
    Module._vellmark_storage_loaded(0);
    return;
  }
  FS.syncfs(true, (error) => {
    if (error) console.error("vellmark: cannot read the saved data from IndexedDB: " + error);
    Module._vellmark_storage_loaded(error ? 0 : 1);
  });
});

EM_JS(void, WebStorageSync, (), {
  FS.syncfs(false, (error) => {
    if (error) console.error("vellmark: cannot write the saved data to IndexedDB: " + error);
    Module._vellmark_storage_synced(error ? 0 : 1);
  });
});

namespace platform::web {
namespace {

struct SyncState {
  bool running = false;
  bool again = false;
  int completed = 0;
  void (*ready)() = nullptr;
};

SyncState& State() {
  static SyncState state;
  return state;
}

}  // namespace

void WebStorage::Mount(const std::string& folder, void (*ready)()) {
  // Stored before mounting, because a failed mount calls back before WebStorageMount returns.
  State().ready = ready;
  WebStorageMount(folder.c_str());
}

void WebStorage::RequestSync() {
  SyncState& s = State();
  if (s.running) {
    // Three requests during one copy lead to a single further copy, which takes in all their
    // writes.
    s.again = true;
    return;
  }
  s.running = true;
  s.again = false;
  WebStorageSync();
}

int WebStorage::completedSyncs() { return State().completed; }

bool WebStorage::pending() { return State().running || State().again; }

}  // namespace platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void vellmark_storage_loaded(int) {
  if (void (*ready)() = platform::web::State().ready) {
    // Cleared before the call, so it cannot run twice.
    platform::web::State().ready = nullptr;
    ready();
  }
}

EMSCRIPTEN_KEEPALIVE void vellmark_storage_synced(int ok) {
  platform::web::SyncState& s = platform::web::State();
  // Must be cleared before RequestSync below, which would otherwise only set `again` and start
  // nothing.
  s.running = false;
  if (ok) ++s.completed;
  if (s.again) platform::web::WebStorage::RequestSync();
}

}  // extern "C"
