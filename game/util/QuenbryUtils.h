// QuenbryUtils: the maker's shared motion and maths helpers (projectile arcs, parabolas, circles,
// damped waves, a scale bump, stored-setting getters) and the reader of the finger's movement
// that steering uses. One instance lives for the whole game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Quenbry::Utils {

class QuenbryUtils : public engine::Behaviour,
                     public engine::SingleInstance<QuenbryUtils, engine::InstancePolicy::KeepFirstSurviveLoads> {
 public:
  /// Cleared to (0, 0) by GetMouseInput whenever the pointer is up.
  static engine::Vector2 lastPos;

  void Awake();

  /// Launch velocity that carries a projectile under gravity from `startPosition` to `Target`
  /// when it leaves at `angle` degrees above the horizontal. Unreachable targets give non-finite values.
  static engine::Vector3 BallisticVel(engine::Vector3 startPosition, engine::Vector3 Target, float angle);
  static engine::Vector3 BallisticVel(engine::Vector3 Target, float angle);
  /// A straight line: gravity is not applied.
  static engine::Vector3 FutureRigidbodyPosition(float time, engine::Vector3 velocity, engine::Vector3 startPosition);
  /// `steps` × `amount` samples of the body's predicted path, in batches after random gaps.
  std::vector<engine::Vector3> Plot(const engine::Rigidbody& body, engine::Vector3 pos, engine::Vector3 velocity,
                                    std::int32_t steps, std::int32_t amount) const;
  /// The finger's movement since the last frame in pixels, x then y; zeros while no finger is down.
  static std::array<float, 2> GetMouseInput();
  /// e^(−t·decayRate) · cos(t·swingMultiply + omega).
  static float DampedSineWave(float t, float decayRate, float swingMultiply, float omega);
  /// Grows the transform's scale to `_maxScale` times and back at `scaleSpeed` base scales per
  /// second, after `delayTimer` seconds; start it on one of the caller's components.
  static engine::Routine Bump(float _maxScale, engine::Transform* transform, float scaleSpeed, float delayTimer);
  /// From `start` to `end`, raised by `height` at the middle; `t` beyond 0..1 keeps the ends
  /// horizontally but follows the arc vertically.
  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
  /// A point on the circle parallel to x and y; angle 0 is the top, angles grow toward +x.
  static engine::Vector3 Circle(float angle, engine::Vector3 _center, float radius);
  /// The stored value, storing `value` first when the key is new.
  static std::int32_t GetIntPlayerPref(const std::string& key, std::int32_t value);
  static float GetFloatPlayerPref(const std::string& key, float value);

  /// One of the enumeration's declared values, drawn uniformly. The enumeration must be registered
  /// with the type registry, which is where its values are listed.
  template <class T>
  static T RandomEnumValue() {
    static_assert(std::is_enum_v<T>);
    return static_cast<T>(RandomEnumValue(typeid(T)));
  }
  static long long RandomEnumValue(std::type_index type);

 private:
  static float xMovement;
  static float yMovement;
};

}  // namespace Quenbry::Utils
