// CylinderGenerate: a closed tube of `leng` rings with `iter` vertices each, capped at both ends,
// built with its own index layout and handed to `mf`. Each build logs its ring vertex count.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Ref.h"

class CylinderGenerate : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshFilter> mf;
  std::shared_ptr<engine::Mesh> mesh;  // replaced by a new mesh at every build
  int iter = 16;                       // vertices per ring, at least 1
  int leng = 2;                        // rings, at least 2

  void Start();
  /// The editor's on-change call: builds the tube again from the current fields.
  void OnValidate();

 private:
  void Build();
  void MakingVertices(int radius, int iterations, int lenggth, float gap, float noise);
  void MakingNormals();
  void MakingTrianges();

  int num = 0;
  std::vector<engine::Vector3> vertices;
  std::vector<int> tris;
  std::vector<int> FinalTri;
  std::vector<int> firstplane;
};
