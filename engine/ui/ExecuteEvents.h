// Delivers a pointer event to the handlers of one object, the way the EventSystem does; lets a
// component send an event to itself (a widget releasing itself when play stops).
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ExecuteEvents {

/// Calls every enabled handler of kind H on the object, in component order. The handlers are
/// gathered first, so a handler may add or remove components.
template <class H, class Call>
void Send(GameObject* target, Call call) {
  if (!target) return;
  std::vector<H*> handlers;
  for (const auto& c : target->components())
    if (c->isActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
  for (H* h : handlers) call(*h);
}

inline void PointerDown(GameObject* target, PointerEventData& data) {
  Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

inline void PointerUp(GameObject* target, PointerEventData& data) {
  Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

}  // namespace engine::ExecuteEvents
