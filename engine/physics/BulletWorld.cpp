#include "engine/physics/BulletWorld.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstring>

#include "engine/scene/RecycledStorage.h"

namespace engine {
namespace {

bool IsDynamicBody(const Proxy& proxy, const btCollisionObject& object) {
  return proxy.kind == ProxyKind::Body && !object.isStaticOrKinematicObject();
}

bool IsEmptyBody(const Proxy& proxy, const btCollisionObject& object) {
  return proxy.kind == ProxyKind::Body &&
         static_cast<const btCompoundShape*>(object.getCollisionShape())->getNumChildShapes() == 0;
}

// Trigger points are never pushed apart by the solver, so stale ones would linger and delay the
// exit: clear them whenever Bullet is about to look at the pair again.
void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (pair.m_algorithm && (IsTriggerObject(*a) || IsTriggerObject(*b)) && dispatcher.needsCollision(a, b)) {
    static btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's bodies, shapes, joints and pair buffers come and go with every trail bone: they live in
// recycled storage too. Bullet frees without a size, so each block carries its own in front.
constexpr std::size_t kSizeHeader = 16;

void* BulletAllocate(std::size_t bytes) {
  auto* block = static_cast<unsigned char*>(RecycledStorage::Take(bytes + kSizeHeader));
  std::memcpy(block, &bytes, sizeof bytes);
  return block + kSizeHeader;
}

void BulletFree(void* memory) {
  if (!memory) return;
  unsigned char* block = static_cast<unsigned char*>(memory) - kSizeHeader;
  std::size_t bytes = 0;
  std::memcpy(&bytes, block, sizeof bytes);
  RecycledStorage::Give(block, bytes + kSizeHeader);
}

}  // namespace

// Before the first world's members, so that nothing Bullet allocated the plain way is freed the
// recycled way.
BulletWorld::RecycledAllocations::RecycledAllocations() {
  static const bool routed = [] {
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    return true;
  }();
  (void)routed;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const Proxy* pa = ProxyOf(a);
  const Proxy* pb = ProxyOf(b);
  if (!pa || !pb) return false;
  if (!pa->moves() && !pb->moves()) return false;
  if (pa->body && pa->body == pb->body) return false;
  if (IsEmptyBody(*pa, *a) || IsEmptyBody(*pb, *b)) return false;
  if (!LayersCollide(pa->layer, pb->layer)) return false;
  if (IsTriggerObject(*a) || IsTriggerObject(*b)) return true;
  // Two solids meet only when one of them is pushed around by the solver.
  return IsDynamicBody(*pa, *a) || IsDynamicBody(*pb, *b);
}

BulletWorld::BulletWorld(const std::array<uint32_t, 32>& layerMatrix) {
  filter.layerMatrix = &layerMatrix;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&TriggerAwareNearCallback);
  // Static and sleeping objects keep their boxes; every teleport updates its own box.
  world.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Components removed their objects already; anything left would point into freed memory.
  for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

}  // namespace engine
