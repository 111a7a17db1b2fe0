/*
 * Runs a pickup from touch to magnet pull. OnTriggerStay starts a coroutine that plays sound and
 * effect, slides the piece toward its target and then gives it to MagnetManager, through which it
 * reaches the stack.
 */
#include "game/stack/SqueezeObject.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/fx/ParticlePool.h"
#include "game/fx/SoundManager.h"
#include "game/stack/MagnetManager.h"
#include "game/util/QuenbryUtils.h"

void SqueezeObject::Awake() { moveSpeed = engine::Time::fixedDeltaTime() * 5.0f; }

void SqueezeObject::OnTriggerStay(engine::Collider* other) {
  // Tested on every step of contact, so a piece touched before play allows it can still be
  // collected later. m_Squeezed keeps it from being collected twice.
  if (!other || !characterLayer.Contains(other->gameObject()->layer) || m_Squeezed) return;
  const GameManager* game = GameManager::Instance.get();
  if (!game || game->gameOver) return;
  StartCoroutine(MoveToTarget());
}

engine::Routine SqueezeObject::MoveToTarget() {
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayStackSound();
  if (ParticlePool* effects = ParticlePool::Instance.get(); effects && target) effects->Collect(target->position());
  m_Squeezed = true;
  if (!collectible || !target) co_return;
  StartCoroutine(Quenbry::Utils::QuenbryUtils::Bump(1.5f, collectible.get(), 8.0f, 0.0f));
  // The piece and its target are looked up again after every wait: the layout may be gone.
  for (;;) {
    engine::Transform* piece = collectible.get();
    engine::Transform* goal = target.get();
    if (!piece || !goal) co_return;
    // The share approach nears the goal without landing on it, so about 0.32 away counts as
    // arrived. With a share of 0.1, a slide from distance 1 takes 11 frames.
    if ((goal->position() - piece->position()).sqrMagnitude() <= 0.1f) break;
    piece->SetPosition(engine::Vector3::Lerp(piece->position(), goal->position(), moveSpeed));
    co_await waitFrame;
  }
  if (MagnetManager* magnets = MagnetManager::Instance.get()) magnets->SpawnDeformable(collectible.get());
}

void SqueezeObject::WobbleEffect(engine::Vector3 position) {
  if (MeshDeformer* deformer = meshDeformer.get()) deformer->AddDeformingForce(position, force);
}
