/*
 * Defines the single event object that raisers and listeners share.
 */
#include "game/core/ObstacleHitEvent.h"

ObstacleEvent ObstacleHitEvent::OnHitObstacle;
