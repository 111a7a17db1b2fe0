// FloatingJoystick: the on-screen stick that appears under the finger wherever it presses on the
// stick's area, and lets go when a level ends even if the finger is still down.
#pragma once

#include "engine/runtime/SubscriptionSet.h"
#include "engine/ui/Joystick.h"

class FloatingJoystick : public engine::Joystick {
 public:
  void Start();
  void OnEnable();
  void OnDisable();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  /// Presses and lifts the stick at once, so a finger held over the end steers no more.
  void LevelEnd();

 private:
  void ShowBackground(bool shown);

  engine::SubscriptionSet events;
};
