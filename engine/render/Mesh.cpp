/*
 * Keeps a mesh's arrays consistent with each other while they are replaced. Vertices come first:
 * the channel and triangle setters measure their input against the current vertex count and refuse
 * what does not fit. Builders that rebuild a mesh often can take the arrays out with
 * ReleaseArrays, refill them and give them back through AdoptArrays, which skips the index search.
 * Changes to the content also move the change stamp, which tells the renderer to upload again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

std::string Describe(const std::string& meshName) { return "Mesh \"" + meshName + "\": "; }

// Called only inside an assert, which vanishes when NDEBUG is defined; the attribute silences the
// unused warning then.
[[maybe_unused]] bool IndicesWithin(const std::vector<int>& triangles, std::size_t vertexCount) {
  return std::all_of(triangles.begin(), triangles.end(),
                     [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < vertexCount; });
}

// Corners folded vertex by vertex from the first; builders that know their bounds match this order
// (a NaN or a tie between -0 and +0 is settled by position).
Bounds BoundsOf(const std::vector<Vector3>& vertices) {
  if (vertices.empty()) return {};
  // Starts from a real vertex, not from zero, so the box does not stretch to the origin. Vertices
  // with x from 2 to 6 give centre 4 and extent 2 on that axis.
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& p : vertices) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

// Stricter than comparing floats: -0 and +0 count as different, while a NaN equals another with
// the same bits.
[[maybe_unused]] bool SameBits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof(Bounds)) == 0; }

}  // namespace

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  Changed();
}

// An empty channel is accepted at any vertex count, which is how a caller removes one. On refusal
// the setters return early, so the old channel and the change stamp stay as they were.
template <class T>
bool Mesh::AcceptsChannel(const std::vector<T>& channel, const char* channelName) const {
  if (channel.empty() || channel.size() == vertices_.size()) return true;
  Log::Error(Describe(name) + channelName + " has " + std::to_string(channel.size()) + " entries for " +
             std::to_string(vertices_.size()) + " vertices; not set");
  return false;
}

// The new positions are stored first because the checks below compare the other arrays with the
// new count. Going from 4 to 6 vertices drops a uv of 4 entries; replacing 4 by another 4 keeps
// it.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  auto dropStale = [this](auto& channel, const char* channelName) {
    if (channel.empty() || channel.size() == vertices_.size()) return;
    Log::Warning(Describe(name) + channelName + " dropped: it was made for " + std::to_string(channel.size()) +
                 " vertices, the mesh now has " + std::to_string(vertices_.size()));
    channel.clear();
  };
  dropStale(uv_, "uv");
  dropStale(normals_, "normals");
  dropStale(tangents_, "tangents");
  dropStale(colors_, "colors");
  // Looking at the largest index is enough, since SetTriangles refuses negative ones. The empty
  // test must come first, as max_element would return end() and could not be dereferenced. One
  // index too high drops the whole list.
  if (!triangles_.empty() && *std::max_element(triangles_.begin(), triangles_.end()) >= vertexCount()) {
    Log::Warning(Describe(name) + "triangles dropped: they use vertices beyond the new " +
                 std::to_string(vertices_.size()));
    triangles_.clear();
  }
  RecalculateBounds();
  Changed();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  if (!AcceptsChannel(uv, "uv")) return;
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!AcceptsChannel(normals, "normals")) return;
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  if (!AcceptsChannel(tangents, "tangents")) return;
  tangents_ = std::move(tangents);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!AcceptsChannel(colors, "colors")) return;
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error(Describe(name) + std::to_string(triangles.size()) +
               " triangle indices is not a multiple of three; triangles not set");
    return;
  }
  // One branch-free pass finds whether anything is out of range; only a bad list is searched again.
  int lowest = 0, highest = -1;  // an empty list is in range
  for (int index : triangles) {
    lowest = std::min(lowest, index);
    highest = std::max(highest, index);
  }
  // With 4 vertices, {0, 1, 4} gives highest 4 and is refused, naming index 4 at position 2. An
  // empty list keeps highest at -1 and passes even on a mesh without vertices.
  if (lowest < 0 || highest >= vertexCount()) {
    // The search is sure to find an entry, because the test above has just seen one out of range,
    // so `bad` can be dereferenced.
    const auto bad = std::find_if(triangles.begin(), triangles.end(),
                                  [this](int index) { return index < 0 || index >= vertexCount(); });
    Log::Error(Describe(name) + "triangle index " + std::to_string(*bad) + " at position " +
               std::to_string(bad - triangles.begin()) + " is outside the " + std::to_string(vertexCount()) +
               " vertices; triangles not set");
    return;
  }
  triangles_ = std::move(triangles);
  Changed();
}

// Tangents and colours are not part of MeshArrays; Clear discards them, resets the bounds and
// moves the stamp.
MeshArrays Mesh::ReleaseArrays() {
  MeshArrays arrays{std::move(vertices_), std::move(uv_), std::move(normals_), std::move(triangles_)};
  Clear();
  return arrays;
}

// Arrays that do not fit go through the checking setters, which also set the bounds: false then.
bool Mesh::TakeFittingArrays(MeshArrays& arrays) {
  const std::size_t count = arrays.vertices.size();
  auto fits = [count](const auto& channel) { return channel.empty() || channel.size() == count; };
  if (!fits(arrays.uv) || !fits(arrays.normals) || arrays.triangles.size() % 3 != 0) {
    // Emptied first so that SetVertices finds no old channels to warn about. Vertices then go in
    // ahead of the rest, which are checked against them.
    Clear();
    SetVertices(std::move(arrays.vertices));
    SetUV(std::move(arrays.uv));
    SetNormals(std::move(arrays.normals));
    SetTriangles(std::move(arrays.triangles));
    return false;
  }
  // Has to run before the moves below, which take the indices out of `arrays`.
  assert(IndicesWithin(arrays.triangles, count));
  vertices_ = std::move(arrays.vertices);
  uv_ = std::move(arrays.uv);
  normals_ = std::move(arrays.normals);
  triangles_ = std::move(arrays.triangles);
  // The builder supplies neither channel, and the old ones belonged to the previous vertices.
  tangents_.clear();
  colors_.clear();
  return true;
}

void Mesh::AdoptArrays(MeshArrays&& arrays) {
  if (!TakeFittingArrays(arrays)) return;
  bounds_ = BoundsOf(vertices_);
  Changed();
}

void Mesh::AdoptArrays(MeshArrays&& arrays, const Bounds& bounds) {
  if (!TakeFittingArrays(arrays)) return;
  assert(SameBits(bounds, BoundsOf(vertices_)));
  bounds_ = bounds;
  Changed();
}

void Mesh::RecalculateNormals() {
  // Indices were checked against the vertices when they were set, so no bound checks here.
  normals_.assign(vertices_.size(), Vector3::zero());
  const Vector3* v = vertices_.data();
  Vector3* sums = normals_.data();
  for (std::size_t i = 0; i < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Left unnormalised on purpose: its length is twice the triangle's area. A right triangle with
    // legs of 2 adds a vector of length 4, one with legs of 1 a vector of length 1. Swapping two
    // corners flips the direction.
    const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  // Vector3::normalized with the branch turned into a divisor, so the pass can vectorise: dividing
  // by infinity gives the zero vector for sums no longer than 0.00001.
  for (Vector3& n : normals_) {
    const float m = n.magnitude();
    // A sum of (0, 4, 0) is divided by 4 and becomes (0, 1, 0).
    const float divisor = m > 0.00001f ? m : Mathf::Infinity;
    n = Vector3(n.x / divisor, n.y / divisor, n.z / divisor);
  }
  Changed();
}

// Does not move the change stamp; SetVertices calls Changed itself afterwards.
void Mesh::RecalculateBounds() { bounds_ = BoundsOf(vertices_); }

}  // namespace engine
