// The state of a whole world as text, one line per live object with exact float bits: its name,
// active flag, position and rotation, and its rigid body's velocities and sleep. Two runs that
// should be the same compare these lines (a difference names the object) or their hash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine::testing {

inline std::vector<std::string> WorldStateLines(World& world) {
  std::vector<std::string> lines;
  char text[512];
  std::snprintf(text, sizeof text, "frame %d time %a", world.clock().frameCount, world.clock().time);
  lines.push_back(text);
  for (const auto& go : world.objects()) {
    if (!go || go->isDestroyed()) continue;
    Vector3 p = go->transform()->position();
    Quaternion q = go->transform()->rotation();
    int n = std::snprintf(text, sizeof text, "%s %d %a %a %a %a %a %a %a", go->name.c_str(), go->activeInHierarchy(),
                          p.x, p.y, p.z, q.x, q.y, q.z, q.w);
    if (const Rigidbody* body = go->GetComponent<Rigidbody>(); body && n > 0 && n < static_cast<int>(sizeof text)) {
      Vector3 v = body->velocity();
      Vector3 w = body->angularVelocity();
      std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), " body %a %a %a %a %a %a %d", v.x, v.y, v.z,
                    w.x, w.y, w.z, body->IsSleeping());
    }
    lines.push_back(text);
  }
  return lines;
}

/// 64-bit FNV-1a over state lines.
inline uint64_t StateHash(const std::vector<std::string>& lines) {
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& line : lines) {
    for (unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ '\n') * 1099511628211ull;
  }
  return hash;
}

inline uint64_t WorldStateHash(World& world) { return StateHash(WorldStateLines(world)); }

}  // namespace engine::testing
