#include "game/ending/EndingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/ending/CameraShake.h"
#include "game/ending/FinishTrigger.h"
#include "game/ending/Meta.h"
#include "game/ending/RagdollActivator.h"
#include "game/ending/RagdollBones.h"

void RegisterEndingTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Register<Meta>("Meta").Field("particles", &Meta::particles).Operation("WinAnimation", &Meta::WinAnimation);
  registry.Register<FinishTrigger>("FinishTrigger")
      .Field("playerLayer", &FinishTrigger::playerLayer)
      .Field("onEnter", &FinishTrigger::onEnter);
  registry.Register<ActivateRagdoll>("ActivateRagdoll")
      .Field("ragdoll", &ActivateRagdoll::ragdoll)
      .Field("bike", &ActivateRagdoll::bike);
  registry.Register<RagdollActivator>("RagdollActivator")
      .Field("Ragdoll", &RagdollActivator::Ragdoll)
      .Field("sittingCharacter", &RagdollActivator::sittingCharacter)
      .Operation("ActivateRagdoll", &RagdollActivator::ActivateRagdoll)
      .Operation("Prepare", &RagdollActivator::Prepare);
  registry.Register<RagdollBones>("RagdollBones").Field("bones", &RagdollBones::bones);
  registry.Register<CameraShake>("CameraShake")
      .Field("camTransform", &CameraShake::camTransform)
      .Field("shakeDuration", &CameraShake::shakeDuration)
      .Field("shakeAmount", &CameraShake::shakeAmount)
      .Field("decreaseFactor", &CameraShake::decreaseFactor);
}
