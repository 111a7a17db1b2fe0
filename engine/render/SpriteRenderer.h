// SpriteRenderer: draws a sprite as a flat quad in the plane of its transform, tinted by a colour.
// Without a sprite it draws a plain coloured square of one unit.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  /// Higher draws later among sprites at the same depth.
  int sortingOrder = 0;

  /// Size in local units before the transform's scale.
  Vector2 size() const { return sprite ? sprite->worldSize() : Vector2::one(); }

  void OnEnable() { ActiveList<SpriteRenderer>::Join(this); }
  void OnDisable() { ActiveList<SpriteRenderer>::Leave(this); }
};

}  // namespace engine
