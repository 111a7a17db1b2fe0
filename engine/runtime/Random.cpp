#include "engine/runtime/Random.h"

#include <cmath>

namespace engine {

void RandomGenerator::InitState(uint32_t seed) {
  // Spread the seed over the four words with the generator's customary multiplier.
  s_[0] = seed;
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t RandomGenerator::NextUInt() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float RandomGenerator::UnitFromBits(uint32_t bits) {
  // 23 random bits over 2^23 - 1 so that exactly 1 can come out.
  return static_cast<float>(bits & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::RangeFromUnit(float min, float max, float t) {
  // min + (max - min) * 1 can round past max; the top draw must be max itself.
  return t >= 1.0f ? max : min + (max - min) * t;
}

float RandomGenerator::value() { return UnitFromBits(NextUInt()); }

float RandomGenerator::Range(float min, float max) { return RangeFromUnit(min, max, value()); }

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
}

Vector3 RandomGenerator::insideUnitSphere() {
  // Rejection sampling keeps the density uniform over the ball.
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = p.magnitude();
    if (m > 0.0001f) return p / m;
  }
}

RandomGenerator& Random::Shared() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace engine
