// Camera: a perspective view from its transform along +forward, with clear colour and clip
// planes, and conversions between world points and screen pixels (y up from the bottom left).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor };

class Camera : public Behaviour {
 public:
  // Scene-set.
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
  /// Cameras draw in increasing depth; the later one draws over the earlier.
  float depth = 0.0f;

  /// The enabled camera tagged "MainCamera" that was enabled first; null when there is none.
  static Camera* main();

  /// The screen in pixels (from the input source), never below 1 x 1.
  static Vector2 screenSize();
  float aspect() const;

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  /// The ray from the near plane through the pixel (x, y); z is ignored.
  Ray ScreenPointToRay(Vector3 screenPoint) const { return ScreenPointToRay(screenPoint, screenSize()); }
  Ray ScreenPointToRay(Vector3 screenPoint, Vector2 screen) const;
  /// Pixel position of a world point; z is its distance in front of the camera along forward.
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const { return WorldToScreenPoint(worldPoint, screenSize()); }
  Vector3 WorldToScreenPoint(Vector3 worldPoint, Vector2 screen) const;
  /// The world point at pixel (x, y) and distance z in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

  void OnEnable();
  void OnDisable();
};

}  // namespace engine
