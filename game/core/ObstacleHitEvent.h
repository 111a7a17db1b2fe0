// The class-wide obstacle hit event of ObstacleHandler. It sits below the stack and the sounds,
// since both the handler (which raises it) and the sound manager (which listens) must reach it.
#pragma once

#include "engine/runtime/Event.h"

/// The signature of the obstacle hit event: no arguments, no result.
using ObstacleDelegate = void();
using ObstacleEvent = engine::Event<>;

struct ObstacleHitEvent {
  /// Raised at the start of every obstacle hit in play, before the rider is pushed and the stack changes.
  static ObstacleEvent OnHitObstacle;
};
