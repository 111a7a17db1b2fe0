// WebInputSource: the browser's events on the game's canvas as the engine's per-frame input:
// touches as fingers (several, each with its own id), the mouse as the primary pointer, keys
// from the keyboard. Positions are drawing-buffer pixels (device pixels), y up from the bottom left.
#pragma once

#include <emscripten/html5.h>

#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "platform/InputLatch.h"

namespace platform::web {

class WebInputSource final : public engine::InputSource {
 public:
  /// Listens on the canvas with this CSS selector ("#canvas") and on the window for keys.
  explicit WebInputSource(const char* canvas);
  ~WebInputSource() override;
  WebInputSource(const WebInputSource&) = delete;
  WebInputSource& operator=(const WebInputSource&) = delete;

  void Poll(engine::RawInput& frame) override;

  /// The engine's key for a KeyboardEvent.code ("KeyS", "ArrowLeft", "Digit3"); KeyCode::None
  /// for keys the game does not read.
  static engine::KeyCode KeyFor(std::string_view code);
  /// Escape went down since the last call (the backend's pause key).
  bool TakeEscape();

 private:
  struct Finger {
    long browserId;
    int fingerId;
    engine::Vector2 position;
    InputLatch latch;
    bool canceled = false;
  };

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);

  engine::Vector2 ToPixels(long cssX, long cssY) const;
  void DrawingSize(int& width, int& height) const;
  void ReleaseAll();

  const char* canvas_;
  HeldKeysAndButtons held_;
  engine::Vector2 mousePosition_;
  std::vector<Finger> fingers_;
  int nextFingerId_ = 0;
  bool escape_ = false;
};

}  // namespace platform::web
