/*
 * Shakes the camera by a fresh random offset each frame while shakeDuration counts down. WinGoal
 * stores the resting place and starts the countdown, and Update puts the camera back there.
 */
#include "game/ending/CameraShake.h"

#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

void CameraShake::Awake() {
  if (!camTransform) camTransform = transform();
}

void CameraShake::Start() { game = GameManager::Instance; }

void CameraShake::OnEnable() {
  if (camTransform) originalPos = camTransform->localPosition();
  events.Subscribe(GameManager::OnLevelWin, this, &CameraShake::WinGoal);
}

void CameraShake::OnDisable() { events.Clear(); }

void CameraShake::WinGoal() {
  if (!camTransform) return;
  originalPos = camTransform->localPosition();
  shakeDuration = 0.25f;
}

void CameraShake::Update() {
  engine::Transform* cam = camTransform.get();
  if (!cam) return;
  // With frames of 0.1 s, 0.25 runs to 0.15, 0.05 and -0.05; the next Update takes the negative
  // branch, which restores the place once and then rests at 0.
  if (shakeDuration > 0.0f) {
    cam->SetLocalPosition(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
    shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    // A countdown landing on exactly 0 would otherwise leave the camera off its place for good.
    if (shakeDuration == 0.0f) cam->SetLocalPosition(originalPos);
  } else if (shakeDuration < 0.0f) {
    shakeDuration = 0.0f;
    cam->SetLocalPosition(originalPos);
  }
}
