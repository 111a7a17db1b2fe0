// CharacterMovement: drives the rider's rigid body along the track. It rides forward at a cruise
// speed; while the finger is held and the stack holds pieces it flies up and forward instead,
// spending the stack and laying a trail behind it. It turns its nose along its velocity, is
// pressed onto downhill ramps, is stunned for a second by an obstacle, and stands outside play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/stack/Cream.h"

class CharacterMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;        // the rider's animations
  engine::Ref<engine::Animator> animPedale;  // the pedals'
  float forwardSpeed = 5.0f;     // cruise speed along world z, units per second
  float acceleration = 10.0f;    // how fast the flight velocity is blended in, per second
  float upForce = 300.0f;        // upward part of the flight target
  float forwardForce = 300.0f;   // forward part of the flight target
  float rotationSpeed = 10.0f;   // how fast the nose follows the velocity, per second
  engine::Ref<Cream> cream;      // the trail template
  engine::Ref<engine::Transform> spawnPosition;  // the nozzle
  float spawnDistance = 2.0f;    // squared distance travelled between two bones
  engine::Ref<engine::Transform> groundChecker;  // origin of the ramp check
  engine::LayerMask rampLayer;
  float groundDistance = 0.0f;
  bool m_move = false;           // false for 1 second after an obstacle hit
  bool mGrounded = false;        // result of the last ramp check
  float slopeAcceleration = 0.0f;  // extra downhill speed per physics step on steep ramps
  float maxVelocity = 0.0f;        // ramp handling acts only below this speed

  void Awake();
  void Start();
  void OnEnable();
  void OnDisable();
  void Update();
  void FixedUpdate();

  /// True in the frames in which the rider flies.
  bool flying() const { return move; }
  /// The trail being laid, or null.
  Cream* trail() const { return currentCream.get(); }

 private:
  void SetRotation();
  void AdjustVelocity();
  void SpawnCream();
  void ReleaseCream();
  engine::Routine MakeRoomForTrails();
  void SetIdle(bool idle);
  void Prepare();
  void StartLevel();
  void LevelEnd();
  void NewCream();
  void ObstaHit();
  engine::Routine WaitForObstacle();

  int idleHash = engine::Animator::StringToHash("idle");
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<Cream> currentCream;
  // A released trail lies for two seconds; these cover a fresh flight every third of a second.
  // Past that the oldest goes early, so that play never makes room for more than were laid
  // when the level was prepared.
  static constexpr std::size_t kTrailsAtOnce = 6;
  std::array<engine::Ref<Cream>, kTrailsAtOnce> trails;  // the newest at newestTrail
  std::size_t newestTrail = 0;
  engine::Vector3 lastPos;  // where the last bone was laid
  engine::Ref<GameManager> game;
  bool move = false;
  engine::SubscriptionSet events;
};
