/*
 * Puts meshes and what is needed to draw them on a game object. The shape functions create a mesh,
 * let MeshExtensions fill it and pass it to DrawWithDiffuse, which adds a material and calls the
 * fullest AddMeshRenderer overload. That one sets up the filter first and then goes through the
 * shorter overloads, each adding one setting to the renderer.
 */
#include "game/meshgen/GameObjectExtension.h"

#include "engine/render/Shader.h"
#include "game/meshgen/MeshExtensions.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;

namespace {

void DrawWithDiffuse(GameObject* gameObject, std::shared_ptr<Mesh> mesh) {
  // Each shape gets a material object of its own, so changing one shape's material leaves the
  // others as they are.
  auto material = std::make_shared<Material>(engine::Shader::Find("Diffuse"));
  GameObjectExtension::AddMeshRenderer(gameObject, std::move(material), std::move(mesh));
}

}  // namespace

MeshFilter* GameObjectExtension::AddMeshFilter(GameObject* gameObject, std::shared_ptr<Mesh> mesh) {
  // Adds a filter without looking for an existing one; the overload that takes a material and a
  // mesh does that check.
  MeshFilter* filter = AddMeshFilter(gameObject);
  filter->sharedMesh = std::move(mesh);
  return filter;
}

MeshFilter* GameObjectExtension::AddMeshFilter(GameObject* gameObject) {
  return gameObject->AddComponent<MeshFilter>();
}

MeshRenderer* GameObjectExtension::AddMeshRenderer(GameObject* gameObject) {
  MeshRenderer* renderer = gameObject->AddComponent<MeshRenderer>();
  // The other overloads build on this one, so their renderers also cast shadows but receive none.
  renderer->shadowCastingMode = engine::ShadowCastingMode::On;
  renderer->receiveShadows = false;
  return renderer;
}

MeshRenderer* GameObjectExtension::AddMeshRenderer(GameObject* gameObject, std::shared_ptr<Material> material) {
  MeshRenderer* renderer = AddMeshRenderer(gameObject);
  // The material is shared, not copied: objects given the same pointer change together.
  renderer->sharedMaterial = std::move(material);
  return renderer;
}

MeshRenderer* GameObjectExtension::AddMeshRenderer(GameObject* gameObject, std::shared_ptr<Material> material,
                                                   std::shared_ptr<Mesh> mesh) {
  // An existing filter gets the new mesh in place of its old one, so no second filter is added.
  if (MeshFilter* filter = gameObject->GetComponent<MeshFilter>())
    filter->sharedMesh = std::move(mesh);
  else
    AddMeshFilter(gameObject, std::move(mesh));
  return AddMeshRenderer(gameObject, std::move(material));
}

void GameObjectExtension::CreateCircle(GameObject* gameObject, float radius, int segments, float startAngle,
                                       float angularSize) {
  auto mesh = std::make_shared<Mesh>();
  MeshExtensions::CreateCircle(*mesh, radius, segments, startAngle, angularSize);
  // The mesh is already filled when it is handed on, and this function keeps no reference to it.
  DrawWithDiffuse(gameObject, std::move(mesh));
}

void GameObjectExtension::CreatePlane(GameObject* gameObject, float width, float height, int widthSegments,
                                      int heightSegments) {
  auto mesh = std::make_shared<Mesh>();
  MeshExtensions::CreatePlane(*mesh, width, height, widthSegments, heightSegments);
  DrawWithDiffuse(gameObject, std::move(mesh));
}

void GameObjectExtension::CreateBox(GameObject* gameObject, float width, float height, float depth,
                                    int widthSegments, int heightSegments, int depthSegments) {
  auto mesh = std::make_shared<Mesh>();
  MeshExtensions::CreateBox(*mesh, width, height, depth, widthSegments, heightSegments, depthSegments);
  DrawWithDiffuse(gameObject, std::move(mesh));
}
