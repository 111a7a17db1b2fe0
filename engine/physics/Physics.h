// Physics: queries and settings of the current World's physics: ray casts, sphere checks,
// gravity, the layer collision matrix and the solver's iteration counts.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr uint32_t DefaultRaycastLayers = ~static_cast<uint32_t>(IgnoreRaycastLayer);
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  /// Closest hit along the ray within maxDistance on the layers in `mask`.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether a sphere overlaps a collider on the layers in `mask`; triggers are ignored unless asked.
  static bool CheckSphere(Vector3 position, float radius, LayerMask mask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  /// Every collider the sphere overlaps, in creation order.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, LayerMask mask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Units per second², default (0, −9.81, 0).
  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  /// Whether queries hit triggers when they say UseGlobal; default true.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// Constraint solver passes per step (default 10).
  static int defaultSolverIterations();
  static void SetDefaultSolverIterations(int iterations);
  /// Velocity passes per step that trajectory helpers divide the step by (default 1).
  static int defaultSolverVelocityIterations();
  static void SetDefaultSolverVelocityIterations(int iterations);

  /// Layer collision matrix, symmetric; every pair collides by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  /// Makes queries see transforms moved since the last step (done before every query anyway).
  static void SyncTransforms();
};

}  // namespace engine
