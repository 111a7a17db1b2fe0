/*
 * Turns touches into pointer events for UI handlers. BeginFrame matches each touch to a stored
 * press by finger id. The press picks its targets once, when the finger lands, and keeps them
 * until it lifts or is canceled. RaycastAll supplies the object under a point, front to back
 * across the registered canvases, both for choosing those targets and for confirming a click at
 * the end.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A nested canvas is left out of the hit test because CollectGraphics on the root already walks
// its subtree; listing both would report its graphics twice.
bool IsRootCanvas(const Canvas* canvas) {
  for (const Transform* t = canvas->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

/// The nearest object, from `from` up through its parents, with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  // A disabled handler is passed over and the search goes on upward. This lets a press on a
  // button's label reach the button; a null start gives null.
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  // Made first, so that every frame the input snapshot exists before the UI reads it.
  world_.System<InputSystem>();
}

EventSystem& EventSystem::Current() { return World::Current()->System<EventSystem>(); }

void EventSystem::AddCanvas(Canvas* canvas) {
  // Adding twice keeps one entry, so its graphics are not reported twice.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
  results.clear();
  // Kept buffers and an insertion sort (stable, and a handful of canvases): a touch allocates nothing.
  std::vector<Canvas*>& order = order_;
  order.clear();
  // Read backwards so that, among equal sorting orders, the canvas added last comes first, which
  // is in front.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (IsRootCanvas(*it)) order.push_back(*it);
  // Puts the highest sortingOrder first. The strict comparison never swaps equals: 0, 5, 5 becomes
  // 5, 5, 0 with the two fives in their earlier order.
  for (std::size_t i = 1; i < order.size(); ++i)
    for (std::size_t j = i; j > 0 && order[j - 1]->sortingOrder < order[j]->sortingOrder; --j) std::swap(order[j - 1], order[j]);
  for (Canvas* canvas : order) {
    scratch_.clear();
    canvas->CollectGraphics(scratch_);
    // The list runs back to front, so reading it in reverse makes the first result the topmost
    // graphic. PointerDown and PointerUp rely on that when they take front().
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
      Graphic* g = *it;
      const RectTransform* rt = g->rectTransform();
      if (g->raycastTarget && rt && rt->ScreenRect().Contains(screenPoint))
        results.push_back({g->gameObject(), g, canvas});
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> results;
  RaycastAll(screenPoint, results);
  return results;
}

void EventSystem::BeginFrame() {
  const std::vector<Touch>& touches = world_.System<InputSystem>().touches();
  // A press whose finger has vanished without lifting is canceled.
  for (std::size_t i = presses_.size(); i-- > 0;) {
    // The loop counts down because PointerUp erases the entry; counting up would skip the one that
    // slides into its place.
    const int id = presses_[i].data.pointerId;
    if (std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; }))
      PointerUp(presses_[i], presses_[i].data.position, true);
  }
  for (const Touch& touch : touches) {
    // Searched anew for each touch, since the calls below add and erase presses and so invalidate
    // older iterators.
    auto press = std::find_if(presses_.begin(), presses_.end(),
                              [&](const Press& p) { return p.data.pointerId == touch.fingerId; });
    switch (touch.phase) {
      case TouchPhase::Began:
        // A finger that already has a press does not start a second one.
        if (press == presses_.end()) PointerDown(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
        if (press != presses_.end()) PointerMoved(*press, touch.position, touch.deltaPosition);
        break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (press != presses_.end()) PointerUp(*press, touch.position, touch.phase == TouchPhase::Canceled);
        break;
    }
  }
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
  RaycastAll(position, hits_);
  GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
  Press press;
  press.data.pointerId = pointerId;
  press.data.position = position;
  press.data.pressPosition = position;
  press.data.pointerPressRaycast = top;
  // Each target is searched for separately, so they can be different objects: a child may take the
  // click while its parent takes the drag.
  press.downTarget = FindHandler<IPointerDownHandler>(top);
  press.clickTarget = FindHandler<IPointerClickHandler>(top);
  press.dragTarget = FindHandler<IDragHandler>(top);
  // An object that handles only the release is remembered too, so that PointerUp can reach it.
  if (!press.downTarget) press.downTarget = FindHandler<IPointerUpHandler>(top);
  presses_.push_back(press);
  // Handlers get a copy, so what they change in it does not reach the stored press.
  PointerEventData data = press.data;
  ExecuteEvents::PointerDown(press.downTarget.get(), data);
}

void EventSystem::PointerMoved(Press& press, Vector2 position, Vector2 delta) {
  press.data.position = position;
  press.data.delta = delta;
  // The stored position and delta are updated even so, but a finger that has not moved sends no
  // OnDrag.
  if (delta == Vector2::zero()) return;
  PointerEventData data = press.data;
  ExecuteEvents::Send<IDragHandler>(press.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(Press& press, Vector2 position, bool canceled) {
  // Everything needed later is copied out first, because `press` refers into presses_ and is no
  // longer valid after the erase below.
  PointerEventData data = press.data;
  data.position = position;
  data.delta = Vector2::zero();
  Ref<GameObject> downTarget = press.downTarget;
  Ref<GameObject> clickTarget = press.clickTarget;
  // Forget the press before calling out: a handler may start a new one.
  const int id = press.data.pointerId;
  std::erase_if(presses_, [id](const Press& p) { return p.data.pointerId == id; });

  ExecuteEvents::PointerUp(downTarget.get(), data);
  // A canceled press still gets its up event but never a click.
  if (canceled || !clickTarget) return;
  // Tested afresh at the lifting point, after the up handlers have run. The click goes out only if
  // the search finds the same object as at the press: pressing A and lifting over B clicks
  // neither.
  std::vector<RaycastResult> hits = RaycastAll(position);
  GameObject* under = FindHandler<IPointerClickHandler>(hits.empty() ? nullptr : hits.front().gameObject);
  if (under == clickTarget.get())
    ExecuteEvents::Send<IPointerClickHandler>(under, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
