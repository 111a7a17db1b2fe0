// A service that lives in a World and takes part in its frame: input, physics, rendering, sound.
// The World creates each system on first use and tears them down after every object is gone.
#pragma once

namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Step 1 of the frame: take this frame's snapshot.
  virtual void BeginFrame() {}
  /// After FixedUpdate and the fixed-step routines of each fixed step; dt in seconds.
  virtual void FixedStep(float /*dt*/) {}
  /// After LateUpdate; skipped in headless runs.
  virtual void Render() {}
  /// Last step of the frame, after destroyed objects are removed.
  virtual void EndFrame() {}
};

}  // namespace engine
