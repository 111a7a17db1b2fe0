// Scene → Bullet: settings, poses and attachments of colliders, bodies and joints, brought up to
// date before every step and every query.
#include <algorithm>
#include <cstring>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)}; }
// Compares bytes, so a NaN equals an identical NaN and does not force a rebuild at every sync,
// while 0 and -0 count as different.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

btTransform ScenePose(const Transform& t) { return ToBullet(t.position(), t.rotation()); }

// Builds the joint frame with x as the twist axis and y as the swing axis with its part along x
// removed. For axis (1, 0, 0) and swingAxis (1, 1, 0), y becomes (0, 1, 0) and z becomes (0, 0,
// 1).
btMatrix3x3 JointBasis(Vector3 axis, Vector3 swingAxis) {
  Vector3 x = axis.normalized();
  if (x == Vector3::zero()) x = Vector3::right();
  Vector3 y = (swingAxis - x * Vector3::Dot(x, swingAxis)).normalized();
  if (y == Vector3::zero()) y = Mathf::Abs(x.y) < 0.9f ? Vector3::Cross(Vector3::forward(), x).normalized()
                                                      : Vector3::Cross(x, Vector3::right()).normalized();
  Vector3 z = Vector3::Cross(x, y);
  // btMatrix3x3 takes its values row by row, so x, y and z end up as the columns.
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Joint chains under gravity stretch and overshoot their limits at the world's iteration count;
// joints alone get more passes, which costs far less than sub-stepping the world.
constexpr int kJointIterations = 40;

struct Waker final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The upcast gives null for plain collision objects such as static colliders, which have no
    // motion to wake.
    if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject() && !body->isActive())
      body->activate(true);
    return true;
  }
};

}  // namespace

// The pose of a collider's shape: its transform's, shifted by the scaled centre. A controller
// stays upright whatever its object's rotation.
static btTransform ShapePose(const Collider& c, bool upright) {
  const Transform& t = *c.transform();
  // The centre is scaled along the object's own axes before any rotation: centre (1, 0, 0) at
  // scale 2 lies 2 units along the object's x axis. An upright shape leaves out the rotation for
  // the offset as well.
  Vector3 offset = Vector3::Scale(c.localCentre(), t.lossyScale());
  if (upright) return ToBullet(t.position() + offset, Quaternion::identity());
  return ToBullet(t.position() + t.rotation() * offset, t.rotation());
}

// A big batch of statics (a level arriving) is worth settling into the broadphase at once; a few
// at a time are left to Bullet's own staging.
constexpr std::size_t kSettleBatch = 64;

// The order matters. Bodies come first so that colliders attach to bodies already at their scene
// poses. Attaching, detaching and moving parts marks masses dirty, so masses follow the colliders.
// Joints come last because their frames are taken from the final body poses.
void PhysicsWorld::Sync() {
  const uint64_t parenting = Transform::parentingStamp();
  // Holds for this sync only. It spares colliders that merely moved the walk up the hierarchy in
  // search of a body.
  reparented_ = parenting != parentingSeen_;
  parentingSeen_ = parenting;
  for (Rigidbody* body : bodies_) SyncBody(*body);
  SyncPolled();
  SyncMoved();
  // Both collider passes read this flag through SyncCollider, so it is cleared only after them.
  resolveAll_ = false;
  if (arrivedResting_ >= kSettleBatch) {
    bt_->SettleResting(true);
    unsettledResting_ = 0;
  }
  arrivedResting_ = 0;
  for (Rigidbody* body : bodies_)
    if (body->state_->massDirty) RefreshMass(*body);
  for (CharacterJoint* joint : joints_) SyncJoint(*joint);
}

void PhysicsWorld::SyncPolled() {
  // Compacts the list in place, dropping empty slots and colliders that have come to rest. From
  // [a, null, b, c] with b at rest, a keeps slot 0 and c moves to slot 1.
  std::size_t kept = 0;
  for (Collider* c : polled_) {
    if (!c) continue;
    SyncCollider(*c);
    ColliderState& s = *c->state_;
    if (s.resting()) {
      s.polledIndex = ColliderState::kNowhere;
      continue;
    }
    // The stored index has to follow the collider to its new slot.
    s.polledIndex = kept;
    polled_[kept++] = c;
  }
  polled_.resize(kept);
}

void PhysicsWorld::SyncMoved() {
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    Collider* c = moved_[i];
    if (!c) continue;
    ColliderState& s = *c->state_;
    // LookAgain ignores a collider that has an index here, so it is cleared to let the next move
    // queue it again.
    s.movedIndex = ColliderState::kNowhere;
    SyncCollider(*c);
    // A static that now belongs to a body is no longer resting, so it goes back to the list
    // checked at every sync.
    if (!s.resting() && s.polledIndex == ColliderState::kNowhere) {
      s.polledIndex = polled_.size();
      polled_.push_back(c);
    }
  }
  moved_.clear();
}

// Only queues colliders; poses are read at the next sync, so many moves in between cost one
// update. Colliders that are not resting are left out because they are polled anyway.
void PhysicsWorld::TransformMoved(Transform& moved) {
  for (const auto& component : moved.gameObject()->components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->state_ && c->state_->resting()) LookAgain(*c);
}

void PhysicsWorld::LookAgain(Collider& c) {
  ColliderState& s = *c.state_;
  // The index doubles as a mark that the collider is queued, so it enters the list once however
  // often it moves.
  if (s.movedIndex != ColliderState::kNowhere) return;
  s.movedIndex = moved_.size();
  moved_.push_back(&c);
}

void PhysicsWorld::FindOwnersBelow(const Transform& top) {
  for (const auto& component : top.gameObject()->components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->state_ && c->state_->resting()) {
      // The mark makes SyncCollider search for a body even though the collider's own transform may
      // not have changed.
      c->state_->ownerStale = true;
      LookAgain(*c);
    }
  for (int i = 0; i < top.childCount(); ++i) FindOwnersBelow(*top.GetChild(i));
}

// Several resting colliders may share an object, and so its transform's watch.
void PhysicsWorld::StopWatchingIfLast(Collider& c) {
  Transform* t = c.transform();
  // A watcher other than this world is not ours to clear.
  if (t->watcher() != this) return;
  for (const auto& component : c.gameObject()->components())
    if (auto* other = dynamic_cast<Collider*>(component.get()); other && other != &c && other->state_ && other->state_->resting())
      return;
  t->SetWatcher(nullptr);
}

// Walks from the collider's own object towards the root, so the nearest body wins. A Rigidbody
// without state is passed over and the search goes on to the parents.
Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) {
  for (const Transform* t = collider.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject()->components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->state_) return body;
  return nullptr;
}

// ---- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
  BodyState& s = *body.state_;
  btRigidBody& rb = *s.body;
  // The first call applies role, gravity and constraints regardless of the cached values. Those
  // start out as ordinary settings, which a new body could match before Bullet had been told of
  // them.
  bool first = !s.applied;
  s.applied = true;
  if (first || body.isKinematic != s.kinematic) {
    // Bullet keeps a body's role from when it was added: take it out to change it.
    bool inWorld = rb.getBroadphaseHandle() != nullptr;
    if (inWorld) bt_->world.removeRigidBody(&rb);
    s.kinematic = body.isKinematic;
    if (s.kinematic) {
      rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Speed left from its time as a dynamic body must not linger on a body that is now moved by
      // its transform.
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      rb.forceActivationState(ACTIVE_TAG);
      rb.setDeactivationTime(0.0f);
    }
    // Bullet works out a kinematic body's velocity from the gap between this pose and the current
    // one, so a leftover gap would show up as motion.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // The role decides the mass handed to Bullet: RefreshMass gives a kinematic body zero.
    s.massDirty = true;
    if (inWorld) bt_->world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  if (body.mass != s.mass) {
    s.mass = body.mass;
    s.massDirty = true;
  }
  if (first || body.useGravity != s.gravity) {
    s.gravity = body.useGravity;
    if (s.gravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(ToBullet(gravity_));
    } else {
      // The flag is needed besides the zero: Bullet gives a dynamic body the world's gravity when
      // it is added, unless this flag is set.
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }
  if (first || body.constraints != s.constraints) {
    s.constraints = body.constraints;
    // A factor of 0 blocks motion along an axis: with only FreezePositionY set, the linear factor
    // is (1, 0, 1).
    auto free = [&](uint32_t bit) { return (s.constraints & bit) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
    rb.setAngularFactor(btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
  }
  if (body.friction != s.friction) {
    s.friction = body.friction;
    rb.setFriction(body.friction);
  }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
  ApplyBodySettings(body);
  BodyState& s = *body.state_;
  int layer = body.gameObject()->layer;
  if (s.proxy.layer != layer) {
    s.proxy.layer = layer;
    // Bullet does not notice a new layer by itself. Refreshing the proxy discards its pairs so
    // that they are formed and filtered again.
    bt_->world.refreshBroadphaseProxy(s.body.get());
  }
  Transform* t = body.transform();
  // A stamp other than the last one applied means that the transform has changed. The body jumps
  // to the new pose and keeps its velocity.
  if (t->changeStamp() != s.seenStamp) Teleport(body, t->position(), t->rotation());
}

void PhysicsWorld::Teleport(Rigidbody& body, Vector3 position, Quaternion rotation) {
  BodyState& s = *body.state_;
  btRigidBody& rb = *s.body;
  btTransform pose = ToBullet(position, rotation);
  rb.setWorldTransform(pose);
  // Set together with the world pose, so that the jump leaves no gap to be interpolated across.
  rb.setInterpolationWorldTransform(pose);
  rb.activate(true);
  bt_->world.updateSingleAabb(&rb);
  // Triggers riding on the body are separate Bullet objects and have to be carried along by hand;
  // solid parts move inside the compound.
  for (Collider* c : s.triggers) {
    c->state_->object->setWorldTransform(pose * c->state_->offset);
    bt_->world.updateSingleAabb(c->state_->object.get());
  }
  // Marks the transform's current state as applied, so the next sync does not teleport again.
  s.seenStamp = body.transform()->changeStamp();
}

void PhysicsWorld::RefreshMass(Rigidbody& body) {
  BodyState& s = *body.state_;
  btRigidBody& rb = *s.body;
  s.massDirty = false;
  s.compound->recalculateLocalAabb();
  // Bullet treats zero mass as immovable. The lower bound keeps a dynamic body with mass 0 from
  // turning static.
  float mass = s.kinematic ? 0.0f : Mathf::Max(body.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f && s.children.size() == 1) {
    // One part: its exact inertia, turned into the body's frame and moved to its origin.
    const btTransform& at = s.compound->getChildTransform(0);
    btVector3 own;
    s.compound->getChildShape(0)->calculateLocalInertia(mass, own);
    const btMatrix3x3& r = at.getBasis();
    const btVector3& d = at.getOrigin();
    // This is the diagonal of r * own * r transposed; Bullet's body takes only a diagonal inertia,
    // so the other terms are left out. For a quarter turn about z, own[0] and own[1] change
    // places.
    for (int i = 0; i < 3; ++i)
      inertia[i] = r[i][0] * r[i][0] * own[0] + r[i][1] * r[i][1] * own[1] + r[i][2] * r[i][2] * own[2];
    // The parallel axis theorem: mass 3 at offset (0, 2, 0) adds 12 about x and z and nothing
    // about y.
    inertia += mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y());
  } else if (mass > 0.0f && !s.children.empty()) {
    // For several parts Bullet approximates the inertia from the box around the whole compound.
    s.compound->calculateLocalInertia(mass, inertia);
  }
  // A dynamic body without solid parts still has zero inertia here. Bullet turns that into a zero
  // inverse, so the body keeps its mass but torques do not spin it.
  rb.setMassProps(mass, inertia);
  rb.updateInertiaTensor();
  bool hasSolids = !s.children.empty();
  if (hasSolids != s.hadSolids) {
    // The pair filter turned this body away while it had no solid parts.
    s.hadSolids = hasSolids;
    bt_->world.refreshBroadphaseProxy(&rb);
  } else {
    bt_->world.updateSingleAabb(&rb);
  }
  // A body asleep would not respond to its new mass or parts until something else woke it.
  if (!s.kinematic) rb.activate(true);
}

// ---- colliders -------------------------------------------------------------------------------

void PhysicsWorld::SyncCollider(Collider& c) {
  ColliderState& s = *c.state_;
  Transform* t = c.transform();
  bool moved = t->changeStamp() != s.seenStamp;
  bool ownerStale = s.ownerStale;
  s.ownerStale = false;
  // A search for the owner is costly, so it needs a reason: a collider not yet attached, a request
  // to resolve all, a body that appeared above, or a move in a sync that saw parenting change.
  // Controllers never take an owner.
  if (!s.resolved || resolveAll_ || ownerStale || (moved && reparented_ && !s.controller)) {
    Rigidbody* owner = s.controller ? nullptr : FindOwner(c);
    // The test of resolved is needed because an unattached collider has a null owner too, just
    // like a static one.
    if (!s.resolved || owner != s.owner) {
      Detach(c);
      Attach(c, owner);
      return;
    }
  }
  Collider::ShapeKey key = c.shapeKey();
  // Shape settings, trigger role and scale are built into the Bullet shape and object, so a change
  // to them cannot be patched and needs a rebuild.
  bool rebuild = std::memcmp(&key, &s.builtKey, sizeof key) != 0 || (c.isTrigger && !s.controller) != s.trigger ||
                 (moved && !SameBits(t->lossyScale(), s.builtScale));
  if (rebuild) {
    // Detach clears the owner in the state, so it is saved for Attach first.
    Rigidbody* owner = s.owner;
    Detach(c);
    Attach(c, owner);
    return;
  }
  int layer = c.gameObject()->layer;
  // Solid parts of a body have no object of their own and skip this step.
  if (s.object && s.proxy.layer != layer) {
    s.proxy.layer = layer;
    bt_->world.refreshBroadphaseProxy(s.object.get());
  }
  if (!moved) return;
  s.seenStamp = t->changeStamp();
  // Without an owner the collider is a static or a controller, and either has its own object to
  // place.
  if (!s.owner) {
    PlaceStatic(c);
    return;
  }
  // A part moved relative to its body.
  btTransform offset = ScenePose(*s.owner->transform()).inverse() * ShapePose(c, false);
  // When body and part moved together and the offset comes out equal, the compound stays untouched
  // and no mass refresh is needed.
  if (offset == s.offset) return;
  s.offset = offset;
  if (s.childIndex >= 0) {
    BodyState& b = *s.owner->state_;
    b.compound->updateChildTransform(s.childIndex, offset);
    // Moving a part shifts its share of the inertia and the compound's bounds, both of which
    // RefreshMass works out again.
    b.massDirty = true;
  }
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* owner) {
  ColliderState& s = *c.state_;
  Transform* t = c.transform();
  Vector3 scale = t->lossyScale();
  // Shapes are built from absolute sizes, while the signed scale is kept below for comparison, so
  // a mirrored object still counts as changed.
  c.BuildShape(s, Abs(scale), owner && !owner->isKinematic);
  s.builtKey = c.shapeKey();
  s.builtScale = scale;
  s.trigger = c.isTrigger && !s.controller;
  s.owner = owner;
  s.childIndex = -1;
  s.resolved = true;
  s.seenStamp = t->changeStamp();
  int layer = c.gameObject()->layer;

  // Gives the collider its own Bullet object and adds it to the world. The object points at
  // s.shape and s.proxy, so both must stay in place for as long as it exists.
  auto makeObject = [&](ProxyKind kind, int flags, int activation, const btTransform& pose) {
    const bool resting = kind == ProxyKind::Static;
    s.proxy = {kind, &c, owner, layer};
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s.proxy);
    s.object->setCollisionFlags(flags | (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    s.object->setFriction(0.6f);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    s.object->forceActivationState(activation);
    if (resting) {
      bt_->AddResting(*s.object);
      // From now on a move is reported through TransformMoved, which lets SyncPolled drop this
      // collider from its list.
      t->SetWatcher(this);
      ++arrivedResting_;
      // New pieces wait in a tree Bullet never rebalances, where a row of them makes a chain that
      // every later piece walks: a level arriving all at once is settled in batches.
      if (++unsettledResting_ >= kSettleBatch) {
        bt_->SettleResting(false);
        unsettledResting_ = 0;
      }
    } else {
      bt_->world.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    WakeAround(*s.object);
  };

  if (s.controller) {
    // Never asleep, so triggers keep seeing it.
    makeObject(ProxyKind::Controller, btCollisionObject::CF_KINEMATIC_OBJECT, DISABLE_DEACTIVATION, ShapePose(c, true));
    return;
  }
  if (!owner) {
    // Static objects sleep, so nothing in Bullet wakes them; we move them ourselves.
    makeObject(ProxyKind::Static, btCollisionObject::CF_STATIC_OBJECT, ISLAND_SLEEPING, ShapePose(c, false));
    return;
  }
  BodyState& b = *owner->state_;
  // The shape's pose as seen from the body: with an unrotated body at (5, 0, 0) and a shape at (5,
  // 1, 0), the offset is (0, 1, 0).
  s.offset = ScenePose(*owner->transform()).inverse() * ShapePose(c, false);
  if (s.trigger) {
    makeObject(ProxyKind::Trigger, btCollisionObject::CF_KINEMATIC_OBJECT, DISABLE_DEACTIVATION,
               b.body->getWorldTransform() * s.offset);
    b.triggers.push_back(&c);
    return;
  }
  // Read before the child is added, when the count equals the index the child will get. The
  // compound and b.children must grow together to stay parallel.
  s.childIndex = b.compound->getNumChildShapes();
  b.compound->addChildShape(s.offset, s.shape.get());
  b.children.push_back(&c);
  b.massDirty = true;
}

void PhysicsWorld::Detach(Collider& c) {
  ColliderState& s = *c.state_;
  // Taken now, because clearing owner and resolved below changes what resting() answers. It
  // decides how the object is removed and whether the watch may end.
  const bool wasResting = s.resting();
  if (s.object) {
    // Comes before the removal because the search needs the object's shape and pose. Bodies that
    // slept against it are then awake to find it gone.
    WakeAround(*s.object);
    if (wasResting) {
      bt_->RemoveResting(*s.object);
    } else {
      bt_->world.removeCollisionObject(s.object.get());
    }
    s.object.reset();
  }
  if (s.owner) {
    BodyState& b = *s.owner->state_;
    if (s.childIndex >= 0) {
      // Bullet fills the hole with the last part; mirror that.
      auto i = static_cast<std::size_t>(s.childIndex);
      // Removing part 1 of [a, b, c] leaves [a, c], and c's childIndex becomes 1. If the part is
      // itself the last one, it is copied onto itself and then popped.
      b.compound->removeChildShapeByIndex(s.childIndex);
      Collider* last = b.children.back();
      b.children[i] = last;
      last->state_->childIndex = s.childIndex;
      b.children.pop_back();
      b.massDirty = true;
    } else {
      std::erase(b.triggers, &c);
    }
  }
  s.owner = nullptr;
  s.childIndex = -1;
  s.resolved = false;
  if (wasResting) StopWatchingIfLast(c);
  // Released from the outside in: the shape points into the mesh array, which points into the
  // vertices and indices.
  s.shape.reset();
  s.meshArray.reset();
  s.meshVertices.clear();
  s.meshIndices.clear();
}

void PhysicsWorld::PlaceStatic(Collider& c) {
  ColliderState& s = *c.state_;
  btTransform pose = ShapePose(c, s.controller);
  // Bodies asleep on it where it was would otherwise stay asleep in the air.
  WakeAround(*s.object);
  s.object->setWorldTransform(pose);
  s.object->setInterpolationWorldTransform(pose);
  // Updates the box at once, so a query made before the next step finds the object in its new
  // place.
  bt_->world.updateSingleAabb(s.object.get());
  // The second call is for bodies asleep where the object has just arrived, which would otherwise
  // ignore it.
  WakeAround(*s.object);
}

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
  // Only sleeping bodies are woken: while every body is awake, as in most steps of play, the
  // search through the broadphase would find nothing to do.
  const bool anyAsleep = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody* body) {
    const btRigidBody& rb = *body->state_->body;
    return !rb.isStaticOrKinematicObject() && !rb.isActive();
  });
  if (!anyAsleep) return;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  // The margin also catches bodies that rest beside the object with a small gap.
  btVector3 pad(0.05f, 0.05f, 0.05f);
  Waker waker;
  bt_->broadphase.aabbTest(lo - pad, hi + pad, waker);
}

// ---- joints ----------------------------------------------------------------------------------

void PhysicsWorld::SyncJoint(CharacterJoint& joint) {
  JointState& s = *joint.state_;
  // The component lookup is repeated only after bodies have come or gone, since it would otherwise
  // run for each joint at every sync.
  if (s.ownSeen != bodyChanges_) {
    s.own = joint.GetComponent<Rigidbody>();
    // A Rigidbody without state is not simulated and counts as absent.
    if (s.own && !s.own->state_) s.own = nullptr;
    s.ownSeen = bodyChanges_;
  }
  Rigidbody* own = s.own;
  Rigidbody* wanted = joint.connectedBody.get();
  // Told apart from a null connectedBody, which ties the joint to the world. Without this, a joint
  // whose partner is not ready would be pinned in space meanwhile.
  bool waiting = wanted && !wanted->state_;  // connected body not simulated (yet)
  Rigidbody* connected = waiting ? nullptr : wanted;
  std::array<float, 14> settings = {joint.anchor.x,     joint.anchor.y,        joint.anchor.z,      joint.axis.x,
                                    joint.axis.y,       joint.axis.z,          joint.swingAxis.x,   joint.swingAxis.y,
                                    joint.swingAxis.z,  joint.lowTwistLimit,   joint.highTwistLimit, joint.swing1Limit,
                                    joint.swing2Limit,  joint.enableCollision ? 1.0f : 0.0f};
  // An unchanged joint ends here and keeps its constraint. A joint that has none yet passes on
  // each sync until it can be built.
  if (s.constraint && s.body == own && s.connected == connected &&
      std::memcmp(&settings, &s.builtSettings, sizeof settings) == 0)
    return;
  if (s.constraint) {
    bt_->world.removeConstraint(s.constraint.get());
    s.constraint.reset();
  }
  s.body = s.connected = nullptr;
  // The old constraint is already gone by now, so a joint that has lost its body, waits for its
  // partner or links a body to itself has no effect.
  if (!own || waiting || own == connected) return;

  btRigidBody& b = *own->state_->body;
  // Bullet's fixed body stands in for the world when nothing is connected, which makes inA a
  // world-space frame.
  btRigidBody& a = connected ? *connected->state_->body : btTypedConstraint::getFixedBody();
  // The anchor is scaled here because a Bullet body's pose carries no scale.
  btTransform inB(JointBasis(joint.axis, joint.swingAxis),
                  ToBullet(Vector3::Scale(joint.anchor, own->transform()->lossyScale())));
  btTransform aPose = connected ? a.getWorldTransform() : btTransform::getIdentity();
  // The same joint frame seen from the other body, so the pose at the moment of building becomes
  // the joint's rest pose.
  btTransform inA = aPose.inverse() * b.getWorldTransform() * inB;
  // Bullet's twist limit is symmetric: centre the allowed range on the reference frame.
  float mid = Mathf::Deg2Rad * 0.5f * (joint.lowTwistLimit + joint.highTwistLimit);
  inA.setBasis(inA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
  s.constraint = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
  // Half the width of the allowed range: limits of -20 and 70 give 45 degrees either side of a
  // middle of 25.
  float twist = Mathf::Deg2Rad * 0.5f * Mathf::Abs(joint.highTwistLimit - joint.lowTwistLimit);
  // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
  s.constraint->setLimit(Mathf::Deg2Rad * joint.swing2Limit, Mathf::Deg2Rad * joint.swing1Limit, twist);
  s.constraint->setOverrideNumSolverIterations(kJointIterations);
  // Bullet's second argument turns collisions between the linked bodies off, hence the negation.
  bt_->world.addConstraint(s.constraint.get(), !joint.enableCollision);
  // Remembered for the comparison above, so the constraint is rebuilt only when a body or a
  // setting differs.
  s.body = own;
  s.connected = connected;
  s.builtSettings = settings;
}

}  // namespace engine
