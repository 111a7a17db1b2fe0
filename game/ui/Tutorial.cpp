/*
 * Runs two lessons by switching the global time scale: inside the volume the game runs only while
 * the pointer is held, and a second after the rider leaves it the game stops until the pointer is
 * released. checkRelease selects between them.
 */
#include "game/ui/Tutorial.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

namespace {

// Time after leaving the volume before the release lesson begins, in game seconds.
constexpr float kReleaseDelay = 1.0f;

bool PointerHeld() { return engine::Input::GetMouseButton(0); }

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

}  // namespace

void Tutorial::Start() {
  player = engine::FindObjectOfType<Player>();
  if (!player) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (player->level < 2) {
    Show(extended, false);
  } else {
    Extend();
  }
}

void Tutorial::Extend() {
  if (meta) {
    // Dropping the tag as well keeps a search by the old tag from returning this finish.
    meta->tag = "Untagged";
    meta->SetActive(false);
  }
  Show(extended, true);
  engine::Object::Destroy(gameObject());
}

bool Tutorial::IsRider(const engine::Collider* other) const {
  return other && playerLayer.Contains(other->gameObject()->layer);
}

void Tutorial::OnTriggerStay(engine::Collider* other) {
  if (!IsRider(other) || checkRelease) return;
  if (PointerHeld()) {
    engine::Time::SetTimeScale(1.0f);
    Show(hintText, false);
  } else {
    engine::Time::SetTimeScale(0.0f);
    Show(hintText, true);
  }
}

void Tutorial::OnTriggerExit(engine::Collider* other) {
  if (IsRider(other)) checkRelease = true;
}

void Tutorial::Update() {
  if (checkRelease) {
    // Scaled time: the wait does not advance while the game is frozen.
    timer += engine::Time::deltaTime();
    if (timer < kReleaseDelay) return;
    // Keeps the volume from starting the hold lesson again once checkRelease is cleared below.
    if (coll) coll->SetEnabled(false);
    // The timer stays past the delay while time stands still, so this test repeats each frame
    // until the release.
    if (PointerHeld()) {
      engine::Time::SetTimeScale(0.0f);
      Show(hintText, false);
      Show(releaseHint, true);
    } else {
      engine::Time::SetTimeScale(1.0f);
      checkRelease = false;
      Show(releaseHint, false);
      Show(hintText, false);
    }
  } else if (PointerHeld()) {
    // Lifts the freeze from the frame update too, without waiting for a trigger callback.
    engine::Time::SetTimeScale(1.0f);
    Show(hintText, false);
  }
}
