/*
 * Enters the track components and one enum in the type registry in a single pass. A field entry
 * ties a name to a data member and an operation entry ties a name to a method, so data can refer
 * to either by text.
 */
#include "game/stack/TrackTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/stack/DeformCollectible.h"
#include "game/stack/EnableOnTrigger.h"
#include "game/stack/LevelFailTrigger.h"
#include "game/stack/MagnetManager.h"
#include "game/stack/LightBulbColor.h"
#include "game/stack/MeshDeformer.h"
#include "game/stack/MultiplyGate.h"
#include "game/stack/MoveOnTriggerEnter.h"
#include "game/stack/RemoveOnTriggerEnter.h"
#include "game/stack/SqueezeObject.h"
#include "game/stack/SumGate.h"
#include "game/stack/TreasureChest.h"

void RegisterTrackTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // Gives the two Signum values their text names ahead of MultiplyGate, whose signum field takes
  // one of them.
  engine::RegisterEnum<Signum>("Signum", {{"Plus", Signum::Plus}, {"Minus", Signum::Minus}});
  // SetText and Sum are entered as operations, so they must stay members that can be called by
  // these names even where no C++ code calls them.
  registry.Register<MultiplyGate>("MultiplyGate")
      .Field("plusSprite", &MultiplyGate::plusSprite)
      .Field("minusSprite", &MultiplyGate::minusSprite)
      .Field("text", &MultiplyGate::text)
      .Field("amount", &MultiplyGate::amount)
      .Field("signum", &MultiplyGate::signum)
      .Field("playerLayer", &MultiplyGate::playerLayer)
      .Operation("SetText", &MultiplyGate::SetText)
      .Operation("Sum", &MultiplyGate::Sum);
  registry.Register<SqueezeObject>("SqueezeObject")
      .Field("characterLayer", &SqueezeObject::characterLayer)
      .Field("collectible", &SqueezeObject::collectible)
      .Field("target", &SqueezeObject::target)
      .Field("meshDeformer", &SqueezeObject::meshDeformer)
      .Field("force", &SqueezeObject::force);
  registry.Register<MagnetManager>("MagnetManager").Field("deformCollectible", &MagnetManager::deformCollectible);
  registry.Register<DeformCollectible>("DeformCollectible")
      .Field("magnet", &DeformCollectible::magnet)
      .Field("collectible", &DeformCollectible::collectible);
  registry.Register<LevelFailTrigger>("LevelFailTrigger")
      .Field("fail", &LevelFailTrigger::fail)
      .Field("collisionLayer", &LevelFailTrigger::collisionLayer);
  registry.Register<RemoveOnTriggerEnter>("RemoveOnTriggerEnter")
      .Field("collisionLayer", &RemoveOnTriggerEnter::collisionLayer);
  registry.Register<EnableOnTrigger>("EnableOnTrigger")
      .Field("enableObject", &EnableOnTrigger::enableObject)
      .Field("playerLayer", &EnableOnTrigger::playerLayer)
      .Field("animator", &EnableOnTrigger::animator);
  // There are no fields to list, but the entry is still needed: without it the name would be
  // unknown to the registry.
  registry.Register<SumGate>("SumGate");
  registry.Register<MeshDeformer>("MeshDeformer")
      .Field("freeWobble", &MeshDeformer::freeWobble)
      .Field("springForce", &MeshDeformer::springForce)
      .Field("damping", &MeshDeformer::damping)
      .Field("minY", &MeshDeformer::minY);
  // The animator and the coin count come from data; the private game reference is taken from
  // GameManager::Instance in Start, and the parameter name in openKey is fixed at compile time.
  registry.Register<TreasureChest>("TreasureChest")
      .Field("anim", &TreasureChest::anim)
      .Field("amountOfCoins", &TreasureChest::amountOfCoins);
  registry.Register<LightBulbColor>("LightBulbColor")
      .Field("multiplyAmount", &LightBulbColor::multiplyAmount)
      .Field("m_lightbulbMesh", &LightBulbColor::m_lightbulbMesh)
      .Field("m_lightMat", &LightBulbColor::m_lightMat)
      .Field("ps", &LightBulbColor::ps);
  registry.Register<MoveOnTriggerEnter>("MoveOnTriggerEnter")
      .Field("m_objects", &MoveOnTriggerEnter::m_objects)
      .Field("targets", &MoveOnTriggerEnter::targets);
}
