// Bullet's solver and world size some of their per-step scratch to exactly what the step needs,
// so every step that holds more contacts, bodies or joints than any before reallocates them, in
// play. These make room ahead: by doubling when a step needs more, as Bullet's other arrays grow,
// and for a whole level's bodies when they join.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class RoomySolver final : public btSequentialImpulseConstraintSolver {
 public:
  /// Room for steps of this many bodies, contact points and joints.
  void KeepRoomFor(int bodies, int contacts, int joints);

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
};

class RoomyDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  /// Room for steps of this many collision objects and joints.
  void KeepRoomFor(int objects, int joints);

 protected:
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  int unionFindRoom_ = 0;  // Bullet's union find does not tell its capacity
};

}  // namespace engine
