/*
 * Turns the contact manifolds of a finished step into enter, stay and exit calls. Gather reduces
 * them to one entry per collider pair, sorted by key; Diff merges that list with the previous
 * step's and queues events; Deliver then calls the components on both sides of each pair. Both
 * lists must stay sorted by key, as the merge and the binary search depend on it. The calls may
 * remove colliders, so Forget queues the resulting exits while a dispatch runs, and they go out
 * after the step's own events.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/HookFailure.h"
#include "engine/runtime/RoomFor.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A solid pair starts touching at this depth and keeps touching while Bullet holds any point,
// so that a resting contact does not flicker.
constexpr float kTouchStart = 0.001f;

}  // namespace

// A collider without state gets 0, which lets Deliver notice that it has left.
uint32_t ContactTracker::IdOf(const Collider* collider) { return collider->state_ ? collider->state_->id : 0; }

// By the time contacts are read the solver has already changed the velocities, so the impact speed
// has to come from the value saved before the step. A collider without a body counts as still.
Vector3 ContactTracker::VelocityBeforeStep(const Proxy& proxy) {
  return proxy.body ? proxy.body->state_->velocityBeforeStep : Vector3::zero();
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
  for (auto* list : {&pairs_, &candidates_}) engine::KeepRoomFor(*list, room_);
  for (auto* list : {&events_, &deferred_}) engine::KeepRoomFor(*list, room_);
  Gather(dispatcher);
  Diff();
  DispatchEvents();
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
  candidates_.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    int points = manifold->getNumContacts();
    // Bullet keeps a manifold while only the bounding boxes overlap, so one without points is no
    // touch.
    if (points == 0) continue;
    const Proxy* p0 = ProxyOf(manifold->getBody0());
    const Proxy* p1 = ProxyOf(manifold->getBody1());
    if (!p0 || !p1) continue;
    const btManifoldPoint& first = manifold->getContactPoint(0);
    // The indices of the first point pick the colliders inside compound shapes, and the whole
    // manifold is credited to them.
    Collider* c0 = PhysicsWorld::ColliderAt(*p0, first.m_index0);
    Collider* c1 = PhysicsWorld::ColliderAt(*p1, first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    int deepest = 0;
    for (int i = 1; i < points; ++i)
      if (manifold->getContactPoint(i).getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = i;
    const btManifoldPoint& point = manifold->getContactPoint(deepest);
    bool trigger = IsTriggerObject(*manifold->getBody0()) || IsTriggerObject(*manifold->getBody1());
    // A trigger pair needs real overlap. A solid pair with a small gap passes here and is judged
    // against kTouchStart below.
    if (trigger && point.getDistance() >= 0.0f) continue;

    // Ordering by id gives a pair the same key whichever way round Bullet holds the bodies: ids 7
    // and 3 make a the collider with id 3, and the key 3 << 32 | 7.
    bool zeroFirst = IdOf(c0) < IdOf(c1);
    Pair pair;
    pair.a = zeroFirst ? c0 : c1;
    pair.b = zeroFirst ? c1 : c0;
    pair.key = static_cast<uint64_t>(IdOf(pair.a)) << 32 | IdOf(pair.b);
    pair.trigger = trigger;
    pair.separation = point.getDistance();
    pair.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body 1 toward body 0.
    Vector3 normal = FromBullet(point.m_normalWorldOnB);
    // Kept pointing from b toward a, so it flips when the ordering by id swapped the two bodies.
    pair.normalOnA = zeroFirst ? normal : -normal;
    pair.velocityA = VelocityBeforeStep(zeroFirst ? *p0 : *p1);
    pair.velocityB = VelocityBeforeStep(zeroFirst ? *p1 : *p0);
    candidates_.push_back(pair);
  }
  // A compound meets another object through several manifolds: keep the deepest per pair.
  std::sort(candidates_.begin(), candidates_.end(), [](const Pair& x, const Pair& y) {
    return x.key != y.key ? x.key < y.key : x.separation < y.separation;
  });
  // unique keeps the first of each run, which the sort made the deepest: separations -0.02 and
  // -0.005 leave -0.02.
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    candidates_.end());
  // A solid pair with a gap of 0.004 is dropped if new but kept if it was already touching. This
  // reads pairs_, so it must run before Diff replaces that list.
  std::erase_if(candidates_, [this](const Pair& p) {
    return !p.trigger && p.separation > kTouchStart && !WasTouching(p.key);
  });
}

bool ContactTracker::WasTouching(uint64_t key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key;
}

// Walks both sorted lists in step. With old keys 3 and 5 and new keys 5 and 8, 3 exits, 5 goes on
// and 8 enters. A pair that goes on makes an event only if it is a trigger.
void ContactTracker::Diff() {
  events_.clear();
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < candidates_.size()) {
    if (j == candidates_.size() || (i < pairs_.size() && pairs_[i].key < candidates_[j].key)) {
      events_.push_back({Kind::Exit, pairs_[i++], false});
    } else if (i == pairs_.size() || candidates_[j].key < pairs_[i].key) {
      events_.push_back({Kind::Enter, candidates_[j++], false});
    } else {
      if (candidates_[j].trigger) events_.push_back({Kind::Stay, candidates_[j], false});
      ++i;
      ++j;
    }
  }
  // Swapped before any call goes out, so that a Forget from a call edits the current set of pairs;
  // the old list's storage serves the next step.
  pairs_.swap(candidates_);
}

void ContactTracker::DispatchEvents() {
  dispatching_ = true;
  for (std::size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
  DrainDeferred();
  dispatching_ = false;
}

void ContactTracker::DrainDeferred() {
  // Exits of colliders that left during earlier calls, including any that these exits cause.
  for (std::size_t i = 0; i < deferred_.size(); ++i) Deliver(deferred_[i]);
  deferred_.clear();
}

void ContactTracker::Forget(uint32_t id) {
  std::size_t first = deferred_.size();
  std::erase_if(pairs_, [&](const Pair& p) {
    if (static_cast<uint32_t>(p.key >> 32) != id && static_cast<uint32_t>(p.key) != id) return false;
    // Marked departed so that Deliver skips the id check, which the leaving collider might no
    // longer pass.
    deferred_.push_back({Kind::Exit, p, true});
    return true;
  });
  // During a dispatch the queued exits are left for the DrainDeferred already due to run.
  if (dispatching_ || deferred_.size() == first) return;
  // Set here too, so that an exit call which removes another collider adds to this queue instead
  // of starting a nested drain.
  dispatching_ = true;
  DrainDeferred();
  dispatching_ = false;
}

void ContactTracker::Deliver(const Event& e) {
  // An event of a collider that has left since the step is dropped; its exit was delivered then.
  if (!e.departed) {
    uint32_t a = static_cast<uint32_t>(e.pair.key >> 32);
    uint32_t b = static_cast<uint32_t>(e.pair.key);
    if (IdOf(e.pair.a) != a || IdOf(e.pair.b) != b) return;
  }
  DeliverSide(e, e.pair.a, e.pair.b);
  DeliverSide(e, e.pair.b, e.pair.a);
}

// Calls the components of the collider's own object, then those of its body's object if that is a
// different one. The list is copied first because a call may add components; ones added that way
// miss this event.
void ContactTracker::DeliverSide(const Event& e, Collider* self, Collider* other) {
  receivers_.clear();
  GameObject* own = self->gameObject();
  if (own->isDestroyed()) return;
  for (const auto& c : own->components()) receivers_.push_back(c.get());
  Rigidbody* body = self->attachedRigidbody();
  if (body && body->gameObject() != own)
    for (const auto& c : body->gameObject()->components()) receivers_.push_back(c.get());

  Collision collision;
  if (!e.pair.trigger) {
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
    collision.transform = collision.gameObject->transform();
    bool isA = self == e.pair.a;
    // The sign depends on the side: if a moves at 3 along x into a still b, a receives -3 and b
    // receives 3.
    collision.relativeVelocity = isA ? e.pair.velocityB - e.pair.velocityA : e.pair.velocityA - e.pair.velocityB;
    if (e.kind == Kind::Enter)
      collision.contacts.push_back(
          {e.pair.point, isA ? e.pair.normalOnA : -e.pair.normalOnA, e.pair.separation, self, other});
  }

  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i];
    // Checked just before each call, since an earlier receiver may have disabled or destroyed this
    // one.
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    const ComponentHooks& h = c->hooks();
    if (e.pair.trigger) {
      ComponentHooks::Trigger call = e.kind == Kind::Enter  ? h.onTriggerEnter
                                     : e.kind == Kind::Stay ? h.onTriggerStay
                                                            : h.onTriggerExit;
      if (call) CallReportingFailure("OnTrigger", c->gameObject()->name, [&] { call(c, other); });
    } else {
      ComponentHooks::Contact call = e.kind == Kind::Enter ? h.onCollisionEnter : h.onCollisionExit;
      if (call) CallReportingFailure("OnCollision", c->gameObject()->name, [&] { call(c, collision); });
    }
  }
}

}  // namespace engine
