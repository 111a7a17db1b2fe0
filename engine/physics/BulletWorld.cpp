#include "engine/physics/BulletWorld.h"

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

}  // namespace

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
