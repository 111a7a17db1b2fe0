/*
 * Moves the joystick's ring to the pressing finger, shows it, and hides it on release, leaving the
 * steering itself to the base class.
 */
#include "game/control/FloatingJoystick.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/core/GameManager.h"

void FloatingJoystick::Start() {
  Joystick::Start();
  ShowBackground(false);
}

void FloatingJoystick::OnEnable() { events.Subscribe(GameManager::OnLevelEnd, this, &FloatingJoystick::LevelEnd); }

void FloatingJoystick::OnDisable() { events.Clear(); }

void FloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  // A second finger must not drag the ring away from the thumb that holds it.
  if (background && !isHeld()) {
    // The offset is in the ring's own units, so it is scaled to the parent's before being added:
    // 40 units at scale 0.5 move the ring by 20.
    const engine::Vector2 offset = background->ScreenToLocal(eventData.position);
    const engine::Vector3 scale = background->transform()->localScale();
    background->SetAnchoredPosition(background->anchoredPosition() + engine::Vector2::Scale(offset, {scale.x, scale.y}));
    ShowBackground(true);
  }
  Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData& eventData) {
  ShowBackground(false);
  Joystick::OnPointerUp(eventData);
}

// If no finger holds the stick, the press shows the ring and the lift hides it again.
void FloatingJoystick::LevelEnd() {
  engine::PointerEventData data;
  engine::ExecuteEvents::PointerDown(gameObject(), data);
  engine::ExecuteEvents::PointerUp(gameObject(), data);
}

void FloatingJoystick::ShowBackground(bool shown) {
  if (background) background->gameObject()->SetActive(shown);
}
