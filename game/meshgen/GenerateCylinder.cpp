/*
 * Start builds the shape through GameObjectExtension and keeps its filter. OnValidate then
 * rewrites the mesh held by that filter in place, so no object or component is created again.
 */
#include "game/meshgen/GenerateCylinder.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/meshgen/GameObjectExtension.h"
#include "game/meshgen/MeshExtensions.h"

void GenerateCylinder::Start() {
  init = true;
  shape = engine::GameObject::Create("Test Shape");
  GameObjectExtension::CreateBox(shape, width, height, depth, widthDivisions, heightDivisions, depthDivisions);
  // CreateBox must run first: it adds the renderer and filter fetched here.
  shape->GetComponent<engine::MeshRenderer>()->sharedMaterial = m_material;
  filter = shape->GetComponent<engine::MeshFilter>();
  engine::RenderSettings::Current().wireframe = true;
}

void GenerateCylinder::OnValidate() {
  // The shape may have been destroyed since; then there is nothing to reshape.
  if (!init || !filter || !filter->sharedMesh) return;
  MeshExtensions::CreateCylinder(*filter->sharedMesh, topRadius, bottomRadius, length, slices, stacks, openEnded);
}
