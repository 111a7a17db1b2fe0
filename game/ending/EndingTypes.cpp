/*
 * Enters the component types of the level ending in the engine's type registry, each under a text
 * name with its fields and, for some, its operations. The names are plain strings beside member
 * pointers, so renaming a C++ member leaves the registered name as it was.
 */
#include "game/ending/EndingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/ending/CameraShake.h"
#include "game/ending/FinishTrigger.h"
#include "game/ending/LevelEnding.h"
#include "game/ending/LevelEndingMultiplier.h"
#include "game/ending/Meta.h"
#include "game/ending/RagdollActivator.h"
#include "game/ending/RagdollBones.h"

void RegisterEndingTypes() {
  // Held by reference, so that the entries land in the shared registry and not in a copy.
  auto& registry = engine::TypeRegistry::Get();
  registry.Register<LevelEndingMultiplier>("LevelEndingMultiplier")
      .Field("collectible", &LevelEndingMultiplier::collectible)
      .Field("mesh", &LevelEndingMultiplier::mesh)
      .Field("white", &LevelEndingMultiplier::white)
      .Field("multiplyAmount", &LevelEndingMultiplier::multiplyAmount)
      .Field("textLabel", &LevelEndingMultiplier::textLabel)
      .Field("playerLayer", &LevelEndingMultiplier::playerLayer)
      .Operation("Collision", &LevelEndingMultiplier::Collision);
  // These are settings only, with no operation registered for the type.
  registry.Register<LevelEnding>("LevelEnding")
      .Field("_hueShiftSpeed", &LevelEnding::_hueShiftSpeed)
      .Field("_saturation", &LevelEnding::_saturation)
      .Field("_value", &LevelEnding::_value)
      .Field("levelEndingMultiplier", &LevelEnding::levelEndingMultiplier)
      .Field("minScaleY", &LevelEnding::minScaleY)
      .Field("maxScaleY", &LevelEnding::maxScaleY)
      .Field("minScaleZ", &LevelEnding::minScaleZ)
      .Field("maxScaleZ", &LevelEnding::maxScaleZ)
      .Field("amount", &LevelEnding::amount);
  registry.Register<Meta>("Meta").Field("particles", &Meta::particles).Operation("WinAnimation", &Meta::WinAnimation);
  registry.Register<FinishTrigger>("FinishTrigger")
      .Field("playerLayer", &FinishTrigger::playerLayer)
      .Field("onEnter", &FinishTrigger::onEnter);
  // The two templates are listed, but not the spawned copies: that list is cleared in Awake and
  // filled during play.
  registry.Register<ActivateRagdoll>("ActivateRagdoll")
      .Field("ragdoll", &ActivateRagdoll::ragdoll)
      .Field("bike", &ActivateRagdoll::bike);
  // The operation "ActivateRagdoll" shares its name with the type registered just above; one is a
  // method of RagdollActivator, the other a class.
  registry.Register<RagdollActivator>("RagdollActivator")
      .Field("Ragdoll", &RagdollActivator::Ragdoll)
      .Field("sittingCharacter", &RagdollActivator::sittingCharacter)
      .Operation("ActivateRagdoll", &RagdollActivator::ActivateRagdoll)
      .Operation("Prepare", &RagdollActivator::Prepare);
  registry.Register<RagdollBones>("RagdollBones").Field("bones", &RagdollBones::bones);
  // shakeDuration is the running countdown as well as a field, so a value above zero set through
  // it starts a shake without a win, around the place stored in OnEnable.
  registry.Register<CameraShake>("CameraShake")
      .Field("camTransform", &CameraShake::camTransform)
      .Field("shakeDuration", &CameraShake::shakeDuration)
      .Field("shakeAmount", &CameraShake::shakeAmount)
      .Field("decreaseFactor", &CameraShake::decreaseFactor);
}
