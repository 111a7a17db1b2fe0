#include "game/control/CharacterMovement.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ObstacleHitEvent.h"
#include "game/fx/SoundManager.h"
#include "game/stack/StackManager.h"

using engine::Vector3;

namespace {

constexpr float kStunSeconds = 1.0f;
// While no level is played the rider sinks at this speed until something holds it.
constexpr Vector3 kStandingVelocity{0.0f, -1.0f, 0.0f};

StackManager* Stack() { return StackManager::Instance.get(); }

}  // namespace

void CharacterMovement::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  // The trail starts inside the rider: the two must not push each other around.
  if (cream)
    for (const auto& bone : cream->bones)
      if (bone) engine::Physics::IgnoreLayerCollision(gameObject()->layer, bone->gameObject()->layer);
}

void CharacterMovement::Start() { game = GameManager::Instance; }

void CharacterMovement::OnEnable() {
  events.Subscribe(GameManager::OnLevelEnd, this, &CharacterMovement::LevelEnd);
  events.Subscribe(Cream::OnCreamLastBone, this, &CharacterMovement::NewCream);
  events.Subscribe(GameManager::OnPrepareLevel, this, &CharacterMovement::Prepare);
  events.Subscribe(GameManager::OnNextLevel, this, &CharacterMovement::StartLevel);
  events.Subscribe(ObstacleHitEvent::OnHitObstacle, this, &CharacterMovement::ObstaHit);
}

void CharacterMovement::OnDisable() { events.Clear(); }

void CharacterMovement::Update() {
  if (!m_move || !game || game->gameOver) return;
  if (engine::Input::GetMouseButtonUp(0) && currentCream) ReleaseCream();
  StackManager* stack = Stack();
  if (stack && stack->currentStackAmount > 0) {
    if (engine::Input::GetMouseButtonDown(0)) {
      stack->CharacterMovesUp();
      SpawnCream();
    }
    if (engine::Input::GetMouseButton(0)) {
      if (!currentCream) SpawnCream();
      const Vector3 here = transform()->position();
      if ((lastPos - here).sqrMagnitude() > spawnDistance) {
        lastPos = here;
        // Laying the last bone releases this trail through OnCreamLastBone.
        if (Cream* trail = currentCream.get()) trail->EnableNextBone(spawnPosition ? spawnPosition->position() : here);
      }
      move = true;
      return;
    }
  }
  move = false;
}

void CharacterMovement::FixedUpdate() {
  if (!game || !rb) return;
  const float dt = engine::Time::deltaTime();
  if (game->gameOver) {
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), engine::Quaternion::identity(),
                                                       std::min(1.0f, 5.0f * dt)));
    rb->SetVelocity(kStandingVelocity);
    return;
  }
  SetRotation();
  if (!m_move) return;
  if (engine::Input::GetMouseButton(0)) {
    StackManager* stack = Stack();
    if (stack && stack->CharacterMovesUp()) {
      const Vector3 target = (Vector3::up() * upForce + Vector3::forward() * forwardForce) * dt;
      rb->SetVelocity(Vector3::Lerp(rb->velocity(), target, std::min(1.0f, dt * acceleration)));
      AdjustVelocity();
      return;
    }
    ReleaseCream();
  }
  Vector3 v = rb->velocity();
  // Faster than cruise (down a ramp) keeps its speed.
  if (v.z < forwardSpeed) v.z = engine::Mathf::Lerp(v.z, forwardSpeed, std::min(1.0f, 5.0f * dt));
  rb->SetVelocity(v);
  AdjustVelocity();
}

void CharacterMovement::SetRotation() {
  const Vector3 v = rb->velocity();
  if (v != Vector3::zero()) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(v, Vector3::up());
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), look,
                                                       std::min(1.0f, engine::Time::deltaTime() * rotationSpeed)));
  }
  transform()->SetLocalEulerAngles({transform()->localEulerAngles().x, 0.0f, 0.0f});
}

void CharacterMovement::AdjustVelocity() {
  const Vector3 origin = groundChecker ? groundChecker->position() : transform()->position();
  if (engine::Physics::Raycast(origin, Vector3::down(), groundDistance, rampLayer) &&
      rb->velocity().magnitude() < maxVelocity) {
    mGrounded = true;
    const float pitch = transform()->localEulerAngles().x;
    // Nose down by more than 5 degrees: press into the ramp; steeper than 20, speed up too.
    if (pitch > 5.0f && pitch < 90.0f) {
      rb->AddForce(-transform()->up(), engine::ForceMode::VelocityChange);
      if (pitch > 20.0f)
        rb->AddForce(rb->velocity().normalized() * slopeAcceleration - transform()->up(), engine::ForceMode::VelocityChange);
    }
    return;
  }
  mGrounded = false;
}

void CharacterMovement::SpawnCream() {
  if (!cream) return;
  newestTrail = (newestTrail + 1) % kTrailsAtOnce;
  if (Cream* oldest = trails[newestTrail].get()) engine::Object::Destroy(oldest->gameObject());
  currentCream = engine::Instantiate(cream.get());
  trails[newestTrail] = currentCream;
  if (!currentCream) return;
  currentCream->gameObject()->SetActive(true);
  currentCream->transform()->SetPosition(transform()->position());
  currentCream->creamPosition = spawnPosition;
}

void CharacterMovement::ReleaseCream() {
  if (SoundManager::Instance) SoundManager::Instance->StopSounds();
  if (Cream* trail = currentCream.get()) {
    trail->EnableAll();
    trail->creamPosition = nullptr;
    currentCream = nullptr;
  }
}

void CharacterMovement::SetIdle(bool idle) {
  if (anim) anim->SetBool(idleHash, idle);
  if (animPedale) animPedale->SetBool(idleHash, idle);
}

// The trails are copies made in flight. Laying as many as can lie at once, and one more for the
// frame in which the oldest is being removed, then removing them, makes the storage they take
// (objects, bodies, joints, the world's lists) while the level is prepared rather than in its
// first flights. A frame later: the level this preparation builds has taken its storage by then.
engine::Routine CharacterMovement::MakeRoomForTrails() {
  co_await engine::NextFrame{};
  if (!cream) co_return;
  std::array<Cream*, kTrailsAtOnce + 1> copies{};
  for (Cream*& copy : copies) {
    if (!(copy = engine::Instantiate(cream.get()))) break;
    copy->gameObject()->SetActive(true);
    copy->LayEveryBone();
  }
  engine::Physics::SyncTransforms();
  for (Cream* copy : copies)
    if (copy) engine::Object::DestroyImmediate(copy->gameObject());
}

void CharacterMovement::Prepare() {
  ReleaseCream();
  StopAllCoroutines();
  StartCoroutine(MakeRoomForTrails());
  m_move = true;
  SetIdle(true);
}

void CharacterMovement::StartLevel() {
  ReleaseCream();
  StopAllCoroutines();
  m_move = true;
  SetIdle(false);
}

void CharacterMovement::LevelEnd() { SetIdle(true); }

void CharacterMovement::NewCream() { ReleaseCream(); }

void CharacterMovement::ObstaHit() {
  ReleaseCream();
  m_move = false;
  StartCoroutine(WaitForObstacle());
}

engine::Routine CharacterMovement::WaitForObstacle() {
  co_await engine::Seconds{kStunSeconds};
  m_move = true;
}
