// MeshExtensions: builders that fill a mesh with a primitive, bit for bit the same arrays on every
// machine: single precision, a fixed operation order, sinf/cosf. Angles in radians.
#pragma once

#include <span>
#include <vector>

#include "engine/render/Mesh.h"

namespace meshgen {
class GridBoundsFold;
template <class T>
class InPlaceList;
}

class MeshExtensions {
 public:
  MeshExtensions() = delete;

  // Flat and box primitives (MeshPrimitivesFlat.cpp).
  /// A grid in the x-y plane centred on the origin, row 0 at the top edge.
  static void CreatePlane(engine::Mesh& mesh, float width, float height, int widthSegments, int heightSegments);
  /// A fan in the x-y plane: the centre, then segments + 1 rim vertices from startAngle.
  static void CreateCircle(engine::Mesh& mesh, float radius, int segments, float startAngle, float angularSize);
  /// An annulus (sector) in the x-y plane, rings from the inside out.
  static void CreateRing(engine::Mesh& mesh, float innerRadius, float outerRadius, int thetaSegments,
                         int phiSegments, float thetaStart, float thetaLength);
  /// An axis-aligned box centred on the origin; its six sides share no vertices.
  static void CreateBox(engine::Mesh& mesh, float width, float height, float depth, int widthSegments,
                        int heightSegments, int depthSegments);

  // Curved primitives (MeshPrimitivesCurved.cpp).
  /// A cylinder, cone or truncated cone along y, centred on the origin, row 0 at the top.
  static void CreateCylinder(engine::Mesh& mesh, float topRadius, float bottomRadius, float height,
                             int radialSegments, int heightSegments, bool openEnded);
  /// A sphere or sphere segment: phi runs around y, theta down from +y.
  static void CreateSphere(engine::Mesh& mesh, float radius, int widthSegments, int heightSegments, float phiStart,
                           float phiLength, float thetaStart, float thetaLength);
  /// A torus (or arc of one) around the z axis; it carries its own normals.
  static void CreateTorus(engine::Mesh& mesh, float radius, float tube, int radialSegments, int tubularSegments,
                          float arc);
  /// The (2, 3) torus knot with height scale 1.
  static void CreateTorusKnot(engine::Mesh& mesh, float radius, float tube, int radialSegments,
                              int tubularSegments);
  /// A (p, q) torus knot; it carries no normals.
  static void CreateTorusKnot(engine::Mesh& mesh, float radius, float tube, int radialSegments,
                              int tubularSegments, int p, int q, float heightScale);
  /// A surface of revolution: the profile points turned about the z axis.
  static void CreateLathe(engine::Mesh& mesh, std::span<const engine::Vector3> points, int segments,
                          float phiStart, float phiLength);

  // Wireframe markers (MeshBarycentric.cpp).
  /// Gives each triangle's corners the distinct markers (0,0,1,0), (0,1,0,0) and (1,0,0,0) in the
  /// tangent channel; a vertex keeps the first marker it gets, unused ones keep (1,1,1,1). A triangle
  /// left with two equal markers logs "Error!".
  static void AddBarycentricCoordinates(engine::Mesh& mesh);
  /// Saving a mesh as an asset is an editor feature this game has no use for: does nothing.
  static void CreateAsset(engine::Mesh& mesh);

 private:
  /// Appends one side; u and v are distinct axes.
  static void BuildBoxSide(meshgen::InPlaceList<engine::Vector3>& vertices,
                           meshgen::InPlaceList<engine::Vector2>& uvs, meshgen::InPlaceList<int>& triangles,
                           meshgen::GridBoundsFold& bounds, int u, int v, int udir, int vdir, float width,
                           float height, float depth, int widthSegments, int heightSegments, int depthSegments);
  static engine::Vector3 GetPos(float u, float in_q, float in_p, float radius, float heightScale);
};
