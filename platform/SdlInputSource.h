// SdlInputSource: SDL's events as the engine's per-frame input: keys, the mouse as the primary
// pointer, real touches as fingers and a game controller's left stick and buttons. Positions are
// drawable pixels (high-DPI aware), y up from the bottom left.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/InputSource.h"
#include "platform/InputLatch.h"

namespace platform {

class SdlInputSource final : public engine::InputSource {
 public:
  explicit SdlInputSource(SDL_Window* window);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  /// Takes one event from SDL's queue; events that are not input are ignored.
  void HandleEvent(const SDL_Event& event);
  void Poll(engine::RawInput& frame) override;

  /// The engine's key for an SDL scancode; KeyCode::None for keys the game does not read.
  static engine::KeyCode KeyFor(SDL_Scancode scancode);

 private:
  using Latch = InputLatch;
  struct Finger {
    SDL_FingerID sdlId;
    int fingerId;
    engine::Vector2 position;
    Latch latch;
  };

  engine::Vector2 ToPixels(float windowX, float windowY) const;
  engine::Vector2 TouchToPixels(float x, float y) const;
  void DrawableSize(int& width, int& height) const;
  void ReleaseAll();
  void OpenController(int deviceIndex);

  SDL_Window* window_;
  HeldKeysAndButtons held_;
  engine::Vector2 mousePosition_;
  std::vector<Finger> fingers_;
  int nextFingerId_ = 0;
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace platform
