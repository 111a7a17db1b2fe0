// Transform: position, rotation and scale of a GameObject relative to its parent, with world-space
// getters and setters. Rotations in degrees where Euler angles are used; Euler angles read 0..360.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

enum class Space { World, Self };

/// Hears when a transform it watches, or one of that transform's ancestors, moves; lets a system
/// that mirrors transforms elsewhere skip the ones that stay put instead of checking each one.
class TransformWatcher {
 public:
  virtual void TransformMoved(Transform& moved) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const;
  Quaternion rotation() const;
  /// World scale as a vector; exact without rotated non-uniform parents.
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }
  void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

  void Translate(Vector3 offset, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Turns forward toward the target's position; up stays in the plane of forward and `worldUp`.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 InverseTransformVector(Vector3 v) const;
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Transform* parent() const { return parent_; }
  Transform* root() const;
  /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
  /// A null parent makes it a root. Parenting under itself or a descendant is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// Direct child with this name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();

  /// Changes whenever this transform or an ancestor moves; consumers compare it with what they saw.
  uint64_t changeStamp() const { return changeStamp_; }
  /// Changes whenever any transform anywhere gets a new parent, so that a consumer that cares who
  /// is above whom can skip looking while it stays the same.
  static uint64_t parentingStamp();
  /// One watcher per transform; null stops watching. The watcher must outlive the watch.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class World;
  void MarkChanged();
  void Refresh() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*, RecycledAllocator<Transform*>> children_;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable bool dirty_ = true;
  uint64_t changeStamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
