// What OnCollisionEnter and OnCollisionExit receive: the other collider, its body and object,
// and where and how fast the two met. Exits carry no contacts.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/RecycledStorage.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;         // world position
  Vector3 normal;        // unit, pointing from the other collider toward this one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // its body, or null for a static collider
  GameObject* gameObject = nullptr;   // the body's object, else the collider's
  Transform* transform = nullptr;     // gameObject's transform
  Vector3 relativeVelocity;           // the other's velocity minus this one's, before the step
  // The deepest point of each touching part; in recycled storage, as every landing makes one.
  std::vector<ContactPoint, RecycledAllocator<ContactPoint>> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
