// Developer aids placed in scenes: a frame-rate cap that sleeps, a sphere spawner under the held
// pointer, and a particle burst on every pointer release.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

class FrameRateLimiter : public engine::Behaviour {
 public:
  float MaxFrames = 9999.0f;  // the cap in frames per second; 60 or more does nothing

  void Update();
  /// Milliseconds to sleep in a frame of `frameLength` seconds, raising `maxFrames` to 4 first.
  static int SleepMilliseconds(float& maxFrames, float frameLength);
};

class SpawnCubes : public engine::Behaviour {
 public:
  void Update();

 private:
  float timer = 0.0f;  // held time since the last sphere; kept while the pointer is up
};

class PlayOnMouseUp : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;

  void Update();
};
