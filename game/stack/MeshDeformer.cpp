/*
 * Simulates one damped spring per vertex on the object's own mesh. Start records the rest shape,
 * AddDeformingForce only changes velocities, and Update turns those into positions and writes them
 * back to the mesh. Nothing is simulated before the first push.
 */
#include "game/stack/MeshDeformer.h"

#include <algorithm>
#include <utility>

#include "engine/render/MeshFilter.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void MeshDeformer::Start() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  deformingMesh = filter->mesh();
  originalVertices = deformingMesh->vertices();
  displacedVertices = originalVertices;
  startY.resize(originalVertices.size());
  // A vertex that rests below minY gets its own height as floor: with minY 0, one at -0.2 may sink
  // to -0.2, one at 0.5 down to 0.
  for (std::size_t i = 0; i < displacedVertices.size(); ++i) startY[i] = std::min(minY, displacedVertices[i].y);
  vertexVelocities.assign(originalVertices.size(), Vector3::zero());
}

void MeshDeformer::Update() {
  if (!init) return;
  const float dt = engine::Time::deltaTime();
  timer += dt;
  if (timer > 3.0f) SetEnabled(false);
  uniformScale = transform()->localScale().x;
  for (int i = 0; i < static_cast<int>(displacedVertices.size()); ++i) UpdateVertex(i, dt);
  if (!deformingMesh) return;
  // Written through the mesh's own arrays, so a wobbling frame allocates nothing.
  engine::MeshArrays arrays = deformingMesh->ReleaseArrays();
  std::copy(displacedVertices.begin(), displacedVertices.end(), arrays.vertices.begin());
  deformingMesh->AdoptArrays(std::move(arrays));
  deformingMesh->RecalculateNormals();
}

void MeshDeformer::UpdateVertex(int i, float dt) {
  Vector3 v = vertexVelocities[i];
  const Vector3 displacement = (displacedVertices[i] - originalVertices[i]) * uniformScale;
  // Velocity is updated before position. A vertex 0.1 too high at scale 1, with spring 20, damping
  // 5 and a 0.02 s frame, gets -0.04, damped by 0.9 to -0.036. The damping factor stays positive
  // only while damping * dt is below 1.
  v = v - displacement * springForce * dt;
  v = v * (1.0f - damping * dt);
  if (!freeWobble) {
    v.x = 0.0f;
    v.z = 0.0f;
  }
  vertexVelocities[i] = v;
  displacedVertices[i] = displacedVertices[i] + v * (dt / uniformScale);
  displacedVertices[i].y = std::max(displacedVertices[i].y, startY[i]);
}

void MeshDeformer::AddDeformingForce(Vector3 point, float force) {
  if (!init) init = true;
  const Vector3 local = transform()->InverseTransformPoint(point);
  const float dt = engine::Time::deltaTime();
  for (int i = 0; i < static_cast<int>(displacedVertices.size()); ++i) AddForceToVertex(i, local, force, dt);
}

void MeshDeformer::AddForceToVertex(int i, Vector3 point, float force, float dt) {
  const Vector3 p = (displacedVertices[i] - point) * uniformScale;
  // The 1 keeps the divisor from reaching zero at the point itself; at distance 3 a force of 50
  // falls to 5.
  const float attenuated = force / (1.0f + p.sqrMagnitude());
  const float dv = dt * attenuated;
  vertexVelocities[i] = vertexVelocities[i] + p.normalized() * dv;
}
