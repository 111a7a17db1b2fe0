/*
 * Converts between world points, screen pixels and rays for a perspective view, and finds the main
 * camera among the enabled ones. ViewDirection undoes the projection for a pixel at depth 1;
 * ScreenPointToRay and ScreenToWorldPoint scale that by a depth and rotate it into the world, and
 * WorldToScreenPoint goes the other way. A round trip needs the same screen size in both
 * directions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// Camera-space direction (z = 1) through a pixel.
Vector3 ViewDirection(const Camera& camera, Vector3 screenPoint, Vector2 screen) {
  const float tanHalf = Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float aspect = screen.x / screen.y;
  // Maps pixels to -1..1 across the screen: x = 600 of 800 gives 0.5.
  const float nx = screenPoint.x / screen.x * 2.0f - 1.0f;
  const float ny = screenPoint.y / screen.y * 2.0f - 1.0f;
  return {nx * tanHalf * aspect, ny * tanHalf, 1.0f};
}

}  // namespace

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  auto* list = world->FindSystem<ActiveList<Camera>>();
  if (!list) return nullptr;
  for (Camera* c : list->members())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

Vector2 Camera::screenSize() {
  // The minimum of 1 keeps the aspect and pixel divisions away from zero.
  return {static_cast<float>(std::max(Screen::width(), 1)), static_cast<float>(std::max(Screen::height(), 1))};
}

float Camera::aspect() const {
  Vector2 s = screenSize();
  return s.x / s.y;
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint, Vector2 screen) const {
  const Vector3 view = ViewDirection(*this, screenPoint, screen);
  const Quaternion rotation = transform()->rotation();
  // The origin uses the direction before normalizing: its z is 1, so scaling by the near distance
  // lands exactly on the near plane, even for edge pixels.
  return {transform()->position() + rotation * (view * nearClipPlane), (rotation * view).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint, Vector2 screen) const {
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (worldPoint - transform()->position());
  const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float aspect = screen.x / screen.y;
  // A point level with the camera has no projection; it maps to the centre at depth 0.
  const float z = local.z != 0.0f ? local.z : 1e-6f;
  const float nx = local.x / (z * tanHalf * aspect);
  const float ny = local.y / (z * tanHalf);
  // Behind the camera z is negative and the division mirrors x and y, so check z before using the
  // pixel.
  return {(nx + 1.0f) * 0.5f * screen.x, (ny + 1.0f) * 0.5f * screen.y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  const Vector3 view = ViewDirection(*this, screenPoint, screenSize());
  return transform()->position() + transform()->rotation() * (view * screenPoint.z);
}

void Camera::OnEnable() { ActiveList<Camera>::Join(this); }
void Camera::OnDisable() { ActiveList<Camera>::Leave(this); }

}  // namespace engine
