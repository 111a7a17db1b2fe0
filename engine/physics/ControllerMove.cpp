// CharacterController::Move: push out of overlaps, lift by the step height, slide along what the
// capsule meets, settle back down, then fall; every bump is reported once the move is done.

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/HookFailure.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The fraction is the share of the sweep covered before the touch, from 0 to 1. Sweep fills this
// in only when it returns true.
struct PhysicsWorld::SweepHit {
  float fraction = 1.0f;
  Vector3 point;
  Vector3 normal;
  Collider* collider = nullptr;
};

namespace {

// Limits how many surfaces one slide can turn along; motion still left after that is dropped.
constexpr int kSlidePasses = 4;
constexpr int kPushOutPasses = 4;

// Bullet reports a child of a compound with shape part -1 and the child's index in the triangle
// field. Anything else gives -1, meaning no particular part.
int PartIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Solid colliders on layers that meet the controller's, except the controller itself.
struct MoverFilter {
  const btCollisionObject* self;
  const PairFilter* layers;
  int layer;

  // Layers are not tested here, because the parts of one body may sit on different layers; Part
  // checks them once the collider that was hit is known.
  bool Object(btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Proxy* p = ProxyOf(object);
    return object != self && p && !IsTriggerObject(*object);
  }
  bool Part(const Collider* c) const { return c && layers->LayersCollide(layer, c->gameObject()->layer); }
};

// Keeps the nearest hit that both opposes the motion and belongs to a collider the controller
// meets. Returning the current closest fraction rejects a hit without shortening the sweep, so
// surfaces behind it can still be found.
struct SweepFilter final : btCollisionWorld::ClosestConvexResultCallback {
  SweepFilter(const btVector3& from, const btVector3& to, MoverFilter f, const btVector3& dir)
      : ClosestConvexResultCallback(from, to), filter(f), direction(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
    // Surfaces the capsule is leaving do not stop it.
    if (normal.dot(direction) >= 0.0f) return m_closestHitFraction;
    const Proxy* p = ProxyOf(result.m_hitCollisionObject);
    Collider* c = PhysicsWorld::ColliderAt(*p, PartIndex(result.m_localShapeInfo));
    if (!filter.Part(c)) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }
  MoverFilter filter;
  btVector3 direction;
  Collider* collider = nullptr;
};

// Finds the deepest overlap with a solid collider. The depth starts at 0 and only smaller
// distances replace it, so surfaces that are merely near are ignored.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
  explicit DeepestContact(MoverFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                           const btCollisionObjectWrapper* b, int partB, int indexB) override {
    // The controller may be either object of the pair, so the other collider, its part and the
    // normal's sign are all chosen from this.
    bool selfIsA = a->getCollisionObject() == filter.self;
    const Proxy* p = ProxyOf((selfIsA ? b : a)->getCollisionObject());
    int part = selfIsA ? partB : partA;
    Collider* c = p ? PhysicsWorld::ColliderAt(*p, part == -1 ? (selfIsA ? indexB : indexA) : -1) : nullptr;
    if (!filter.Part(c) || point.getDistance() >= depth) return 0;
    depth = point.getDistance();
    // Bullet's normal points from b toward a; we want it pointing toward the controller.
    normal = selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0;
  }
  MoverFilter filter;
  float depth = 0.0f;
  btVector3 normal{0, 1, 0};
};

// Half the capsule's world height, never less than its radius: height 2 and radius 0.5 give 1,
// while height 0.5 with the same radius gives 0.5, a sphere.
float HalfHeight(const CharacterController& c) {
  const Transform& t = *c.transform();
  Vector3 scale = t.lossyScale();
  float r = Mathf::Abs(c.radius) * Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.z));
  return Mathf::Max(Mathf::Abs(c.height) * Mathf::Abs(scale.y), 2.0f * r) * 0.5f;
}

// Sorts a surface by how upright its normal is. At a limit of 45 degrees the threshold is about
// 0.707, so a normal with y 0.8 is ground, 0.5 a side and -0.9 a ceiling; a slope exactly at the
// limit counts as a side.
uint32_t Classify(Vector3 normal, float slopeLimitDegrees) {
  float walkable = Mathf::Cos(slopeLimitDegrees * Mathf::Deg2Rad);
  if (normal.y > walkable) return CollisionBelow;
  if (normal.y < -walkable) return CollisionAbove;
  return CollisionSides;
}

}  // namespace

// Sweeps the controller's capsule from a given centre, without reading or moving its collision
// object. The rotation is the identity at both ends, so the capsule stays upright however its
// object is turned.
bool PhysicsWorld::Sweep(const CharacterController& controller, Vector3 from, Vector3 motion, SweepHit& hit) const {
  float length = motion.magnitude();
  // Also keeps the division by length below away from zero.
  if (length < 1e-6f) return false;
  const ColliderState& s = *controller.state_;
  MoverFilter filter{s.object.get(), &bt_->filter, controller.gameObject()->layer};
  btVector3 start = ToBullet(from), end = ToBullet(from + motion);
  SweepFilter sweep(start, end, filter, ToBullet(motion / length));
  bt_->world.convexSweepTest(static_cast<const btConvexShape*>(s.shape.get()),
                             btTransform(btQuaternion::getIdentity(), start),
                             btTransform(btQuaternion::getIdentity(), end), sweep);
  if (!sweep.hasHit() || !sweep.collider) return false;
  hit.fraction = sweep.m_closestHitFraction;
  hit.point = FromBullet(sweep.m_hitPointWorld);
  hit.normal = FromBullet(sweep.m_hitNormalWorld).normalized();
  hit.collider = sweep.collider;
  return true;
}

// Moves the capsule out of the deepest overlap, then tests again, since leaving one collider may
// push it into another. After the last pass some overlap may remain.
Vector3 PhysicsWorld::PushOut(CharacterController& controller, Vector3 position) {
  ColliderState& s = *controller.state_;
  MoverFilter filter{s.object.get(), &bt_->filter, controller.gameObject()->layer};
  for (int pass = 0; pass < kPushOutPasses; ++pass) {
    // contactTest reads the object's own transform, so each pass has to write the new position
    // first.
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    DeepestContact contact(filter);
    bt_->world.contactTest(s.object.get(), contact);
    // Overlaps shallower than 0.0001 are left alone.
    if (contact.depth > -1e-4f) break;
    // The extra 0.001 leaves a small gap: a depth of -0.05 moves the capsule by 0.051.
    position += FromBullet(contact.normal) * (0.001f - contact.depth);
  }
  return position;
}

// Sweeps along the motion and, at each hit, stops short and turns the rest of the motion along the
// surface. It adds to moved, flags and hits_ rather than resetting them, so one Move can chain
// several calls. The across flag marks the horizontal walk, which slides and ends by different
// rules from the vertical part.
Vector3 PhysicsWorld::SlideMove(CharacterController& controller, Vector3 position, Vector3 motion,
                                Vector3 moveDirection, float& moved, uint32_t& flags, bool across) {
  Vector3 remaining = motion;
  for (int pass = 0; pass < kSlidePasses; ++pass) {
    float length = remaining.magnitude();
    if (length < 1e-5f) break;
    Vector3 dir = remaining / length;
    SweepHit hit;
    if (!Sweep(controller, position, remaining, hit)) {
      position += remaining;
      moved += length;
      break;
    }
    // Stop a skin's width short of the surface, measured along its normal.
    // A capsule that ended the last move touching backs off by up to a skin's width.
    float facing = Mathf::Max(-Vector3::Dot(hit.normal, dir), 0.001f);
    // With length 1, fraction 0.5 and skin 0.01, a head-on hit travels 0.49. At a facing of 0.5
    // the gap along the path doubles and the travel is 0.48.
    float travel = Mathf::Max(-controller.skinWidth, hit.fraction * length - controller.skinWidth / facing);
    position += dir * travel;
    // Backing off does not count as distance moved, nor does it lengthen the motion left below.
    moved += Mathf::Max(travel, 0.0f);
    uint32_t kind = Classify(hit.normal, controller.slopeLimit);
    flags |= kind;
    hits_.push_back({&controller, hit.collider, hit.collider->attachedRigidbody(), hit.collider->gameObject(),
                     hit.collider->transform(), hit.point, hit.normal, moveDirection, moved});
    // Falling onto walkable ground ends the fall rather than sliding down the slope.
    if (!across && kind == CollisionBelow && motion.y < 0.0f) break;
    // Walking slides along walls only; climbing is the step lift's business, so an edge met by
    // the rounded bottom does not turn into a ramp.
    Vector3 slideNormal = across ? Vector3(hit.normal.x, 0.0f, hit.normal.z).normalized() : hit.normal;
    // While walking, a floor or ceiling met squarely has no horizontal normal, hence no wall to
    // slide along.
    if (slideNormal == Vector3::zero()) break;
    Vector3 left = dir * (length - Mathf::Max(travel, 0.0f));
    // Removes the part of the motion that runs into the surface: (0.5, 0, 0.5) left against normal
    // (-1, 0, 0) becomes (0, 0, 0.5).
    remaining = left - slideNormal * Vector3::Dot(slideNormal, left);
  }
  return position;
}

// The horizontal and vertical parts of the motion are swept separately, walking first. Positions
// here are the capsule's centre, not the object's origin, and the transform receives only the
// difference. The controller must have its state by the time Sync returns, as it is used
// unchecked.
CollisionFlags PhysicsWorld::Move(CharacterController& controller, Vector3 motion) {
  Sync();
  ColliderState& s = *controller.state_;
  Transform* t = controller.transform();
  Vector3 start = t->position() + Vector3::Scale(controller.center, t->lossyScale());
  // Runs before the length test, so even a zero motion frees a controller stuck in a collider.
  Vector3 position = PushOut(controller, start);
  hits_.clear();
  uint32_t flags = CollisionNone;
  float length = motion.magnitude();
  // A motion below minMoveDistance is skipped and leaves the flags at none, so isGrounded is false
  // after it.
  if (length > 0.0f && length >= controller.minMoveDistance) {
    Vector3 dir = motion / length;
    float moved = 0.0f;
    Vector3 across(motion.x, 0.0f, motion.z);
    // Lift by the step height so that low steps pass under the capsule, and set down after. A
    // landing higher than the step height (the edge of a taller step) undoes the lift.
    float lift = 0.0f;
    // The position and hit count are kept so that a lift onto too tall a step can be taken back.
    Vector3 unlifted = position;
    std::size_t hitsBefore = hits_.size();
    if (across.sqrMagnitude() > 0.0f && controller.stepOffset > 0.0f) {
      SweepHit ceiling;
      Vector3 up(0.0f, controller.stepOffset, 0.0f);
      // Under a ceiling the lift stops a skin's width short: a step of 0.3 blocked at fraction 0.5
      // lifts by 0.14. This hit is not reported.
      lift = Sweep(controller, position, up, ceiling)
                 ? Mathf::Max(0.0f, ceiling.fraction * controller.stepOffset - controller.skinWidth)
                 : controller.stepOffset;
      position.y += lift;
    }
    // A separate copy, so that touches of an undone lift leave no trace in flags.
    uint32_t liftedFlags = flags;
    position = SlideMove(controller, position, across, dir, moved, liftedFlags, true);
    if (lift > 0.0f) {
      SweepHit ground;
      Vector3 down(0.0f, -lift, 0.0f);
      float drop = lift;
      bool tooHigh = false;
      // With nothing below, the full lift is taken back and the capsule returns to its earlier
      // height.
      if (Sweep(controller, position, down, ground)) {
        float bottom = unlifted.y - HalfHeight(controller);
        // Measured from the capsule's bottom before the lift: with that at 0 and a step height of
        // 0.3, a landing at 0.35 is undone and one at 0.3 is kept.
        tooHigh = ground.point.y > bottom + controller.stepOffset + 0.005f;
        drop = Mathf::Max(0.0f, ground.fraction * lift - controller.skinWidth / Mathf::Max(ground.normal.y, 0.001f));
        liftedFlags |= Classify(ground.normal, controller.slopeLimit);
        hits_.push_back({&controller, ground.collider, ground.collider->attachedRigidbody(),
                         ground.collider->gameObject(), ground.collider->transform(), ground.point, ground.normal, dir,
                         moved});
      }
      position.y -= drop;
      if (tooHigh) {
        // Drops the hits, distance and flags of the lifted attempt, then walks again from the
        // original height, where the step acts as a wall.
        hits_.resize(hitsBefore);
        moved = 0.0f;
        liftedFlags = flags;
        position = SlideMove(controller, unlifted, across, dir, moved, liftedFlags, true);
      }
    }
    flags = liftedFlags;
    // Jumping and falling start from where the walk ended.
    position = SlideMove(controller, position, Vector3(0.0f, motion.y, 0.0f), dir, moved, flags, false);
  }

  Vector3 delta = position - start;
  t->SetPosition(t->position() + delta);
  s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
  s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
  // Refreshes the broadphase box so that later queries find the controller at its new place.
  bt_->world.updateSingleAabb(s.object.get());
  // Read after SetPosition, so the stamp includes the change this move made itself.
  s.seenStamp = t->changeStamp();
  controller.flags_ = flags;
  float frame = Time::deltaTime();
  // Includes the push out and any step climbed: 0.1 units in a frame of 0.02 seconds gives 5. A
  // frame of zero length gives zero velocity.
  controller.velocity_ = frame > 0.0f ? delta / frame : Vector3::zero();

  // The calls may move this or another controller, which reuses the list.
  std::vector<ControllerColliderHit> hits;
  hits.swap(hits_);
  GameObject* owner = controller.gameObject();
  for (const ControllerColliderHit& hit : hits) {
    // The size is read again on each turn because a call may add components to the object.
    for (std::size_t i = 0; i < owner->components().size(); ++i) {
      Component* c = owner->components()[i].get();
      if (c->isDestroyed() || !c->isActiveAndEnabled() || !c->hooks().onControllerColliderHit) continue;
      CallReportingFailure("OnControllerColliderHit", owner->name, [&] { c->hooks().onControllerColliderHit(c, hit); });
    }
  }
  // Keep the buffer for the next move unless a call started one.
  if (hits_.empty()) {
    hits.clear();
    hits_.swap(hits);
  }
  // Returns the local flags, since a Move started by one of the calls may have overwritten the
  // controller's.
  return static_cast<CollisionFlags>(flags);
}

}  // namespace engine
