// Ray casts and sphere overlaps against the Bullet world, filtered by layer mask and triggers
// in Bullet's result callbacks.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Beyond this a ray's hit fraction loses centimetres; longer rays are cast again near the hit.
constexpr float kLongRay = 100.0f;
// Caps an infinite or huge maxDistance, which would otherwise put the ray's end point out of
// floating-point reach.
constexpr float kFarthestRay = 100000.0f;

struct QueryFilter {
  LayerMask mask;
  bool hitTriggers;

  bool Accepts(const Collider* c, const ColliderState& s) const {
    // s.trigger is the flag as built, which is false for a controller whatever its isTrigger says.
    return c && mask.Contains(c->gameObject()->layer) && (hitTriggers || !s.trigger);
  }
};

// Gives the index of the compound child that was hit, or -1 for other shapes. A triangle mesh
// reports a real shape part, so its triangle number is not mistaken for a child index.
int PartIndex(const btCollisionWorld::LocalShapeInfo* info) {
  // Bullet names the part of a compound in the triangle index, with no shape part.
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {
    // Selects Bullet's GJK cast for rays against convex shapes in place of its default sub-simplex
    // one.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // A body's proxy has no collider of its own, so it passes here and its parts are filtered one
    // by one in addSingleResult.
    return p && (p->kind == ProxyKind::Body || filter.Accepts(p->collider, *PhysicsWorld::StateOf(*p->collider)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const Proxy* p = ProxyOf(result.m_collisionObject);
    Collider* c = p ? PhysicsWorld::ColliderAt(*p, PartIndex(result.m_localShapeInfo)) : nullptr;
    // Returning the closest fraction unchanged rejects this hit without shortening the ray, so a
    // collider behind it can still be found.
    if (!c || !filter.Accepts(c, *PhysicsWorld::StateOf(*c))) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  QueryFilter filter;
  Collider* collider = nullptr;
};

struct OverlapFilter final : btCollisionWorld::ContactResultCallback {
  OverlapFilter(const btCollisionObject* probe, QueryFilter f, std::vector<Collider*>& out)
      : probe(probe), filter(f), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return p && (p->kind == ProxyKind::Body || filter.Accepts(p->collider, *PhysicsWorld::StateOf(*p->collider)));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                           const btCollisionObjectWrapper* b, int partB, int indexB) override {
    // Bullet also reports shapes that are merely close.
    if (point.getDistance() > 0.0f) return 0;
    // The probe can arrive on either side of the pair; the other side is the object it touches.
    bool probeIsA = a->getCollisionObject() == probe;
    const Proxy* p = ProxyOf((probeIsA ? b : a)->getCollisionObject());
    int part = probeIsA ? partB : partA;
    int index = probeIsA ? indexB : indexA;
    Collider* c = p ? PhysicsWorld::ColliderAt(*p, part == -1 ? index : -1) : nullptr;
    // A collider can be added once for each contact point; OverlapSphere removes the repeats
    // afterwards.
    if (c && filter.Accepts(c, *PhysicsWorld::StateOf(*c))) found.push_back(c);
    return 0;
  }
  const btCollisionObject* probe;
  QueryFilter filter;
  std::vector<Collider*>& found;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  Vector3 dir = direction.normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  Sync();
  // Collide and Ignore settle the matter for this query; only UseGlobal consults the world's
  // setting.
  QueryFilter filter{mask, triggers == QueryTriggerInteraction::Collide ||
                               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers)};
  float length = Mathf::Min(maxDistance, kFarthestRay);
  btVector3 from = ToBullet(origin);
  RayFilter ray(from, ToBullet(origin + dir * length), filter);
  bt_->world.rayTest(from, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return false;
  if (length > kLongRay) {
    // The second ray ends one unit past the first hit: length 1000 and fraction 0.25 give 251. The
    // same fraction precision then covers a much shorter span. Min keeps the ray within the length
    // asked for.
    float near = Mathf::Min(length, ray.m_closestHitFraction * length + 1.0f);
    RayFilter again(from, ToBullet(origin + dir * near), filter);
    bt_->world.rayTest(from, again.m_rayToWorld, again);
    if (again.hasHit()) {
      // The ray and its length must change together, because the distance below is fraction times
      // length. If the second cast misses, the first result stands.
      ray = again;
      length = near;
    }
  }
  if (hit) {
    hit->point = FromBullet(ray.m_hitPointWorld);
    hit->normal = FromBullet(ray.m_hitNormalWorld).normalized();
    hit->distance = ray.m_closestHitFraction * length;
    hit->collider = ray.collider;
  }
  return true;
}

void PhysicsWorld::OverlapSphere(Vector3 centre, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                                 bool firstOnly, std::vector<Collider*>& out) {
  out.clear();
  // Refuses negative and NaN radii. Zero passes and becomes the tiny sphere below, which works as
  // a point test.
  if (!(radius >= 0.0f)) return;
  Sync();
  QueryFilter filter{mask, triggers == QueryTriggerInteraction::Collide ||
                               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers)};
  btSphereShape sphere(Mathf::Max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  OverlapFilter overlap(&probe, filter, out);
  bt_->world.contactTest(&probe, overlap);
  // Sorting by id gives creation order and also puts repeats side by side, which std::unique
  // needs. The cut for firstOnly comes last, so it keeps the earliest-created collider.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return StateOf(*a)->id < StateOf(*b)->id; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (firstOnly && out.size() > 1) out.resize(1);
}

}  // namespace engine
