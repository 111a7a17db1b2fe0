// Game time as components read it. Times are seconds; the World advances the clock once per frame.
// Inside a fixed step, deltaTime reads the fixed step length.
#pragma once

namespace engine {

struct Clock {
  double time = 0.0;            // scaled game time since start
  double unscaledTime = 0.0;    // frame lengths summed, ignoring the time scale
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  int frameCount = 0;
  int targetFrameRate = -1;     // -1: the platform's default pacing
  bool inFixedStep = false;
};

class Time {
 public:
  static float time() { return static_cast<float>(clock().time); }
  static float deltaTime() { return clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime; }
  static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
  static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
  static float realtimeSinceStartup() { return static_cast<float>(clock().realtimeSinceStartup); }
  static float fixedTime() { return static_cast<float>(clock().fixedTime); }
  static float fixedDeltaTime() { return clock().fixedDeltaTime; }
  static float timeScale() { return clock().timeScale; }
  static int frameCount() { return clock().frameCount; }
  static int targetFrameRate() { return clock().targetFrameRate; }

  static void SetTimeScale(float scale) { clock().timeScale = scale < 0.0f ? 0.0f : scale; }
  static void SetFixedDeltaTime(float seconds) { clock().fixedDeltaTime = seconds; }
  static void SetTargetFrameRate(int fps) { clock().targetFrameRate = fps; }

  /// The clock of the world being ticked; a default clock when there is none.
  static Clock& clock();
  static void Use(Clock* clock);
};

}  // namespace engine
