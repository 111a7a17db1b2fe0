// A trail built in code: a root with Cream and `bones` inactive bones, each a small sphere body,
// each from bone 1 on jointed with an empty connected body, as a trail template holds them.
#pragma once

#include <string>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/stack/Cream.h"

namespace game_testing {

inline Cream* BuildTrail(int bones, int layer = 10) {
  engine::GameObject* root = engine::GameObject::Create("Trail");
  auto* cream = root->AddComponent<Cream>();
  for (int i = 0; i < bones; ++i) {
    engine::GameObject* bone = engine::GameObject::Create("Bone" + std::to_string(i));
    bone->layer = layer;
    bone->transform()->SetParent(root->transform(), false);
    bone->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* body = bone->AddComponent<engine::Rigidbody>();
    body->drag = 2.0f;
    if (i > 0) {
      auto* joint = bone->AddComponent<engine::CharacterJoint>();
      joint->axis = engine::Vector3::up();
      joint->swingAxis = engine::Vector3::forward();
    }
    bone->SetActive(false);
    cream->bones.push_back(bone->transform());
  }
  return cream;
}

}  // namespace game_testing
