// The worked examples of every builder, compared bit for bit. The expected values come from a
// separate single-precision model of the same arithmetic, not from this code.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/meshgen/MeshExtensions.h"
#include "tests/game/meshgen/MeshBits.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using meshgen_test::SameBits;

// The nearest float lies slightly above pi, so its sine is -8.742278e-08 and the cosine of its
// half is -4.371139e-08. Both values recur in the tables where exact arithmetic would give 0.
constexpr float kPi = 3.1415927f;
// Doubling a float changes just the exponent, so no rounding is added. The sine of this value is
// 1.7484555e-07, which is why the last point of a full turn differs in its bits from the first:
// the circle starts at y = 0 and ends at y = 1.7484555e-07.
constexpr float kTwoPi = 6.2831855f;  // kPi * 2 in single precision
// Here x acts as the radius and z as the height, and the builder turns the points about the z
// axis. A half turn in 2 segments takes (1, 0, 0) to (-4.371139e-08, 1, 0) and then to (-1,
// -8.742278e-08, 0). With 3 points at 3 angles the mesh has 9 vertices, stored angle by angle.
const std::vector<Vector3> kLatheProfile{{1, 0, 0}, {1, 0, 1}, {0.5f, 0, 2}};

// The (2, 3) torus knot of radius 2, tube 0.5, 3 radial and 2 tubular segments: the four-argument
// form must give exactly what the full form gives.
const std::vector<Vector3> kKnotVertices{
    {2.5000153f, -0.003500044f, -0.0017500512f}, {3.4999847f, 0.0035000246f, 0.0017500903f},
    {-1.253039f, -2.1633267f, -0.0017501235f},   {-1.7469605f, -3.032826f, 0.0017505123f},
    {-1.2469783f, 2.1668258f, -0.0017489905f},   {-1.7530227f, 3.029326f, 0.001749729f}};
// Entry i * 2 + j is (i / 3, j / 2), so entry 3 is (0.33333334, 0.5). No entry reaches 1, because
// the knot closes by reusing its first vertices instead of storing a seam twice.
const std::vector<Vector2> kKnotUV{{0.0f, 0.0f},        {0.0f, 0.5f},       {0.33333334f, 0.0f},
                                   {0.33333334f, 0.5f}, {0.6666667f, 0.0f}, {0.6666667f, 0.5f}};
// Each quad gives the triples a, b, d and b, c, d, and both directions wrap round. For i = 2, j =
// 0 the corners are a = 4, b = 0, c = 1, d = 5, hence 4, 0, 5, 0, 1, 5. The 3 * 2 quads make 36
// indices. These knot arrays are copied when kExamples is initialised, so they must stay defined
// above it.
const std::vector<int> kKnotTriangles{0, 2, 1, 2, 3, 1, 1, 3, 0, 3, 2, 0, 2, 4, 3, 4, 5, 3,
                                      3, 5, 2, 5, 4, 2, 4, 0, 5, 0, 1, 5, 5, 1, 4, 1, 0, 4};

// One builder call and the arrays it must produce. The entries are filled by position, so a change
// in the order of the fields has to be repeated in the whole table.
struct Example {
  // Becomes part of the test's name, so it must be unique and may hold just letters, digits and
  // underscores. The two torus knot entries differ here although their meshes share one name.
  const char* name;
  // Receives a mesh that already has a name, a vertex and a tangent, so it must replace old
  // content as well as write new content.
  std::function<void(Mesh&)> build;
  const char* meshName;
  // The order counts, since the indices refer to it. A grid of w by h segments has (w + 1) * (h +
  // 1) points: the sphere with 4 by 2 has 15, pole and seam points repeated. The 1, 2, 3 box has
  // two sides each of 12, 8 and 6 points, 52 in all.
  std::vector<Vector3> vertices;
  // Runs parallel to the vertices. The bits show which formula was used: the box takes 1 - 1/3,
  // which rounds to 0.6666666, while the knot takes 2/3, which rounds to 0.6666667.
  std::vector<Vector2> uv;
  // Compared as a plain list, so the winding, the corner a triangle starts with and the order of
  // the triangles are all fixed. Reversing a winding would turn the face's normal round.
  std::vector<int> triangles;
  // Left empty, the normals are not compared. The torus fills it: its normal is the direction from
  // the tube's centre to the vertex, so (2.5, 0, 0) with the centre at (2, 0, 0) gives (1, 0, 0).
  std::vector<Vector3> ownNormals;  // only for a builder that assigns its own
};

// Small segment counts keep the arrays readable while still reaching the special cases. The
// sphere's two rows touch the poles, where one triangle of each quad would have no area and is
// left out: 4 * 2 quads give 8 triangles instead of 16. The box with 2 height segments has a
// middle row at -0.0, because (1 * 1 - 1) is multiplied by -1, and a comparison by value would
// miss that sign. The last knot entry reuses the arrays of the full form to hold both forms to one
// result.
const std::vector<Example> kExamples{
    {"Plane2x2OneSegment",
     [](Mesh& m) { MeshExtensions::CreatePlane(m, 2, 2, 1, 1); },
     "Plane",
     {{-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}},
     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}},
     {0, 1, 2, 2, 1, 3},
     {}},
    {"Circle4Segments",
     [](Mesh& m) { MeshExtensions::CreateCircle(m, 1, 4, 0, kTwoPi); },
     "Circle",
     {
         {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-4.371139e-08f, 1.0f, 0.0f}, {-1.0f, -8.742278e-08f, 0.0f},
         {1.1924881e-08f, -1.0f, 0.0f}, {1.0f, 1.7484555e-07f, 0.0f}},
     {
         {0.5f, 0.5f}, {1.0f, 0.5f}, {0.49999997f, 1.0f}, {0.0f, 0.49999997f}, {0.5f, 0.0f},
         {1.0f, 0.50000006f}},
     {2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4, 0},
     {}},
    {"Ring1x1",
     [](Mesh& m) { MeshExtensions::CreateRing(m, 0.5f, 1, 1, 1, 0, kTwoPi); },
     "Ring",
     {
         {0.5f, 0.0f, 0.0f}, {0.5f, 8.742278e-08f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.7484555e-07f, 0.0f}},
     {
         {0.75f, 0.5f}, {0.75f, 0.50000006f}, {1.0f, 0.5f}, {1.0f, 0.50000006f}},
     {0, 1, 2, 1, 3, 2},
     {}},
    {"Box2x2x2OneSegment",
     [](Mesh& m) { MeshExtensions::CreateBox(m, 2, 2, 2, 1, 1, 1); },
     "Box",
     {
         {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, -1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, -1.0f},
         {-1.0f, 1.0f, -1.0f}, {-1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, 1.0f},
         {-1.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}, {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f},
         {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f},
         {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f},
         {1.0f, 1.0f, -1.0f}, {-1.0f, 1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f}},
     {
         {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f},
         {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f},
         {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
         {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}},
     {
         0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5, 8, 10, 9, 10, 11, 9, 12, 14, 13, 14, 15, 13, 16, 18, 17, 18, 19,
         17, 20, 22, 21, 22, 23, 21},
     {}},
    {"Box1x2x3Segments123",
     [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 2, 3, 1, 2, 3); },
     "Box",
     {
         {0.5f, 1.0f, 1.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, -0.5f}, {0.5f, 1.0f, -1.5f}, {0.5f, -0.0f, 1.5f},
         {0.5f, -0.0f, 0.5f}, {0.5f, -0.0f, -0.5f}, {0.5f, -0.0f, -1.5f}, {0.5f, -1.0f, 1.5f},
         {0.5f, -1.0f, 0.5f}, {0.5f, -1.0f, -0.5f}, {0.5f, -1.0f, -1.5f}, {-0.5f, 1.0f, -1.5f},
         {-0.5f, 1.0f, -0.5f}, {-0.5f, 1.0f, 0.5f}, {-0.5f, 1.0f, 1.5f}, {-0.5f, -0.0f, -1.5f},
         {-0.5f, -0.0f, -0.5f}, {-0.5f, -0.0f, 0.5f}, {-0.5f, -0.0f, 1.5f}, {-0.5f, -1.0f, -1.5f},
         {-0.5f, -1.0f, -0.5f}, {-0.5f, -1.0f, 0.5f}, {-0.5f, -1.0f, 1.5f}, {-0.5f, 1.0f, -1.5f},
         {0.5f, 1.0f, -1.5f}, {-0.5f, 1.0f, -0.5f}, {0.5f, 1.0f, -0.5f}, {-0.5f, 1.0f, 0.5f},
         {0.5f, 1.0f, 0.5f}, {-0.5f, 1.0f, 1.5f}, {0.5f, 1.0f, 1.5f}, {-0.5f, -1.0f, 1.5f},
         {0.5f, -1.0f, 1.5f}, {-0.5f, -1.0f, 0.5f}, {0.5f, -1.0f, 0.5f}, {-0.5f, -1.0f, -0.5f},
         {0.5f, -1.0f, -0.5f}, {-0.5f, -1.0f, -1.5f}, {0.5f, -1.0f, -1.5f}, {-0.5f, 1.0f, 1.5f},
         {0.5f, 1.0f, 1.5f}, {-0.5f, -0.0f, 1.5f}, {0.5f, -0.0f, 1.5f}, {-0.5f, -1.0f, 1.5f},
         {0.5f, -1.0f, 1.5f}, {0.5f, 1.0f, -1.5f}, {-0.5f, 1.0f, -1.5f}, {0.5f, -0.0f, -1.5f},
         {-0.5f, -0.0f, -1.5f}, {0.5f, -1.0f, -1.5f}, {-0.5f, -1.0f, -1.5f}},
     {
         {1.0f, 1.0f}, {0.6666666f, 1.0f}, {0.3333333f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {0.6666666f, 0.5f},
         {0.3333333f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.0f}, {0.6666666f, 0.0f}, {0.3333333f, 0.0f}, {0.0f, 0.0f},
         {1.0f, 1.0f}, {0.6666666f, 1.0f}, {0.3333333f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {0.6666666f, 0.5f},
         {0.3333333f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.0f}, {0.6666666f, 0.0f}, {0.3333333f, 0.0f}, {0.0f, 0.0f},
         {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.6666666f}, {0.0f, 0.6666666f}, {1.0f, 0.3333333f},
         {0.0f, 0.3333333f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.6666666f},
         {0.0f, 0.6666666f}, {1.0f, 0.3333333f}, {0.0f, 0.3333333f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
         {0.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f},
         {1.0f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.0f}, {0.0f, 0.0f}},
     {
         0, 4, 1, 4, 5, 1, 1, 5, 2, 5, 6, 2, 2, 6, 3, 6, 7, 3, 4, 8, 5, 8, 9, 5, 5, 9, 6, 9, 10, 6, 6, 10, 7,
         10, 11, 7, 12, 16, 13, 16, 17, 13, 13, 17, 14, 17, 18, 14, 14, 18, 15, 18, 19, 15, 16, 20, 17, 20, 21,
         17, 17, 21, 18, 21, 22, 18, 18, 22, 19, 22, 23, 19, 24, 26, 25, 26, 27, 25, 26, 28, 27, 28, 29, 27, 28,
         30, 29, 30, 31, 29, 32, 34, 33, 34, 35, 33, 34, 36, 35, 36, 37, 35, 36, 38, 37, 38, 39, 37, 40, 42, 41,
         42, 43, 41, 42, 44, 43, 44, 45, 43, 46, 48, 47, 48, 49, 47, 48, 50, 49, 50, 51, 49},
     {}},
    {"CylinderR4H1Closed",
     [](Mesh& m) { MeshExtensions::CreateCylinder(m, 1, 1, 2, 4, 1, false); },
     "Cylinder",
     {
         {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, -4.371139e-08f}, {-8.742278e-08f, 1.0f, -1.0f},
         {-1.0f, 1.0f, 1.1924881e-08f}, {1.7484555e-07f, 1.0f, 1.0f}, {0.0f, -1.0f, 1.0f},
         {1.0f, -1.0f, -4.371139e-08f}, {-8.742278e-08f, -1.0f, -1.0f}, {-1.0f, -1.0f, 1.1924881e-08f},
         {1.7484555e-07f, -1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
     {
         {1.0f, 1.0f}, {0.75f, 1.0f}, {0.5f, 1.0f}, {0.25f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.75f, 0.0f},
         {0.5f, 0.0f}, {0.25f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}},
     {
         0, 5, 1, 5, 6, 1, 1, 6, 2, 6, 7, 2, 2, 7, 3, 7, 8, 3, 3, 8, 4, 8, 9, 4, 0, 1, 10, 1, 2, 10, 2, 3, 10,
         3, 4, 10, 6, 5, 11, 7, 6, 11, 8, 7, 11, 9, 8, 11},
     {}},
    {"SphereW4H2Full",
     [](Mesh& m) { MeshExtensions::CreateSphere(m, 1, 4, 2, 0, kTwoPi, 0, kPi); },
     "Sphere",
     {
         {-0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, -0.0f}, {-0.0f, 1.0f, -0.0f},
         {-0.0f, 1.0f, 0.0f}, {-1.0f, -4.371139e-08f, 0.0f}, {4.371139e-08f, -4.371139e-08f, 1.0f},
         {1.0f, -4.371139e-08f, -8.742278e-08f}, {-1.1924881e-08f, -4.371139e-08f, -1.0f},
         {-1.0f, -4.371139e-08f, 1.7484555e-07f}, {8.742278e-08f, -1.0f, -0.0f},
         {-3.821371e-15f, -1.0f, -8.742278e-08f}, {-8.742278e-08f, -1.0f, 7.642742e-15f},
         {1.0425061e-15f, -1.0f, 8.742278e-08f}, {8.742278e-08f, -1.0f, -1.5285484e-14f}},
     {
         {0.0f, 1.0f}, {0.25f, 1.0f}, {0.5f, 1.0f}, {0.75f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.25f, 0.5f},
         {0.5f, 0.5f}, {0.75f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.0f},
         {1.0f, 0.0f}},
     {
         1, 5, 6, 2, 6, 7, 3, 7, 8, 4, 8, 9, 6, 5, 10, 7, 6, 11, 8, 7, 12, 9, 8, 13},
     {}},
    {"TorusRS2TS2",
     [](Mesh& m) { MeshExtensions::CreateTorus(m, 2, 0.5f, 2, 2, kTwoPi); },
     "Torus",
     {
         {2.5f, 0.0f, 0.0f}, {-2.5f, -2.1855695e-07f, 0.0f}, {2.5f, 4.371139e-07f, 0.0f},
         {1.5f, 0.0f, -4.371139e-08f}, {-1.5f, -1.3113416e-07f, -4.371139e-08f},
         {1.5f, 2.6226832e-07f, -4.371139e-08f}, {2.5f, 0.0f, 8.742278e-08f},
         {-2.5f, -2.1855695e-07f, 8.742278e-08f}, {2.5f, 4.371139e-07f, 8.742278e-08f}},
     {
         {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {0.0f, 1.0f},
         {0.5f, 1.0f}, {1.0f, 1.0f}},
     {
         3, 0, 4, 0, 1, 4, 4, 1, 5, 1, 2, 5, 6, 3, 7, 3, 4, 7, 7, 4, 8, 4, 5, 8},
     {
         {1.0f, 0.0f, 0.0f}, {-1.0f, -8.742279e-08f, 0.0f}, {1.0f, 1.7484558e-07f, 0.0f},
         {-1.0f, 0.0f, -8.742278e-08f}, {1.0f, 8.742279e-08f, -8.742278e-08f},
         {-1.0f, -1.7484558e-07f, -8.742278e-08f}, {1.0f, 0.0f, 1.7484555e-07f},
         {-1.0f, -8.742279e-08f, 1.7484555e-07f}, {1.0f, 1.7484558e-07f, 1.7484555e-07f}}},
    {"TorusKnotRS3TS2",
     [](Mesh& m) { MeshExtensions::CreateTorusKnot(m, 2, 0.5f, 3, 2, 2, 3, 1); },
     "TorusKnot",
     kKnotVertices,
     kKnotUV,
     kKnotTriangles,
     {}},
    {"TorusKnotFourArguments",
     [](Mesh& m) { MeshExtensions::CreateTorusKnot(m, 2, 0.5f, 3, 2); },
     "TorusKnot",
     kKnotVertices,
     kKnotUV,
     kKnotTriangles,
     {}},
    {"Lathe3Points2Segments",
     [](Mesh& m) { MeshExtensions::CreateLathe(m, kLatheProfile, 2, 0, kPi); },
     "Lathe",
     {
         {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 2.0f}, {-4.371139e-08f, 1.0f, 0.0f},
         {-4.371139e-08f, 1.0f, 1.0f}, {-2.1855694e-08f, 0.5f, 2.0f}, {-1.0f, -8.742278e-08f, 0.0f},
         {-1.0f, -8.742278e-08f, 1.0f}, {-0.5f, -4.371139e-08f, 2.0f}},
     {
         {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.0f},
         {1.0f, 0.5f}, {1.0f, 1.0f}},
     {
         0, 3, 1, 3, 4, 1, 1, 4, 2, 4, 5, 2, 3, 6, 4, 6, 7, 4, 4, 7, 5, 7, 8, 5},
     {}}
};

// Adds no state; it ties the tests to the Example type, so that each table entry runs and fails as
// a test of its own.
class PrimitiveExample : public ::testing::TestWithParam<Example> {};

TEST_P(PrimitiveExample, ArraysMatchBitForBit) {
  const Example& e = GetParam();
  Mesh mesh;
  // The mesh starts with content that no example expects, so anything a builder forgets to
  // overwrite shows up below. One vertex goes with one tangent to keep the two arrays the same
  // length.
  mesh.name = "Previous";
  mesh.SetVertices({{7, 7, 7}});
  mesh.SetTangents({{1, 1, 1, 1}});
  e.build(mesh);
  EXPECT_EQ(mesh.name, e.meshName);
  // These checks do not stop at a failure, so one run reports the first wrong entry of every array
  // that differs.
  EXPECT_TRUE(SameBits(mesh.vertices(), e.vertices));
  EXPECT_TRUE(SameBits(mesh.uv(), e.uv));
  EXPECT_EQ(mesh.triangles(), e.triangles);
  // None of the builders in the table writes tangents, so the one set above must be gone.
  EXPECT_TRUE(mesh.tangents().empty()) << "the old content is cleared";
  if (!e.ownNormals.empty()) {
    EXPECT_TRUE(SameBits(mesh.normals(), e.ownNormals));
  }
}

// The lambda names each test after its entry in place of the default running number, so a single
// example can be picked with a filter and reordering the table does not rename tests.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PrimitiveExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) { return info.param.name; });

}  // namespace
