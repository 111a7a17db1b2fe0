/*
 * Simulates particles on the CPU, one step per Update. Each step first ages, moves and recolours
 * the live particles, then emits new ones, so a newcomer starts at age 0 and first moves in the
 * next step. Awake seeds the generator and reserves the pool before it may call Play.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() { ActiveList<ParticleSystem>::Join(this); }
void ParticleSystem::OnDisable() { ActiveList<ParticleSystem>::Leave(this); }

void ParticleSystem::Awake() {
  // Seeding by instance id gives each system its own sequence.
  run_.random.InitState(0x5EEDu + static_cast<uint32_t>(GetInstanceID()));
  // A negative limit would turn into a huge size in the cast.
  run_.particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  run_.particles.clear();
  run_.cycleTime = 0.0f;
  run_.emitDebt = 0.0f;
  run_.playing = true;
  run_.emitting = true;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  run_.playing = false;
  run_.emitting = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
  for (std::size_t i = 0; i < run_.particles.size();) {
    // After a removal `i` stays put, because the particle swapped into this slot has not been
    // stepped yet.
    Particle& p = run_.particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Swap-remove keeps the pool dense without moving the rest.
      p = run_.particles.back();
      run_.particles.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.size = Mathf::LerpUnclamped(startSize, endSize, life);
    p.color = Color::LerpUnclamped(startColor, endColor, life);
    ++i;
  }

  if (run_.emitting) {
    run_.cycleTime += dt;
    run_.emitDebt += rateOverTime * dt;
    // Whole particles are emitted and the fraction carries over: 50 per second over 0.03 s makes
    // 1.5, so one now and 0.5 kept.
    const int due = static_cast<int>(run_.emitDebt);
    run_.emitDebt -= static_cast<float>(due);
    Emit(due);
    if (run_.cycleTime >= duration) {
      if (looping) {
        // Keeps the overshoot, so bursts do not drift later with each cycle.
        run_.cycleTime -= duration;
        Emit(burstCount);
      } else {
        run_.emitting = false;
      }
    }
  }
  if (!run_.emitting && run_.particles.empty()) run_.playing = false;
}

void ParticleSystem::Emit(int count) {
  if (!gameObject()) return;
  const Transform* t = transform();
  const Vector3 origin = t->position();
  const float cosLimit = Mathf::Cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
  count = std::min(count, maxParticles - static_cast<int>(run_.particles.size()));
  for (int n = 0; n < count; ++n) {
    // A uniform direction on the sphere, kept when it falls inside the cone around local up.
    Vector3 local = run_.random.onUnitSphere();
    if (local.y < cosLimit) {
      // Drawing the height evenly between the limit and 1 spreads directions evenly over the
      // cone's cap; `r` then restores unit length. At 30 degrees the limit is about 0.866.
      const float y = Mathf::LerpUnclamped(cosLimit, 1.0f, run_.random.value());
      const Vector3 side = Vector3(local.x, 0.0f, local.z).normalized();
      const float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - y * y));
      local = side == Vector3::zero() ? Vector3::up() : Vector3(side.x * r, y, side.z * r);
    }
    const float speed = startSpeed * (1.0f + speedVariation * run_.random.Range(-1.0f, 1.0f));
    Particle p;
    p.position = origin;
    p.velocity = t->TransformDirection(local) * speed;
    // Keeps the division by lifetime in Simulate away from zero.
    p.lifetime = Mathf::Max(startLifetime, 0.0001f);
    p.size = startSize;
    p.color = startColor;
    run_.particles.push_back(p);
  }
}

}  // namespace engine
