#include "engine/physics/RoomyBullet.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "engine/runtime/RoomFor.h"

namespace engine {
namespace {

// The most rows a joint gives the solver: three of position and three of angle.
constexpr int kRowsPerJoint = 6;

void Room(auto& array, int count) { engine::KeepRoomFor(array, static_cast<std::size_t>(std::max(count, 0))); }

}  // namespace

void RoomySolver::KeepRoomFor(int bodies, int contacts, int joints) {
  // One more body: the shared one standing for every static object.
  Room(m_tmpSolverBodyPool, bodies + 1);
  Room(m_tmpSolverContactConstraintPool, contacts);
  Room(m_orderTmpConstraintPool, contacts);
  // Up to two friction directions per contact point.
  Room(m_tmpSolverContactFrictionConstraintPool, 2 * contacts);
  Room(m_orderFrictionConstraintPool, 2 * contacts);
  Room(m_tmpSolverNonContactConstraintPool, kRowsPerJoint * joints);
  Room(m_orderNonContactConstraintPool, kRowsPerJoint * joints);
  Room(m_tmpConstraintSizesPool, joints);
}

btScalar RoomySolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                 int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                 const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
  int contacts = 0;
  for (int i = 0; i < numManifolds; ++i) contacts += manifolds[i]->getNumContacts();
  KeepRoomFor(numBodies, contacts, numConstraints);
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                         numConstraints, info, debugDrawer, dispatcher);
}

void RoomyDynamicsWorld::KeepRoomFor(int objects, int joints) {
  Room(m_sortedConstraints, joints);
  if (objects > unionFindRoom_) {
    // Sized past need and back: the elements keep their room, which the step's reset then reuses.
    unionFindRoom_ = std::max(objects, 2 * unionFindRoom_);
    getSimulationIslandManager()->getUnionFind().allocate(unionFindRoom_);
    getSimulationIslandManager()->getUnionFind().reset(0);
  }
}

void RoomyDynamicsWorld::calculateSimulationIslands() {
  KeepRoomFor(getNumCollisionObjects(), getNumConstraints());
  btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void RoomyDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  Room(m_sortedConstraints, getNumConstraints());
  btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace engine
