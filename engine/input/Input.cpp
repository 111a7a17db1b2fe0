/*
 * Forwards each static query to the InputSystem of the current world and keeps no input state of
 * its own. Every call looks the system up afresh, so queries follow a change of the current world
 * at once. When there is no world the answer is a neutral value: no touches, false, a zero vector
 * or axis, or the default screen size.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Null without a current world, so callers test the pointer before they use it.
const InputSystem* Snapshot() {
  World* world = World::Current();
  return world ? &world->System<InputSystem>() : nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& all = touches();
  // The range check comes before the cast, which would turn -1 into a huge index.
  return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() {
  // Static, so that the reference returned without a world stays valid after the call.
  static const std::vector<Touch> none;
  const InputSystem* s = Snapshot();
  return s ? s->touches() : none;
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = Snapshot();
  return s && s->PointerHeld(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = Snapshot();
  return s && s->PointerDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = Snapshot();
  return s && s->PointerUp(button);
}

Vector2 Input::mousePosition() {
  const InputSystem* s = Snapshot();
  return s ? s->pointerPosition() : Vector2::zero();
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* s = Snapshot();
  return s && s->KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* s = Snapshot();
  return s && s->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* s = Snapshot();
  return s && s->KeyUp(key);
}

float Input::GetAxis(std::string_view axisName) {
  const InputSystem* s = Snapshot();
  return s ? s->Axis(axisName) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName) {
  const InputSystem* s = Snapshot();
  return s ? s->AxisRaw(axisName) : 0.0f;
}

bool Input::GetButton(std::string_view buttonName) {
  const InputSystem* s = Snapshot();
  return s && s->ButtonHeld(buttonName);
}

bool Input::GetButtonDown(std::string_view buttonName) {
  const InputSystem* s = Snapshot();
  return s && s->ButtonDown(buttonName);
}

bool Input::GetButtonUp(std::string_view buttonName) {
  const InputSystem* s = Snapshot();
  return s && s->ButtonUp(buttonName);
}

int Screen::width() {
  const InputSystem* s = Snapshot();
  // The fallback is read from a default RawInput, so it follows that struct's own default size.
  return s ? s->screenWidth() : RawInput{}.screenWidth;
}

int Screen::height() {
  const InputSystem* s = Snapshot();
  return s ? s->screenHeight() : RawInput{}.screenHeight;
}

}  // namespace engine
