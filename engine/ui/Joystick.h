// Joystick: an on-screen stick. A finger pressed on the widget's area drags the knob inside
// the background ring; the widget reports horizontal and vertical values in -1..1, both 0 while
// it is not held. FixedJoystick is the plain widget that stays where the scene puts it.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// The axes a joystick reports; the other one reads 0.
enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  /// How far the knob may leave the centre, as a share of the background's radius.
  float range = 1.0f;
  /// Input shorter than this share of the radius reads 0, so a resting thumb does not creep.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  /// A snapped axis reads only -1, 0 or 1: the axis' part of the nearest of eight directions.
  bool snapX = false;
  bool snapY = false;
  /// The ring the knob moves in; its size sets the radius. Its pivot is the stick's centre.
  Ref<RectTransform> background;
  /// The thumb piece, anchored at the background's centre.
  Ref<RectTransform> knob;

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  /// Whether a pointer is steering the stick.
  bool isHeld() const { return hold_.held; }

  void Start();
  /// Takes the pointer when no other one holds the stick, and moves the knob to it.
  void OnPointerDown(PointerEventData& eventData) override;
  /// Follows the pointer that holds the stick; others are ignored.
  void OnDrag(PointerEventData& eventData) override;
  /// Lets go: values back to 0, knob centred.
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  Joystick() = default;
  Joystick(const Joystick&) = default;

 private:
  void Release();
  float Snapped(float value) const;

  // Run-time state: a copy of a held stick starts released.
  struct Hold {
    Vector2 input;
    bool held = false;
    int pointerId = 0;
  };
  NotCopied<Hold> hold_;
};

class FixedJoystick final : public Joystick {};

}  // namespace engine
