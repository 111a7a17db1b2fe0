// ParticleSystem: bursts and streams of coloured particles simulated on the CPU in world space,
// with lifetime, speed, gravity, and size and colour over life, kept in a fixed pool.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/NotCopied.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Component.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;  // units per second
  float age = 0.0f;  // seconds
  float lifetime = 1.0f;
  float size = 0.0f;  // current diameter in units
  Color color;        // current colour
};

class ParticleSystem : public Component {
 public:
  // Scene-set.
  bool playOnAwake = false;
  bool looping = false;
  float duration = 1.0f;        // seconds of emission per cycle
  int burstCount = 20;          // emitted at the start of every cycle
  float rateOverTime = 0.0f;    // further particles per second while emitting
  int maxParticles = 200;       // the pool size; emission beyond it is dropped
  float startLifetime = 1.0f;   // seconds
  float startSpeed = 5.0f;      // units per second
  float speedVariation = 0.3f;  // each particle's speed is startSpeed * (1 +- this)
  float startSize = 0.2f;
  float endSize = 0.0f;         // size at the end of life; the size runs linearly in between
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float gravityModifier = 1.0f;  // times 9.81 units per second squared, downward
  float shapeAngle = 30.0f;      // half-angle in degrees of the cone around the object's up; 180 a sphere
  bool additive = false;         // drawn by adding light (sparks, glows) instead of covering what is behind

  /// Restarts: clears live particles, begins a new cycle and emits its burst at once.
  void Play();
  /// Ends emission; live particles fade out over their remaining life.
  void Stop();
  void Clear() { run_.particles.clear(); }
  /// True from Play until Stop, or for a non-looping system until its cycle has ended and its
  /// last particle has died.
  bool isPlaying() const { return run_.playing; }
  bool isEmitting() const { return run_.emitting; }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  std::span<const Particle> particles() const { return run_.particles; }

  /// Advances the simulation by `dt` seconds (Update does this with the frame length).
  void Simulate(float dt);

  void Awake();
  void OnEnable();
  void OnDisable();
  void Update();

 private:
  void Emit(int count);

  // A copy has the settings and plays nothing yet.
  struct Running {
    std::vector<Particle> particles;
    RandomGenerator random;  // own generator: effects must not shift the game's random draws
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
    bool playing = false;
    bool emitting = false;
  };
  NotCopied<Running> run_;
};

}  // namespace engine
