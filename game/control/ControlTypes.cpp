/*
 * Describes the control components to the engine's type registry, pairing a text name with each
 * listed enum value and data member. Enums go in through RegisterEnum; a component goes in through
 * Register, whose result takes a chain of Field calls. The compiler checks the member pointers but
 * not the text beside them, so a renamed member keeps its old registered name until the string is
 * changed too. Private runtime state, such as the trail CharacterMovement is laying, is not
 * listed.
 */
#include "game/control/ControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/JoystickFields.h"
#include "game/control/Character.h"
#include "game/control/CharacterMovement.h"
#include "game/control/FollowCamera.h"
#include "game/control/LeftRightCharacter.h"
#include "game/control/PedalSound.h"
#include "game/control/PipeRider.h"
#include "game/control/PipeSurface.h"
#include "game/control/PipeZone.h"
#include "game/control/SlopeMovement.h"
#include "game/control/StairClimb.h"
#include "game/control/FloatingJoystick.h"
#include "game/control/RigidbodyCharacter.h"
#include "game/control/RigidbodyInteraction.h"
#include "game/control/TouchMovement.h"

void RegisterControlTypes() {
  // The pairs are written out by hand, so a new enumerator has no registered name until it gets a
  // pair of its own here.
  engine::RegisterEnum<InputType>("InputType",
                                  {{"Touch", InputType::Touch}, {"Arrows", InputType::Arrows}, {"Mouse", InputType::Mouse}});
  engine::RegisterEnum<Direction>("Direction", {{"left", Direction::left},
                                                {"right", Direction::right},
                                                {"up", Direction::up},
                                                {"down", Direction::down},
                                                {"none", Direction::none}});

  // Held by reference, so that the registrations below land in the registry that Get returns and
  // not in a copy of it.
  auto& registry = engine::TypeRegistry::Get();
  registry.Register<TouchMovement>("TouchMovement")
      .Field("direction", &TouchMovement::direction)
      .Field("minMovement", &TouchMovement::minMovement)
      .Field("useTouch", &TouchMovement::useTouch)
      .Field("inputType", &TouchMovement::inputType)
      .Field("maxDelta", &TouchMovement::maxDelta)
      .Field("delta", &TouchMovement::delta);
  registry.Register<Character>("Character")
      .Field("Speed", &Character::Speed)
      .Field("JumpHeight", &Character::JumpHeight)
      .Field("Gravity", &Character::Gravity)
      .Field("GroundDistance", &Character::GroundDistance)
      .Field("DashDistance", &Character::DashDistance)
      .Field("Ground", &Character::Ground)
      .Field("Drag", &Character::Drag);
  // The list is written out in full although several names match those of Character: a field added
  // there does not appear here by itself.
  registry.Register<RigidbodyCharacter>("RigidbodyCharacter")
      .Field("Speed", &RigidbodyCharacter::Speed)
      .Field("JumpHeight", &RigidbodyCharacter::JumpHeight)
      .Field("GroundDistance", &RigidbodyCharacter::GroundDistance)
      .Field("Ground", &RigidbodyCharacter::Ground)
      .Field("joystick", &RigidbodyCharacter::joystick);
  registry.Register<RigidbodyInteraction>("RigidbodyInteraction").Field("pushPower", &RigidbodyInteraction::pushPower);
  // JoystickFields is handed the registration itself and stands in for a chain of Field calls.
  // FloatingJoystick declares no public data of its own, so nothing is added after it.
  engine::JoystickFields(registry.Register<FloatingJoystick>("FloatingJoystick"));
  // Registered ahead of LeftRightCharacter, whose currentMovement field has this type.
  engine::RegisterEnum<Movement>("Movement", {{"SlidePipe", Movement::SlidePipe}, {"TranslateSwipe", Movement::TranslateSwipe}});
  // Covers the public data members. The sideways speed, the half-width in force and the recorded
  // start position are private and worked out during play.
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
  // Required comes right after the field it belongs to, here cream and spawnPosition, so a new
  // Field must not be put between the two. The movement code still copes with either being null:
  // without cream SpawnCream returns before it makes a trail, and without spawnPosition the bones
  // are laid at the rider's own position. m_move and mGrounded are listed although play overwrites
  // them: Prepare sets the first to true, and every AdjustVelocity call sets the second.
  registry.Register<CharacterMovement>("CharacterMovement")
      .Field("anim", &CharacterMovement::anim)
      .Field("animPedale", &CharacterMovement::animPedale)
      .Field("forwardSpeed", &CharacterMovement::forwardSpeed)
      .Field("acceleration", &CharacterMovement::acceleration)
      .Field("upForce", &CharacterMovement::upForce)
      .Field("forwardForce", &CharacterMovement::forwardForce)
      .Field("rotationSpeed", &CharacterMovement::rotationSpeed)
      .Field("cream", &CharacterMovement::cream)
      .Required()
      .Field("spawnPosition", &CharacterMovement::spawnPosition)
      .Required()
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
  // The smoothed position and climb are left out: Snap works both out afresh from the target when
  // the camera is enabled and at each level preparation.
  registry.Register<FollowCamera>("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("offset", &FollowCamera::offset)
      .Field("lookAhead", &FollowCamera::lookAhead)
      .Field("lookHeight", &FollowCamera::lookHeight)
      .Field("sideFollow", &FollowCamera::sideFollow)
      .Field("heightLag", &FollowCamera::heightLag)
      .Field("sideLag", &FollowCamera::sideLag)
      .Field("keepInView", &FollowCamera::keepInView)
      .Field("seeAhead", &FollowCamera::seeAhead)
      .Field("clearance", &FollowCamera::clearance)
      .Field("maxClimb", &FollowCamera::maxClimb);
  // Required belongs to movement. The two steering components are not fields, because Awake finds
  // them on the same object by their currentMovement; that value therefore has to be in place
  // before Awake runs.
  registry.Register<PipeRider>("PipeRider")
      .Field("movement", &PipeRider::movement)
      .Required()
      .Field("seatDistance", &PipeRider::seatDistance);
  registry.Register<PipeSurface>("PipeSurface")
      .Field("radius", &PipeSurface::radius)
      .Field("length", &PipeSurface::length)
      .Field("arc", &PipeSurface::arc)
      .Field("segments", &PipeSurface::segments)
      .Field("rings", &PipeSurface::rings)
      .Field("flare", &PipeSurface::flare)
      .Field("zone", &PipeSurface::zone);
  // Registered by name alone, with no fields.
  registry.Register<PipeZone>("PipeZone");
  // Either reference may be null: without loop Update does nothing, and without rider the loop is
  // kept stopped.
  registry.Register<PedalSound>("PedalSound").Field("loop", &PedalSound::loop).Field("rider", &PedalSound::rider);
}
