/*
 * Turns SDL's event stream into one input snapshot per frame. HandleEvent records changes as they
 * arrive: latches for keys, mouse buttons and fingers, the last mouse position and the list of
 * open controllers. Poll then copies that state into the engine's RawInput, adds the controllers'
 * sticks and buttons, which it reads directly, and finally tells the latches they were polled. A
 * frame's events therefore have to be handled before its Poll. Positions are converted when the
 * event arrives, with the drawable size of that moment.
 */
#include "platform/SdlInputSource.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::KeyCode;

// SDL's axes run from -32768 to 32767, so a full negative push divides to slightly beyond -1; Poll
// clamps the result.
constexpr float kStickRange = 32767.0f;

// Controller buttons stand in for the keys behind the game's buttons and arrows.
KeyCode KeyForButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::LeftShift;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// Index into the held mouse buttons; -1 makes HandleEvent drop the event.
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
  // Mouse events that SDL makes up from touches would count the same finger twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlInputSource::~SdlInputSource() {
  // Each successful open added one entry, so each handle is closed once, here or on removal.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

KeyCode SdlInputSource::KeyFor(SDL_Scancode s) {
  // The three ranges are mapped by offset, so KeyCode must keep its letters, Alpha1 to Alpha9 and
  // F1 to F12 consecutive: SDL_SCANCODE_C is A + 2 and becomes KeyCode::A + 2. Scancodes name
  // physical positions, whatever the keyboard layout.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  // SDL orders the digits 1..9, 0.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

void SdlInputSource::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
}

// With an 800x600 window and a 1600x1200 drawable, the top left window position (0, 0) becomes (1,
// 1199). The lower limit of 1 avoids dividing by an empty window size.
engine::Vector2 SdlInputSource::ToPixels(float windowX, float windowY) const {
  int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  DrawableSize(drawW, drawH);
  const float sx = static_cast<float>(drawW) / static_cast<float>(std::max(windowW, 1));
  const float sy = static_cast<float>(drawH) / static_cast<float>(std::max(windowH, 1));
  // Pixel centres, y up from the bottom row.
  return {(windowX + 0.5f) * sx, static_cast<float>(drawH) - (windowY + 0.5f) * sy};
}

// SDL gives touches as fractions of the window from the top left, so no half pixel is added: y =
// 0.25 on a drawable 1200 high becomes 900.
engine::Vector2 SdlInputSource::TouchToPixels(float x, float y) const {
  int w = 1, h = 1;
  DrawableSize(w, h);
  return {x * static_cast<float>(w), (1.0f - y) * static_cast<float>(h)};
}

void SdlInputSource::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void SdlInputSource::ReleaseAll() {
  held_.ReleaseAll();
  for (Finger& f : fingers_) f.latch.Release();
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyFor(e.key.keysym.scancode);
      // Auto-repeat is skipped because only the first press is a change of state.
      if (key == KeyCode::None || e.key.repeat) break;
      Latch& latch = held_.keys[static_cast<std::size_t>(key)];
      e.type == SDL_KEYDOWN ? latch.Press() : latch.Release();
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        mousePosition_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = MouseIndex(e.button.button);
      if (index < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
      // Taken from the click itself, so the pointer is right even if no motion event came before
      // it.
      mousePosition_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      e.type == SDL_MOUSEBUTTONDOWN ? held_.mouse[index].Press() : held_.mouse[index].Release();
      break;
    }
    case SDL_FINGERDOWN: {
      // Fingers get their own running number, since SDL may use an id again for a later touch.
      Finger f{e.tfinger.fingerId, nextFingerId_++, TouchToPixels(e.tfinger.x, e.tfinger.y), {}};
      f.latch.Press();
      fingers_.push_back(f);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      for (Finger& f : fingers_) {
        // A finger no longer held can stay listed until the next Poll; skipping it keeps a new
        // touch with the same SDL id from moving it.
        if (f.sdlId != e.tfinger.fingerId || !f.latch.held) continue;
        f.position = TouchToPixels(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERUP) f.latch.Release();
      }
      break;
    // Here `which` is a device index, while in the removal event it is an instance id, hence the
    // different lookup below.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers_, [&](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
        SDL_GameControllerClose(c);
        return true;
      });
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus never reach us.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default: break;
  }
}

void SdlInputSource::Poll(engine::RawInput& frame) {
  // Written first, because the controller buttons below only ever set keys to true and so add to
  // the keyboard's.
  held_.WriteTo(frame);
  frame.mousePosition = mousePosition_;

  frame.touches.clear();
  for (const Finger& f : fingers_)
    if (f.latch.held) frame.touches.push_back({f.fingerId, f.position, false});

  frame.stick = {};
  for (SDL_GameController* c : controllers_) {
    const float x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / kStickRange;
    const float y = -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / kStickRange;  // SDL's y points down
    // The controller pushed furthest wins, measured as |x| + |y|: (0.2, 0.1) gives way to (0,
    // 0.9). On a tie the earlier one stays.
    if (std::abs(x) + std::abs(y) > std::abs(frame.stick.x) + std::abs(frame.stick.y))
      frame.stick = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
    for (Uint8 button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
      const KeyCode key = KeyForButton(button);
      if (key != KeyCode::None && SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(button)))
        frame.SetKey(key, true);
    }
  }

  int w = 1, h = 1;
  DrawableSize(w, h);
  frame.screenWidth = w;
  frame.screenHeight = h;

  // Only after the state has been copied out may the latches move on; fingers that are then no
  // longer held have been reported for the last time and are removed.
  held_.Polled();
  for (Finger& f : fingers_) f.latch.Polled();
  std::erase_if(fingers_, [](const Finger& f) { return !f.latch.held; });
}

}  // namespace platform
