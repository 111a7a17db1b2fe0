// BulletWorld: the Bullet objects behind one PhysicsWorld, with the pair filter (layer matrix,
// which kinds of object meet) and the near callback that keeps trigger contacts fresh.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsState.h"
#include "engine/physics/RoomyBullet.h"

namespace engine {

/// Decides which pairs Bullet looks at: layers that collide, and only pairs where something moves.
struct PairFilter final : btOverlapFilterCallback {
  const std::array<uint32_t, 32>* layerMatrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  bool LayersCollide(int a, int b) const { return ((*layerMatrix)[static_cast<unsigned>(a) & 31u] >> (b & 31)) & 1u; }
};

struct BulletWorld {
  explicit BulletWorld(const std::array<uint32_t, 32>& layerMatrix);
  ~BulletWorld();

  /// A static object joins the broadphase only, so the world's walks over its object list in
  /// every step (bounding boxes, islands, kinematic state) never visit it. Rays, overlaps and
  /// contact pairs still find it through the broadphase; after moving it, `updateSingleAabb`.
  void AddResting(btCollisionObject& object);
  void RemoveResting(btCollisionObject& object);
  /// Moves every resting object still waiting in the broadphase's staging lists into its tree of
  /// non-moving objects at once; `rebuild` then rebuilds that tree balanced.
  void SettleResting(bool rebuild);

  // First, so that Bullet allocates in recycled storage from its very first block.
  struct RecycledAllocations {
    RecycledAllocations();
  } allocations;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  RoomySolver solver;
  RoomyDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btAlignedObjectArray<btDbvtProxy*> settling;
  int fixedLeavesWhenBuilt = 0;
};

inline const Proxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<const Proxy*>(object->getUserPointer()) : nullptr;
}
inline bool IsTriggerObject(const btCollisionObject& object) { return !object.hasContactResponse(); }

}  // namespace engine
