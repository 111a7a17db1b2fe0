#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

int Depth(const Transform* t) {
  int depth = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
  return depth;
}

// A moved body keeps the velocity its own motion would have had in the step (what it had plus
// gravity), less whatever contacts took from that: per axis, what the step left once the move's
// part is taken out, held between 0 and the own motion. A wall that stops the move stops no
// more than the move; the floor that stops a fall leaves no bounce.
btVector3 VelocityAfterMove(const btRigidBody& rb, const BodyState& s, float dt) {
  const btVector3 own = s.keptLinear + rb.getGravity() * dt;
  const btVector3 left = rb.getLinearVelocity() - s.moveVelocity;
  btVector3 v;
  for (int axis = 0; axis < 3; ++axis)
    v[axis] = std::clamp(left[axis], std::min(0.0f, own[axis]), std::max(0.0f, own[axis]));
  return v;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  layerMatrix_.fill(0xFFFFFFFFu);
  bt_ = std::make_unique<BulletWorld>(layerMatrix_);
  bt_->world.setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  World* world = World::Current();
  return world ? &world->System<PhysicsWorld>() : nullptr;
}

float PhysicsWorld::stepLength() const { return world_.clock().fixedDeltaTime; }

// ---- settings --------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  bt_->world.setGravity(ToBullet(g));
  // Bullet hands the new gravity only to awake bodies.
  for (Rigidbody* body : bodies_)
    if (body->state_->gravity) body->state_->body->setGravity(ToBullet(g));
}

int PhysicsWorld::solverIterations() const { return bt_->world.getSolverInfo().m_numIterations; }
void PhysicsWorld::SetSolverIterations(int iterations) {
  bt_->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  auto set = [&](int a, int b) {
    if (ignore) {
      layerMatrix_[a] &= ~(1u << b);
    } else {
      layerMatrix_[a] |= 1u << b;
    }
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // Pairs Bullet already holds were admitted under the old matrix. Every pair has a moving side,
  // and the moving objects are the ones in Bullet's list: refreshing those looks at all pairs.
  btCollisionObjectArray& objects = bt_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) bt_->world.refreshBroadphaseProxy(objects[i]);
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const { return bt_->filter.LayersCollide(layer1, layer2); }

// ---- membership ------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* collider) {
  collider->state_ = std::make_unique<ColliderState>();
  collider->state_->id = nextColliderId_++;
  collider->state_->controller = dynamic_cast<CharacterController*>(collider) != nullptr;
  collider->state_->polledIndex = polled_.size();
  polled_.push_back(collider);
  ++colliderCount_;
}

void PhysicsWorld::Remove(Collider* collider) {
  if (!collider->state_) return;
  ColliderState& s = *collider->state_;
  uint32_t id = s.id;
  Detach(*collider);
  // Holes, closed on the next sync, so that taking a level down stays linear.
  if (s.polledIndex != ColliderState::kNowhere) polled_[s.polledIndex] = nullptr;
  if (s.movedIndex != ColliderState::kNowhere) moved_[s.movedIndex] = nullptr;
  --colliderCount_;
  collider->state_.reset();
  contacts_.Forget(id);
}

void PhysicsWorld::Add(Rigidbody* body) {
  auto state = std::make_unique<BodyState>();
  state->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, state->compound.get(), btVector3(0, 0, 0));
  info.m_linearDamping = 0.0f;  // drag is applied our way before each step
  info.m_angularDamping = 0.0f;
  info.m_friction = 0.6f;
  state->body = std::make_unique<btRigidBody>(info);
  state->proxy = {ProxyKind::Body, nullptr, body, body->gameObject()->layer};
  state->body->setUserPointer(&state->proxy);
  state->body->setSleepingThresholds(0.1f, 0.1f);
  Transform* t = body->transform();
  state->body->setWorldTransform(ToBullet(t->position(), t->rotation()));
  state->body->setInterpolationWorldTransform(state->body->getWorldTransform());
  state->seenStamp = t->changeStamp();
  state->listIndex = bodies_.size();
  body->state_ = std::move(state);
  bt_->world.addRigidBody(body->state_->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  bodies_.push_back(body);
  ++bodyChanges_;
  // The write-back order is copied from the bodies every step: its room grows with theirs, here.
  writeOrder_.reserve(bodies_.capacity());
  KeepRoomForSteps();
  ApplyBodySettings(*body);
  // Colliders below it may have belonged to a body further up, or to none.
  resolveAll_ = true;
  FindOwnersBelow(*t);
}

void PhysicsWorld::Remove(Rigidbody* body) {
  BodyState* s = body->state_.get();
  if (!s) return;
  DropJointsOf(*body);
  WakeAround(*s->body);
  bt_->world.removeRigidBody(s->body.get());
  auto riders = s->children;
  riders.insert(riders.end(), s->triggers.begin(), s->triggers.end());
  for (Collider* c : riders) Detach(*c);
  // Bodies are independent of their order here (writing back goes by depth), so the last one
  // takes the place of the one that left.
  Rigidbody* last = bodies_.back();
  bodies_[s->listIndex] = last;
  last->state_->listIndex = s->listIndex;
  bodies_.pop_back();
  ++bodyChanges_;
  body->state_.reset();
  resolveAll_ = true;
}

void PhysicsWorld::Add(CharacterJoint* joint) {
  joint->state_ = std::make_unique<JointState>();
  joints_.push_back(joint);
  KeepRoomForSteps();
}

// Bodies and joints join when a level is built and when its pools are filled: room for the steps
// they will take part in is made then, not in the step that first holds them all.
void PhysicsWorld::KeepRoomForSteps() {
  const int bodies = static_cast<int>(bodies_.size()), joints = static_cast<int>(joints_.size());
  // A moving body mostly touches the ground and a neighbour: two manifolds of up to four points.
  bt_->solver.KeepRoomFor(bodies, 8 * bodies, joints);
  bt_->world.KeepRoomFor(bt_->world.getNumCollisionObjects(), joints);
  contacts_.KeepRoomFor(2 * bodies_.size());
}

void PhysicsWorld::Remove(CharacterJoint* joint) {
  if (!joint->state_) return;
  if (joint->state_->constraint) bt_->world.removeConstraint(joint->state_->constraint.get());
  std::erase(joints_, joint);
  joint->state_.reset();
}

void PhysicsWorld::DropJointsOf(const Rigidbody& body) {
  for (CharacterJoint* joint : joints_) {
    JointState& j = *joint->state_;
    if (!j.constraint || (j.body != &body && j.connected != &body)) continue;
    bt_->world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.body = j.connected = nullptr;
  }
}

Collider* PhysicsWorld::ColliderAt(const Proxy& proxy, int childIndex) {
  if (proxy.kind != ProxyKind::Body) return proxy.collider;
  const auto& children = proxy.body->state_->children;
  if (children.empty()) return nullptr;
  // A part that is itself a triangle mesh reports triangles, not its index: fall back to the first.
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) childIndex = 0;
  return children[static_cast<std::size_t>(childIndex)];
}

const ColliderState* PhysicsWorld::StateOf(const Collider& collider) { return collider.state_.get(); }

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  Sync();
  BeforeStep(dt);
  bt_->world.stepSimulation(dt, 0, dt);
  AfterStep(dt);
  contacts_.Update(bt_->dispatcher);
}

void PhysicsWorld::BeforeStep(float dt) {
  for (Rigidbody* body : bodies_) {
    BodyState& s = *body->state_;
    btRigidBody& rb = *s.body;
    s.velocityBeforeStep = FromBullet(rb.getLinearVelocity());
    s.wasActive = rb.isActive();
    if (s.kinematic) {
      if (!s.moving && !s.turning) continue;
      // Stay put for the step, but let the solver see the velocity that reaches the target, so
      // the body pushes what is in its way; it lands on the target after the step.
      btTransform now = rb.getWorldTransform();
      btTransform before = now;
      if (s.moving) before.setOrigin(now.getOrigin() * 2.0f - ToBullet(s.moveTarget));
      if (s.turning) {
        btQuaternion turn = ToBullet(s.turnTarget) * now.getRotation().inverse();
        before.setRotation(turn.inverse() * now.getRotation());
      }
      rb.setInterpolationWorldTransform(before);
      continue;
    }
    if (rb.isActive()) {
      if (body->drag > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + body->drag * dt));
      if (body->angularDrag > 0.0f) rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + body->angularDrag * dt));
    }
    if (s.moving) {
      // The move rides on the body's own motion, so a moved body still falls, lands and jumps.
      s.keptLinear = rb.getLinearVelocity();
      s.moveVelocity = (ToBullet(s.moveTarget) - rb.getWorldTransform().getOrigin()) / dt;
      rb.activate(true);
      rb.setLinearVelocity(s.moveVelocity + s.keptLinear);
    }
    if (s.turning) {
      s.keptAngular = rb.getAngularVelocity();
      btQuaternion turn = ToBullet(s.turnTarget) * rb.getWorldTransform().getRotation().inverse();
      if (turn.getW() < 0) turn = -turn;
      rb.activate(true);
      rb.setAngularVelocity(turn.getAxis() * (turn.getAngle() / dt));
    }
  }
  // Triggers riding on bodies are placed where their body starts the step.
  for (Rigidbody* body : bodies_) {
    BodyState& s = *body->state_;
    for (Collider* c : s.triggers) c->state_->object->setWorldTransform(s.body->getWorldTransform() * c->state_->offset);
  }
}

void PhysicsWorld::AfterStep(float dt) {
  for (Rigidbody* body : bodies_) {
    BodyState& s = *body->state_;
    btRigidBody& rb = *s.body;
    if (s.kinematic && (s.moving || s.turning)) {
      btTransform target = rb.getWorldTransform();
      if (s.moving) target.setOrigin(ToBullet(s.moveTarget));
      if (s.turning) target.setRotation(ToBullet(s.turnTarget));
      rb.setWorldTransform(target);
      rb.setInterpolationWorldTransform(target);
      bt_->world.updateSingleAabb(&rb);
    } else if (!s.kinematic) {
      if (s.moving) rb.setLinearVelocity(VelocityAfterMove(rb, s, dt));
      if (s.turning) rb.setAngularVelocity(s.keptAngular);
    }
  }

  // Parents first, so a nested body lands where Bullet has it and not where its parent drags it.
  // An insertion sort: stable like stable_sort, without its buffer allocated on every step, and
  // the list is short and nearly in order.
  writeOrder_ = bodies_;
  for (std::size_t i = 1; i < writeOrder_.size(); ++i) {
    Rigidbody* body = writeOrder_[i];
    const int depth = Depth(body->transform());
    std::size_t j = i;
    for (; j > 0 && Depth(writeOrder_[j - 1]->transform()) > depth; --j) writeOrder_[j] = writeOrder_[j - 1];
    writeOrder_[j] = body;
  }
  for (Rigidbody* body : writeOrder_) {
    BodyState& s = *body->state_;
    Transform* t = body->transform();
    bool moved = s.moving || s.turning || (!s.kinematic && (s.wasActive || s.body->isActive())) || t->changeStamp() != s.seenStamp;
    s.moving = s.turning = false;
    if (!moved) continue;
    const btTransform& pose = s.body->getWorldTransform();
    t->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  }
  // What moved with a body was moved by us, not by the game.
  for (Rigidbody* body : bodies_) {
    BodyState& s = *body->state_;
    s.seenStamp = body->transform()->changeStamp();
    for (Collider* c : s.children) c->state_->seenStamp = c->transform()->changeStamp();
    for (Collider* c : s.triggers) c->state_->seenStamp = c->transform()->changeStamp();
  }
}

}  // namespace engine
