/*
 * Level events drive the swap while the component is enabled: a failure poses a copy of the
 * template like the sitting character and shows it, and preparation destroys that copy and shows
 * the character again.
 */
#include "game/ending/RagdollActivator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/ending/PoseCopy.h"

void RagdollActivator::Awake() {
  if (!ClaimInstance()) return;
}

void RagdollActivator::OnEnable() {
  events.Subscribe(GameManager::OnLevelFail, this, &RagdollActivator::ActivateRagdoll);
  events.Subscribe(GameManager::OnPrepareLevel, this, &RagdollActivator::Prepare);
}

void RagdollActivator::OnDisable() { events.Clear(); }

void RagdollActivator::ActivateRagdoll() {
  engine::GameObject* original = Ragdoll.get();
  engine::GameObject* sitting = sittingCharacter.get();
  if (!original || !sitting) return;
  original->transform()->SetPosition(sitting->transform()->position());
  engine::GameObject* copy = engine::Instantiate(original);
  tmpRagdoll = copy;
  // The pose is read before the sitting object is switched off, since only active descendants are
  // listed.
  SetRagdollRotations(copy, GetCharacterRotations(sitting));
  sitting->SetActive(false);
  copy->SetActive(true);
}

void RagdollActivator::Prepare() {
  // With no earlier failure tmpRagdoll is empty, and only the character is switched on.
  if (engine::GameObject* out = tmpRagdoll.get()) Destroy(out);
  if (engine::GameObject* sitting = sittingCharacter.get()) sitting->SetActive(true);
}
