#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      looping(other.looping),
      duration(other.duration),
      burstCount(other.burstCount),
      rateOverTime(other.rateOverTime),
      maxParticles(other.maxParticles),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      speedVariation(other.speedVariation),
      startSize(other.startSize),
      endSize(other.endSize),
      startColor(other.startColor),
      endColor(other.endColor),
      gravityModifier(other.gravityModifier),
      shapeAngle(other.shapeAngle),
      additive(other.additive) {}

void ParticleSystem::OnEnable() { ActiveList<ParticleSystem>::Join(this); }
void ParticleSystem::OnDisable() { ActiveList<ParticleSystem>::Leave(this); }

void ParticleSystem::Awake() {
  random_.InitState(0x5EEDu + static_cast<uint32_t>(GetInstanceID()));
  particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  particles_.clear();
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  playing_ = true;
  emitting_ = true;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Swap-remove keeps the pool dense without moving the rest.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.size = Mathf::LerpUnclamped(startSize, endSize, life);
    p.color = Color::LerpUnclamped(startColor, endColor, life);
    ++i;
  }

  if (emitting_) {
    cycleTime_ += dt;
    emitDebt_ += rateOverTime * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= duration) {
      if (looping) {
        cycleTime_ -= duration;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  if (!gameObject()) return;
  const Transform* t = transform();
  const Vector3 origin = t->position();
  const float cosLimit = Mathf::Cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  for (int n = 0; n < count; ++n) {
    // A uniform direction on the sphere, kept when it falls inside the cone around local up.
    Vector3 local = random_.onUnitSphere();
    if (local.y < cosLimit) {
      const float y = Mathf::LerpUnclamped(cosLimit, 1.0f, random_.value());
      const Vector3 side = Vector3(local.x, 0.0f, local.z).normalized();
      const float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - y * y));
      local = side == Vector3::zero() ? Vector3::up() : Vector3(side.x * r, y, side.z * r);
    }
    const float speed = startSpeed * (1.0f + speedVariation * random_.Range(-1.0f, 1.0f));
    Particle p;
    p.position = origin;
    p.velocity = t->TransformDirection(local) * speed;
    p.lifetime = Mathf::Max(startLifetime, 0.0001f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

}  // namespace engine
