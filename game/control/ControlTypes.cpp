#include "game/control/ControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/control/CharacterMovement.h"
#include "game/control/LeftRightCharacter.h"
#include "game/control/SlopeMovement.h"
#include "game/control/StairClimb.h"

void RegisterControlTypes() {
  auto& registry = engine::TypeRegistry::Get();
  engine::RegisterEnum<Movement>("Movement", {{"SlidePipe", Movement::SlidePipe}, {"TranslateSwipe", Movement::TranslateSwipe}});
  registry.Register<LeftRightCharacter>("LeftRightCharacter")
      .Field("m_levelEnding", &LeftRightCharacter::m_levelEnding)
      .Field("xConstraint", &LeftRightCharacter::xConstraint)
      .Field("obstacleLayer", &LeftRightCharacter::obstacleLayer)
      .Field("levelEndLayer", &LeftRightCharacter::levelEndLayer)
      .Field("pipeLayer", &LeftRightCharacter::pipeLayer)
      .Field("offset", &LeftRightCharacter::offset)
      .Field("force", &LeftRightCharacter::force)
      .Field("dampingForce", &LeftRightCharacter::dampingForce)
      .Field("currentMovement", &LeftRightCharacter::currentMovement);
  registry.Register<CharacterMovement>("CharacterMovement")
      .Field("anim", &CharacterMovement::anim)
      .Field("animPedale", &CharacterMovement::animPedale)
      .Field("forwardSpeed", &CharacterMovement::forwardSpeed)
      .Field("acceleration", &CharacterMovement::acceleration)
      .Field("upForce", &CharacterMovement::upForce)
      .Field("forwardForce", &CharacterMovement::forwardForce)
      .Field("rotationSpeed", &CharacterMovement::rotationSpeed)
      .Field("cream", &CharacterMovement::cream)
      .Field("spawnPosition", &CharacterMovement::spawnPosition)
      .Field("spawnDistance", &CharacterMovement::spawnDistance)
      .Field("groundChecker", &CharacterMovement::groundChecker)
      .Field("rampLayer", &CharacterMovement::rampLayer)
      .Field("groundDistance", &CharacterMovement::groundDistance)
      .Field("m_move", &CharacterMovement::m_move)
      .Field("mGrounded", &CharacterMovement::mGrounded)
      .Field("slopeAcceleration", &CharacterMovement::slopeAcceleration)
      .Field("maxVelocity", &CharacterMovement::maxVelocity);
  registry.Register<SlopeMovement>("SlopeMovement")
      .Field("_groundChecker", &SlopeMovement::_groundChecker)
      .Field("GroundDistance", &SlopeMovement::GroundDistance)
      .Field("slopeSpeed", &SlopeMovement::slopeSpeed)
      .Field("groundOffset", &SlopeMovement::groundOffset)
      .Field("GroundLayer", &SlopeMovement::GroundLayer);
  registry.Register<StairClimb>("StairClimb")
      .Field("groundLayer", &StairClimb::groundLayer)
      .Field("stepRayUpper", &StairClimb::stepRayUpper)
      .Field("stepRayLower", &StairClimb::stepRayLower)
      .Field("stepHeight", &StairClimb::stepHeight)
      .Field("stepSmooth", &StairClimb::stepSmooth)
      .Field("maxDist", &StairClimb::maxDist);
}
