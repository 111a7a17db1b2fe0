/*
 * Converts between screen pixels and panel units, and lists the graphics below a canvas. While
 * enabled, a canvas is registered with the EventSystem, which hit-tests it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Parents come before their children and earlier siblings before later ones. An inactive object
// cuts off its whole subtree.
void Collect(const Transform* t, std::vector<Graphic*>& out) {
  if (!t->gameObject()->activeInHierarchy()) return;
  for (const auto& c : t->gameObject()->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

}  // namespace

// Blends logarithms, so doubling one side and halving the other cancel out: 2160 x 960 at match
// 0.5 gives 1 and -1, their middle 0, and a scale of 1. Sizes are raised to 1 because log2(0) is
// minus infinity.
float Canvas::scaleFactor(Vector2 screen) const {
  const float w = std::log2(std::max(screen.x, 1.0f) / kReferenceResolution.x);
  const float h = std::log2(std::max(screen.y, 1.0f) / kReferenceResolution.y);
  return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

Vector2 Canvas::panelSize(Vector2 screen) const { return screen / scaleFactor(screen); }

Vector2 Canvas::screenSize() {
  return {static_cast<float>(std::max(Screen::width(), 1)), static_cast<float>(std::max(Screen::height(), 1))};
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(transform(), out); }

void Canvas::OnEnable() {
  ActiveList<Canvas>::Join(this);
  world()->System<EventSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  ActiveList<Canvas>::Leave(this);
  if (auto* events = world()->FindSystem<EventSystem>()) events->RemoveCanvas(this);
}

}  // namespace engine
