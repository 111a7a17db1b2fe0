#include "engine/ui/Joystick.h"

#include <cmath>

namespace engine {
namespace {

// A snapped axis reads 0 when the stick points within 22.5 degrees of the other axis.
const float kSnapShare = std::sin(22.5f * 3.14159265f / 180.0f);

}  // namespace

float Joystick::Horizontal() const { return snapX ? Snapped(hold_.input.x) : hold_.input.x; }

float Joystick::Vertical() const { return snapY ? Snapped(hold_.input.y) : hold_.input.y; }

float Joystick::Snapped(float value) const {
  if (std::abs(value) <= hold_.input.magnitude() * kSnapShare) return 0.0f;
  return value > 0.0f ? 1.0f : -1.0f;
}

void Joystick::Start() { Release(); }

void Joystick::OnPointerDown(PointerEventData& eventData) {
  if (hold_.held) return;
  hold_.held = true;
  hold_.pointerId = eventData.pointerId;
  OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  if (!hold_.held || eventData.pointerId != hold_.pointerId || !background) return;
  const Vector2 radius = background->rect().size() * 0.5f;
  if (radius.x <= 0.0f || radius.y <= 0.0f) return;
  const Vector2 local = background->ScreenToLocal(eventData.position);
  Vector2 v = {local.x / radius.x, local.y / radius.y};
  if (axisOptions == AxisOptions::Vertical) v.x = 0.0f;
  if (axisOptions == AxisOptions::Horizontal) v.y = 0.0f;
  const float length = v.magnitude();
  if (length <= deadZone) v = Vector2::zero();
  else if (length > 1.0f) v = v / length;
  hold_.input = v;
  if (knob) knob->SetAnchoredPosition(Vector2::Scale(hold_.input, radius) * range);
}

// Any lifted pointer lets go, so that a release sent by the widget itself always takes effect.
void Joystick::OnPointerUp(PointerEventData&) { Release(); }

void Joystick::Release() {
  hold_.held = false;
  hold_.input = Vector2::zero();
  if (knob) knob->SetAnchoredPosition(Vector2::zero());
}

}  // namespace engine
