// The shared pseudo-random generator (xorshift128), seedable so that runs repeat.
// Float ranges include both ends; integer ranges exclude the upper bound.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0x2545F491u) { InitState(seed); }
  void InitState(uint32_t seed);
  uint32_t NextUInt();
  /// Uniform in [0, 1], both ends reachable.
  float value();
  /// Uniform in [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();

  /// How value() maps the low 23 bits of a draw: 0 gives exactly 0, 0x7FFFFF exactly 1.
  static float UnitFromBits(uint32_t bits);
  /// How Range(float, float) maps a unit draw: t = 0 gives exactly min, t = 1 exactly max.
  static float RangeFromUnit(float min, float max, float t);

 private:
  uint32_t s_[4];
};

/// Every draw of the game goes through this one generator unless a caller owns its own.
namespace Random {
RandomGenerator& Shared();
inline void InitState(uint32_t seed) { Shared().InitState(seed); }
inline float value() { return Shared().value(); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
inline int Range(int min, int max) { return Shared().Range(min, max); }
inline Vector3 insideUnitSphere() { return Shared().insideUnitSphere(); }
inline Vector3 onUnitSphere() { return Shared().onUnitSphere(); }
}  // namespace Random

}  // namespace engine
