/*
 * Keeps each transform's placement relative to its parent and works out the world placement only
 * when it is read. Setters write the local values and mark the whole subtree dirty; the next world
 * read refreshes the parent chain first, then this transform. World-space setters convert their
 * input through the parent and end in the same local fields. Re-parenting updates both ends of the
 * link, then lets the World recompute which objects are active.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Shared by all transforms, so a later move always gets a higher stamp than an earlier one,
// whichever transform moved.
uint64_t g_changeCounter = 0;
uint64_t g_parentings = 0;

// An axis with zero scale yields 0 rather than infinity or NaN: (4, 6, 8) by (2, 0, 4) gives (2,
// 0, 2).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

// Walks the subtree even when it is already dirty, since stamps and watchers must register every
// move. Refresh relies on this: a clean transform never has a dirty ancestor once the walk is
// done.
void Transform::MarkChanged() {
  dirty_ = true;
  changeStamp_ = ++g_changeCounter;
  // Runs before the children are marked, so a watcher that reads a child's world placement here
  // may still get the cached old one.
  if (watcher_) watcher_->TransformMoved(*this);
  for (Transform* child : children_) child->MarkChanged();
}

uint64_t Transform::parentingStamp() { return g_parentings; }

void Transform::Refresh() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->Refresh();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  // Kept at unit length so that repeated turns don't build up rounding error.
  localRotation_ = q.normalized();
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return localToWorldMatrix().GetColumn3(3);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  Refresh();
  return worldRotation_;
}

// Multiplies scales axis by axis up the chain and ignores rotation: (2, 2, 2) over (1, 3, 1) gives
// (2, 6, 2).
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  // Neither local value depends on the other, so the subtree below is marked once, not twice.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  // Normalized here because this path bypasses SetLocalRotation.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkChanged();
}

// Undoes each level from the root down: translation, then rotation, then scale. With an unrotated
// root at (10, 0, 0) and scale 2, world (14, 0, 0) becomes (2, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return SafeDivide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(Vector3 offset, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  Vector3 worldAxis = space == Space::Self ? TransformDirection(axis) : axis;
  SetRotation(Quaternion::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 direction = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// Counts the transform as its own child, which is how SetParent also refuses parenting under
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("cannot parent \"" + gameObject()->name + "\" under its own descendant \"" +
               newParent->gameObject()->name + "\"");
    return;
  }
  // Read before the link changes, because all three are computed through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (newParent) {
    gameObject()->scene_ = nullptr;
  }
  // A detached object becomes a root and must carry a scene itself, taken from the old parent
  // while parent_ still points there.
  if (!newParent) gameObject()->scene_ = parent_ ? parent_->gameObject()->scene() : gameObject()->scene_;
  parent_ = newParent;
  ++g_parentings;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = newParent ? Quaternion::Inverse(newParent->rotation()) * worldRot : worldRot;
    localScale_ = newParent ? SafeDivide(worldScale, newParent->lossyScale()) : worldScale;
  }
  MarkChanged();
  // Comes last because it can run OnEnable, OnDisable or Awake hooks, which should see the
  // finished links and placement.
  gameObject()->world()->OnHierarchyActiveChanged(gameObject());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("child index " + std::to_string(index) + " out of range on \"" + gameObject()->name + "\"");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped against the list without this transform: moving A to 2 in A, B, C gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject()->name != head) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path fails under this child, the search goes on to later siblings of
    // the same name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
