/*
 * Moves the button's scale one step per frame toward a bound, growth taking precedence, and
 * deactivates the object once it is closed.
 */
#include "game/ui/Configbtn.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Configbtn::OnEnable() {
  scaleVector = engine::Vector3::one();
  transform()->SetLocalScale(engine::Vector3::zero());
  grow = true;
}

void Configbtn::Update() {
  if (grow) {
    currentRatio = engine::Mathf::MoveTowards(currentRatio, growthBound, approachSpeed);
    transform()->SetLocalScale(scaleVector * currentRatio);
    // From 0 with the defaults, five steps of 0.2 reach 1, and grow drops once the ratio passes
    // 0.99.
    grow = currentRatio <= growthBound - epsilon;
  } else if (shrink) {
    currentRatio = engine::Mathf::MoveTowards(currentRatio, shrinkBound, approachSpeed);
    transform()->SetLocalScale(scaleVector * currentRatio);
    if (currentRatio < shrinkBound + epsilon) {
      shrink = false;
      gameObject()->SetActive(false);
    }
  }
}
