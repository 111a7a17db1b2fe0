// Pointer events the EventSystem delivers to UI components, and the small interfaces a
// component implements to receive them. Positions are pixels, y up from the bottom left.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

struct PointerEventData {
  /// The finger; Touch::kMouseFingerId for a mouse.
  int pointerId = 0;
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 delta;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// The top-most raycast target under the pointer when it went down, or none.
  Ref<GameObject> pointerPressRaycast;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// Sent to the object that took the pointer-down, wherever the pointer is lifted.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Sent every frame the pointer moves while held, to the object it went down on.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// Sent when the pointer is lifted over the same object it went down on.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
