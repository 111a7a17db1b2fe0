// GameObjectExtension: attaches a mesh to a scene object so that it is drawn, and builds a plane,
// circle or box on an object in one call.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

class GameObjectExtension {
 public:
  GameObjectExtension() = delete;

  /// A new filter holding `mesh` as a shared reference, not a copy.
  static engine::MeshFilter* AddMeshFilter(engine::GameObject* gameObject, std::shared_ptr<engine::Mesh> mesh);
  static engine::MeshFilter* AddMeshFilter(engine::GameObject* gameObject);

  /// A new renderer every call, casting shadows and receiving none.
  static engine::MeshRenderer* AddMeshRenderer(engine::GameObject* gameObject);
  static engine::MeshRenderer* AddMeshRenderer(engine::GameObject* gameObject,
                                               std::shared_ptr<engine::Material> material);
  /// Puts `mesh` on the object's filter (adding one if it has none), then adds a new renderer.
  static engine::MeshRenderer* AddMeshRenderer(engine::GameObject* gameObject,
                                               std::shared_ptr<engine::Material> material,
                                               std::shared_ptr<engine::Mesh> mesh);

  // A new mesh built by the MeshExtensions builder of the same name, drawn with a new "Diffuse" material.
  static void CreateCircle(engine::GameObject* gameObject, float radius, int segments, float startAngle,
                           float angularSize);
  static void CreatePlane(engine::GameObject* gameObject, float width, float height, int widthSegments,
                          int heightSegments);
  static void CreateBox(engine::GameObject* gameObject, float width, float height, float depth, int widthSegments,
                        int heightSegments, int depthSegments);
};
