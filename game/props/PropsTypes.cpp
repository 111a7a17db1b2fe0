/*
 * Binds each prop type and its configurable members to the strings that scene and template files
 * use. Changing a string here cuts off files that hold the old one, while a C++ rename only needs
 * the member pointer updated. Private run state is left out, so it begins from its in-class
 * defaults.
 */
#include "game/props/PropsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/props/ApproachMovers.h"
#include "game/props/DeveloperAids.h"
#include "game/props/LevelEventProps.h"
#include "game/props/Markers.h"
#include "game/props/PathMovers.h"
#include "game/props/Turners.h"

void RegisterPropsTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // The start position stays unregistered, so it begins at the unset marker and is taken on the
  // first preparation.
  registry.Register<ResetPositionOnPrepareLevel>("ResetPositionOnPrepareLevel").Field("rb", &ResetPositionOnPrepareLevel::rb);
  registry.Register<DisableOnLevelEnd>("DisableOnLevelEnd");
  registry.Register<DisableOnPrepareLevel>("DisableOnPrepareLevel");
  registry.Register<MoveBetweenPoints>("MoveBetweenPoints")
      .Field("moveSpeed", &MoveBetweenPoints::moveSpeed)
      .Field("randomStart", &MoveBetweenPoints::randomStart)
      .Field("leftBoundary", &MoveBetweenPoints::leftBoundary)
      .Field("rightBoundary", &MoveBetweenPoints::rightBoundary)
      .Field("stopLayer", &MoveBetweenPoints::stopLayer);
  // Direction and reach are not exposed: they stay at world x and 6 units.
  registry.Register<MovingPlatform>("MovingPlatform").Field("speed", &MovingPlatform::speed);
  // With move registered, a file can have the glide already running; the operation lets scene
  // events start it by name.
  registry.Register<MoveToTarget>("MoveToTarget")
      .Field("stayActive", &MoveToTarget::stayActive)
      .Field("target", &MoveToTarget::target)
      .Field("move", &MoveToTarget::move)
      .Field("speed", &MoveToTarget::speed)
      .Field("disableOnReach", &MoveToTarget::disableOnReach)
      .Operation("MoveObject", &MoveToTarget::MoveObject);
  registry.Register<MoveUp>("MoveUp").Field("dy", &MoveUp::dy).Field("moveSpeed", &MoveUp::moveSpeed);
  // The angle y is left out because FixedUpdate reads it afresh before using it.
  registry.Register<Rotate>("Rotate")
      .Field("directionVector", &Rotate::directionVector)
      .Field("speed", &Rotate::speed)
      .Field("fixOneAxis", &Rotate::fixOneAxis)
      .Field("optionTwo", &Rotate::optionTwo);
  registry.Register<LookAtTarget>("LookAtTarget").Field("target", &LookAtTarget::target);
  registry.Register<FrameRateLimiter>("FrameRateLimiter").Field("MaxFrames", &FrameRateLimiter::MaxFrames);
  registry.Register<SpawnCubes>("SpawnCubes");
  registry.Register<PlayOnMouseUp>("PlayOnMouseUp").Field("ps", &PlayOnMouseUp::ps);
  registry.Register<Waypoints>("Waypoints").Field("waypoints", &Waypoints::waypoints);
  // Has no members, but needs an entry for files to attach it by name.
  registry.Register<Movement>("Movement");
}
