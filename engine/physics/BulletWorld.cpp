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

bool IsResting(const btDbvtProxy& proxy) {
  const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy.m_clientObject));
  return p && !p->moves();
}

void Unlink(btDbvtProxy& item, btDbvtProxy*& list) {
  if (item.links[0]) {
    item.links[0]->links[1] = item.links[1];
  } else {
    list = item.links[1];
  }
  if (item.links[1]) item.links[1]->links[0] = item.links[0];
}

void Link(btDbvtProxy& item, btDbvtProxy*& list) {
  item.links[0] = nullptr;
  item.links[1] = list;
  if (list) list->links[0] = &item;
  list = &item;
}

// Visits 0..n-1 halving the gaps (0, n/2, n/4, 3n/4, ...), so items lying in a row, inserted one
// by one into a tree that is never rebalanced on insertion, spread it instead of growing a chain.
template <class Visit>
void InScatteredOrder(int n, Visit visit) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  for (int i = 0; i < (1 << bits); ++i) {
    int reversed = 0;
    for (int b = 0; b < bits; ++b) reversed |= ((i >> b) & 1) << (bits - 1 - b);
    if (reversed < n) visit(reversed);
  }
}

// The top-down build splits down to groups this small, then pairs them up by brute force, which
// is cubic in the group: Bullet's default of 128 takes milliseconds per group.
constexpr int kBottomUpGroup = 4;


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
  // Each time a body falls asleep its proxy joins the tree of non-moving objects, and Bullet then
  // refines that tree by 1 % of its leaves per step for a hundred steps: 41 leaves re-inserted per
  // step among 4,000 statics. That tree is rebuilt whole when a level arrives; one a step is enough.
  broadphase.m_fupdates = 0;
}

void BulletWorld::AddResting(btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  object.setBroadphaseHandle(broadphase.createProxy(lo, hi, object.getCollisionShape()->getShapeType(), &object,
                                                    btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                                                    &dispatcher));
}

void BulletWorld::RemoveResting(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  broadphase.destroyProxy(proxy, &dispatcher);
  object.setBroadphaseHandle(nullptr);
}

// Left to itself the broadphase moves a new proxy into its tree of non-moving objects two steps
// after it arrived, one insertion at a time into a tree that is only rebalanced a little per
// step; a level's worth of track pieces made that one step cost tens of milliseconds and left
// rays walking a chain for a hundred steps after.
void BulletWorld::SettleResting(bool rebuild) {
  constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;
  btAlignedObjectArray<btDbvtProxy*>& staged = settling;
  staged.resize(0);
  for (int stage = 0; stage < kFixed; ++stage)
    for (btDbvtProxy* p = broadphase.m_stageRoots[stage]; p; p = p->links[1])
      if (IsResting(*p)) staged.push_back(p);
  if (staged.size() == 0) return;
  // Balanced first, so that taking them out does not walk the chain they made.
  broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].optimizeTopDown(kBottomUpGroup);
  for (int i = 0; i < staged.size(); ++i) {
    btDbvtProxy& p = *staged[i];
    Unlink(p, broadphase.m_stageRoots[p.stage]);
    broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].remove(p.leaf);
    p.leaf = nullptr;
  }
  InScatteredOrder(staged.size(), [&](int i) {
    btDbvtProxy& p = *staged[i];
    Link(p, broadphase.m_stageRoots[kFixed]);
    p.leaf = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].insert(btDbvtVolume::FromMM(p.m_aabbMin, p.m_aabbMax), &p);
    p.stage = kFixed;
  });
  // Each batch hangs a few levels below the far end of the row; rebuilt whole when asked or when
  // it has grown by half since the last time, so that settling a level in many batches still
  // costs about n log n.
  btDbvt& fixed = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
  if (rebuild || fixed.m_leaves * 2 >= fixedLeavesWhenBuilt * 3) {
    fixed.optimizeTopDown(kBottomUpGroup);
    fixedLeavesWhenBuilt = fixed.m_leaves;
    // Freshly built: nothing left for the per-step refinement to do.
    broadphase.m_fixedleft = 0;
  }
}

BulletWorld::~BulletWorld() {
  // Components removed their objects already; anything left would point into freed memory.
  for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

}  // namespace engine
