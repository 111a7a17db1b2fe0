// GenerateCylinder: a test shape for trying cylinder settings. Its first frame creates "Test Shape"
// as a 5 x 5 x 5 box of 100 segments per axis and switches wireframe drawing on; every validation
// turns the shape into the cylinder its fields describe.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class GenerateCylinder : public engine::Behaviour {
 public:
  float bottomRadius = 1.0f;
  float topRadius = 1.0f;
  float length = 2.0f;
  int slices = 24;
  int stacks = 1;
  bool openEnded = false;
  std::shared_ptr<engine::Material> m_material;

  void Start();
  /// The editor's on-change call: rebuilds the shape's mesh as a cylinder once the shape exists.
  void OnValidate();

 private:
  engine::Ref<engine::GameObject> shape;
  engine::Ref<engine::MeshFilter> filter;
  bool init = false;
  float width = 5.0f;
  float height = 5.0f;
  float depth = 5.0f;
  int widthDivisions = 100;
  int heightDivisions = 100;
  int depthDivisions = 100;
};
