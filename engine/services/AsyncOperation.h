// The handle of a scene load or unload that completes over several frames; game code polls it,
// typically from a timed routine.
#pragma once

#include <memory>

namespace engine {

struct Scene;

class AsyncOperation {
 public:
  /// 0 when requested, 1 once the operation is complete.
  float progress() const { return state_ ? state_->progress : 1.0f; }
  bool isDone() const { return !state_ || state_->done; }
  /// The scene being loaded or unloaded; null until a load has created it, and for a request
  /// that was refused (which reads as done at once).
  Scene* scene() const { return state_ ? state_->scene : nullptr; }

 private:
  friend class SceneManagerSystem;
  struct State {
    float progress = 0.0f;
    bool done = false;
    Scene* scene = nullptr;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
