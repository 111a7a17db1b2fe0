// The scene-set fields every joystick variant registers, the engine's and the game's alike.
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Joystick.h"

namespace engine {

template <class T>
TypeBuilder<T>& JoystickFields(TypeBuilder<T>&& builder) {
  return builder.Field("range", &Joystick::range)
      .Field("deadZone", &Joystick::deadZone)
      .Field("axisOptions", &Joystick::axisOptions)
      .Field("snapX", &Joystick::snapX)
      .Field("snapY", &Joystick::snapY)
      .Field("background", &Joystick::background)
      .Field("knob", &Joystick::knob);
}

}  // namespace engine
