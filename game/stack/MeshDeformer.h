// MeshDeformer: a soft-body wobble. A push sends every vertex away from a point; per-vertex
// springs pull them back with damping, for 3 s after the first push, then the component stops.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

class MeshDeformer : public engine::Behaviour {
 public:
  bool freeWobble = false;  // false: vertices move only vertically
  float springForce = 20.0f;
  float damping = 5.0f;  // per second
  float minY = 0.0f;  // floor in the mesh's local space

  void Start();
  void Update();
  /// Pushes every vertex away from a world point, weaker with distance.
  void AddDeformingForce(engine::Vector3 point, float force);

  bool wobbling() const { return init; }

 private:
  void UpdateVertex(int i, float dt);
  void AddForceToVertex(int i, engine::Vector3 point, float force, float dt);

  engine::Mesh* deformingMesh = nullptr;  // this object's own copy, taken before the first frame
  std::vector<engine::Vector3> originalVertices;
  std::vector<engine::Vector3> displacedVertices;
  std::vector<engine::Vector3> vertexVelocities;
  std::vector<float> startY;
  float uniformScale = 1.0f;
  bool init = false;
  float timer = 0.0f;
};
