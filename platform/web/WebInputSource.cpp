/*
 * Browser events arrive between frames, and static handlers find their object through the
 * user-data pointer and update latches, a finger list and the mouse position. Poll copies that
 * state into the engine's input and only then marks the latches as read and drops finished
 * fingers. Event positions go through ToPixels, which scales them to the drawing buffer's current
 * size. Escape is also kept as a flag of its own, which TakeEscape clears.
 */
#include "platform/web/WebInputSource.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::web {
namespace {

using engine::KeyCode;

// The browser counts middle as 1 and right as 2, while held_.mouse has them the other way round.
// Further buttons give -1, which OnMouse must catch before indexing.
int MouseIndex(unsigned short button) {
  switch (button) {
    case 0: return 0;  // left
    case 2: return 1;  // right
    case 1: return 2;  // middle
    default: return -1;
  }
}

}  // namespace

// The selector's pointer is kept, not its text, so the string must outlive this object: later size
// queries and the destructor read it again.
WebInputSource::WebInputSource(const char* canvas) : canvas_(canvas) {
  // Handlers return true, so the browser neither scrolls, zooms nor makes up mouse events from touches.
  emscripten_set_touchstart_callback(canvas_, this, true, OnTouch);
  emscripten_set_touchmove_callback(canvas_, this, true, OnTouch);
  emscripten_set_touchend_callback(canvas_, this, true, OnTouch);
  emscripten_set_touchcancel_callback(canvas_, this, true, OnTouch);
  emscripten_set_mousedown_callback(canvas_, this, true, OnMouse);
  emscripten_set_mousemove_callback(canvas_, this, true, OnMouse);
  // A button let go outside the canvas still ends the drag.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnBlur);
}

// A null callback removes the handler. Each target here must match the one in the constructor, or
// the browser would go on calling a handler with a pointer to a destroyed object.
WebInputSource::~WebInputSource() {
  emscripten_set_touchstart_callback(canvas_, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(canvas_, nullptr, true, nullptr);
  emscripten_set_touchend_callback(canvas_, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(canvas_, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(canvas_, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(canvas_, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

// Relies on letters, digits and function keys each being consecutive in KeyCode: "KeyS" gives 'S'
// - 'A' = 18, so the result is A + 18.
KeyCode WebInputSource::KeyFor(std::string_view code) {
  auto offset = [](KeyCode first, int index) { return static_cast<KeyCode>(static_cast<int>(first) + index); };
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return offset(KeyCode::A, code[3] - 'A');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return offset(KeyCode::Alpha0, code[5] - '0');
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    // A character that is no digit drives n negative, and later digits cannot bring it back: "Fx5"
    // goes to -100, then -995. "F13" gives 13, fails the range check and ends as None.
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
    if (n >= 1 && n <= 12) return offset(KeyCode::F1, n - 1);
  }
  static constexpr std::array<std::pair<std::string_view, KeyCode>, 17> kNamed = {{
      {"ArrowUp", KeyCode::UpArrow},         {"ArrowDown", KeyCode::DownArrow},
      {"ArrowLeft", KeyCode::LeftArrow},     {"ArrowRight", KeyCode::RightArrow},
      {"Space", KeyCode::Space},             {"Enter", KeyCode::Return},
      {"NumpadEnter", KeyCode::Return},      {"Escape", KeyCode::Escape},
      {"Backspace", KeyCode::Backspace},     {"Tab", KeyCode::Tab},
      {"Delete", KeyCode::Delete},           {"ShiftLeft", KeyCode::LeftShift},
      {"ShiftRight", KeyCode::RightShift},   {"ControlLeft", KeyCode::LeftControl},
      {"ControlRight", KeyCode::RightControl}, {"AltLeft", KeyCode::LeftAlt},
      {"AltRight", KeyCode::RightAlt},
  }};
  for (const auto& [name, key] : kNamed)
    if (name == code) return key;
  return KeyCode::None;
}

// Reading clears the flag, so several presses between two calls count as one.
bool WebInputSource::TakeEscape() { return std::exchange(escape_, false); }

// Falls back to 1 x 1 when the query fails or either side is not positive, so callers always get a
// usable size.
void WebInputSource::DrawingSize(int& width, int& height) const {
  if (emscripten_get_canvas_element_size(canvas_, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width <= 0 ||
      height <= 0)
    width = height = 1;
}

// With an 800 x 600 CSS box over a 1600 x 1200 buffer, CSS point (0, 0) becomes (1, 1199): half a
// CSS pixel is one buffer pixel, and y is counted from the bottom.
engine::Vector2 WebInputSource::ToPixels(long cssX, long cssY) const {
  int width = 1, height = 1;
  DrawingSize(width, height);
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas_, &cssWidth, &cssHeight);
  const double sx = cssWidth > 0 ? width / cssWidth : 1.0;
  const double sy = cssHeight > 0 ? height / cssHeight : 1.0;
  // Pixel centres, y up from the bottom row.
  return {static_cast<float>((static_cast<double>(cssX) + 0.5) * sx),
          static_cast<float>(height - (static_cast<double>(cssY) + 0.5) * sy)};
}

// Fingers are released but stay in the list; erasing them is left to Poll.
void WebInputSource::ReleaseAll() {
  held_.ReleaseAll();
  for (Finger& f : fingers_) f.latch.Release();
}

EM_BOOL WebInputSource::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& source = *static_cast<WebInputSource*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    // The event also lists fingers that are merely resting on the screen; only those that caused
    // it are handled.
    if (!t.isChanged) continue;
    const engine::Vector2 position = source.ToPixels(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // The engine's id comes from a counter, because browsers may give a later touch an
      // identifier used before.
      Finger f{t.identifier, source.nextFingerId_++, position, {}};
      f.latch.Press();
      source.fingers_.push_back(f);
      continue;
    }
    for (Finger& f : source.fingers_) {
      // Finished fingers stay listed until the next Poll; skipping them keeps a reused identifier
      // from moving them.
      if (f.browserId != t.identifier || !f.latch.held || f.canceled) continue;
      f.position = position;
      if (type == EMSCRIPTEN_EVENT_TOUCHEND) f.latch.Release();
      // The latch is left alone: Poll reports the finger once with its canceled flag, then erases
      // it.
      if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) f.canceled = true;
    }
  }
  return true;
}

EM_BOOL WebInputSource::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& source = *static_cast<WebInputSource*>(self);
  // Mouseup is heard on the window, so its target coordinates are not relative to the canvas; the
  // last canvas position stays.
  if (type != EMSCRIPTEN_EVENT_MOUSEUP) source.mousePosition_ = source.ToPixels(event->targetX, event->targetY);
  const int index = MouseIndex(event->button);
  // Moves must leave here: they usually carry button 0, and the next line would take them for a
  // release of the left button.
  if (index < 0 || type == EMSCRIPTEN_EVENT_MOUSEMOVE) return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
  type == EMSCRIPTEN_EVENT_MOUSEDOWN ? source.held_.mouse[index].Press() : source.held_.mouse[index].Release();
  return true;
}

EM_BOOL WebInputSource::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& source = *static_cast<WebInputSource*>(self);
  const KeyCode key = KeyFor(event->code);
  if (key == KeyCode::None) return false;
  // Auto-repeat does not press the latch again, but the return value below still applies to it, so
  // a held arrow key does not scroll the page.
  if (!event->repeat) {
    InputLatch& latch = source.held_.keys[static_cast<std::size_t>(key)];
    type == EMSCRIPTEN_EVENT_KEYDOWN ? latch.Press() : latch.Release();
    if (key == KeyCode::Escape && type == EMSCRIPTEN_EVENT_KEYDOWN) source.escape_ = true;
  }
  // The browser keeps its own function keys (reload, full screen, developer tools).
  return static_cast<int>(key) < static_cast<int>(KeyCode::F1);
}

EM_BOOL WebInputSource::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  // Keys and buttons let go while another window has the focus never reach the page.
  static_cast<WebInputSource*>(self)->ReleaseAll();
  return false;
}

// The order matters: latches and fingers are copied into the frame first, then told they were
// polled, and only then are finished fingers erased.
void WebInputSource::Poll(engine::RawInput& frame) {
  held_.WriteTo(frame);
  frame.mousePosition = mousePosition_;

  frame.touches.clear();
  for (const Finger& f : fingers_)
    if (f.latch.held || f.canceled) frame.touches.push_back({f.fingerId, f.position, f.canceled});
  frame.stick = {};

  DrawingSize(frame.screenWidth, frame.screenHeight);

  held_.Polled();
  for (Finger& f : fingers_) f.latch.Polled();
  std::erase_if(fingers_, [](const Finger& f) { return !f.latch.held || f.canceled; });
}

}  // namespace platform::web
