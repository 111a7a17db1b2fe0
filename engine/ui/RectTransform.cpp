/*
 * Works out where a UI element lies by walking its parents. Layout recurses up to the root canvas,
 * or to a parentless object, and on the way back down turns each element's anchors, pivot and
 * scale into a Frame. The rectangle and point queries each compute that frame afresh, so a moved
 * parent shows at once, at a cost that grows with depth. Panel units become pixels only through
 * the root canvas' scale factor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// An element's frame: its size, and the map from its pivot-relative units to panel units.
struct Frame {
  Vector2 size;
  Vector2 pivot = {0.5f, 0.5f};
  Vector2 scale = Vector2::one();
  Vector2 origin;  // the panel position of the pivot
};

Frame Layout(const Transform* t) {
  const GameObject* go = t->gameObject();
  // Only a canvas with no canvas above it starts a panel; a nested one is laid out like an
  // ordinary element.
  if (const auto* canvas = go->GetComponent<Canvas>(); canvas && !(t->parent() && t->parent()->GetComponentInParent<Canvas>())) {
    const Vector2 size = canvas->panelSize();
    return {size, {0.5f, 0.5f}, Vector2::one(), size * 0.5f};
  }
  if (!t->parent()) {
    // Outside any canvas the reference screen stands in, so layout stays defined.
    return {Canvas::kReferenceResolution, {0.5f, 0.5f}, Vector2::one(), Canvas::kReferenceResolution * 0.5f};
  }
  const Frame parent = Layout(t->parent());
  const auto* rt = go->GetComponent<RectTransform>();
  // A plain object among UI elements passes its parent's frame through.
  if (!rt) return parent;

  const Vector2 parentMin = -Vector2::Scale(parent.pivot, parent.size);
  const Vector2 anchorLow = parentMin + Vector2::Scale(parent.size, rt->anchorMin);
  const Vector2 anchorHigh = parentMin + Vector2::Scale(parent.size, rt->anchorMax);
  const Vector2 span = anchorHigh - anchorLow;
  const Vector2 pivotInParent = anchorLow + Vector2::Scale(span, rt->pivot) + rt->anchoredPosition();
  const Vector3 localScale = t->localScale();
  Frame frame;
  // With anchors 0 and 1 across a parent 800 wide, span is 800, so a sizeDelta of -40 gives a
  // width of 760. Nothing clamps the result at zero.
  frame.size = span + rt->sizeDelta;
  frame.pivot = rt->pivot;
  frame.scale = Vector2::Scale(parent.scale, {localScale.x, localScale.y});
  frame.origin = parent.origin + Vector2::Scale(parent.scale, pivotInParent);
  return frame;
}

// A negative scale swaps the corners, so they are sorted again: origin 100, scale -1 and local
// -10..30 give 110 and 70, stored as 70..110.
Rect ToPanel(const Frame& f, const Rect& local) {
  const Vector2 a = f.origin + Vector2::Scale(f.scale, local.min);
  const Vector2 b = f.origin + Vector2::Scale(f.scale, local.max);
  return {{Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}, {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}};
}

float ScaleOf(const RectTransform& rt) {
  const Canvas* c = rt.canvas();
  return c ? c->scaleFactor() : 1.0f;
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({position.x, position.y, p.z});
}

Rect RectTransform::rect() const {
  const Frame f = Layout(transform());
  const Vector2 low = -Vector2::Scale(f.pivot, f.size);
  return {low, low + f.size};
}

Rect RectTransform::PanelRect() const { return ToPanel(Layout(transform()), rect()); }

Rect RectTransform::ScreenRect() const {
  const Rect panel = PanelRect();
  const float s = ScaleOf(*this);
  return {panel.min * s, panel.max * s};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const Frame f = Layout(transform());
  const Vector2 panel = screenPoint / ScaleOf(*this);
  const Vector2 d = panel - f.origin;
  // An axis scaled to zero has no inverse and reads 0 instead of dividing by zero.
  return {f.scale.x != 0.0f ? d.x / f.scale.x : 0.0f, f.scale.y != 0.0f ? d.y / f.scale.y : 0.0f};
}

// Keeps climbing past the first match, so the outermost canvas wins, the one Layout starts from.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
