#include "game/stack/Cream.h"

#include <algorithm>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

CreamEvent Cream::OnCreamLastBone;

namespace {

// A released trail lies where it fell for this long before it is removed.
constexpr float kReleasedSeconds = 2.0f;

// Bones point along their own y axis: looking at a target aims z, a quarter turn about x brings y along.
void Aim(engine::Transform& bone, engine::Vector3 at) {
  bone.LookAt(at);
  bone.Rotate(engine::Vector3::right(), 90.0f);
}

}  // namespace

void Cream::Update() {
  engine::Transform* nozzle = creamPosition.get();
  if (!nozzle || bones.empty()) return;
  const std::size_t first = static_cast<std::size_t>(std::max<std::int32_t>(1, currentIndex));
  if (first >= bones.size()) return;
  // Placing the bones moves neither the nozzle nor the root, so the root is aimed once.
  const engine::Vector3 at = nozzle->position();
  if (engine::Transform* root = bones[0].get()) Aim(*root, at);
  for (std::size_t j = first; j < bones.size(); ++j) {
    engine::Transform* bone = bones[j].get();
    engine::Transform* previous = bones[j - 1].get();
    if (!bone || !previous) continue;
    if (!jointsLinked)
      if (auto* joint = bone->GetComponent<engine::CharacterJoint>(); joint && !joint->connectedBody)
        joint->connectedBody = previous->GetComponent<engine::Rigidbody>();
    bone->SetPosition(at);
    Aim(*bone, previous->position());
    bone->SetLocalEulerAngles({bone->localEulerAngles().x, 0.0f, 0.0f});
  }
  jointsLinked = true;
}

void Cream::EnableNextBone(engine::Vector3) {
  if (currentIndex >= static_cast<std::int32_t>(bones.size())) return;
  if (engine::Transform* bone = bones[static_cast<std::size_t>(currentIndex)].get()) bone->gameObject()->SetActive(true);
  currentIndex += 1;
  if (currentIndex > static_cast<std::int32_t>(bones.size()) - 1) OnCreamLastBone.Raise();
}

void Cream::EnableAll() {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    engine::Transform* bone = bones[i].get();
    if (!bone) continue;
    const auto index = static_cast<std::int32_t>(i);
    if (index == currentIndex) bone->gameObject()->SetActive(true);
    if (index > currentIndex && bones[i - 1]) bone->SetParent(bones[i - 1].get(), true);
  }
  creamPosition = nullptr;
  engine::Object::Destroy(gameObject(), kReleasedSeconds);
}

void Cream::LayEveryBone() {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    engine::Transform* bone = bones[i].get();
    if (!bone) continue;
    bone->gameObject()->SetActive(true);
    if (auto* joint = bone->GetComponent<engine::CharacterJoint>(); joint && i > 0 && bones[i - 1])
      joint->connectedBody = bones[i - 1]->GetComponent<engine::Rigidbody>();
  }
  currentIndex = static_cast<std::int32_t>(bones.size());
}
