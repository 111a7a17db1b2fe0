// EventSystem: the world's UI service. Ray casts the canvases at a screen point, and at the start
// of every frame turns the input snapshot's touches (a mouse counts as one) into pointer
// down / up / click / drag events for the UI components under them.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct RaycastResult {
  GameObject* gameObject = nullptr;  // valid within the calling step only
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class EventSystem : public WorldSystem {
 public:
  explicit EventSystem(World& world);

  /// The event system of the current world.
  static EventSystem& Current();

  /// Every raycast target under the pixel, top-most first: higher canvas sorting order first
  /// (a later canvas above an earlier one of the same order), then later in drawing order first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

  void BeginFrame() override;

 private:
  struct Press {
    PointerEventData data;
    Ref<GameObject> downTarget;  // receives the up as well
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
  };

  void PointerDown(int pointerId, Vector2 position);
  void PointerMoved(Press& press, Vector2 position, Vector2 delta);
  void PointerUp(Press& press, Vector2 position, bool canceled);

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Press> presses_;
  mutable std::vector<Graphic*> scratch_;
  mutable std::vector<Canvas*> order_;
  std::vector<RaycastResult> hits_;
};

}  // namespace engine
