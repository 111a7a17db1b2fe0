/*
 * Turns triangles into a flat array of floats and a list of runs, then draws each run with one
 * call. Every primitive passes through AddTriangle, which either extends the last run or opens a
 * new one, so the drawing order is the order of the calls. Draw leaves the gathered data in place;
 * Clear must come before the next gathering, or the old triangles are drawn again.
 */
#include "platform/QuadBatch.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kFloatsPerVertex = 3 + 2 + 4 + 4;  // position, uv, colour, shape

}  // namespace

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  // The vertex array records the layout once. Each attribute pointer takes the buffer bound at
  // that moment, so the buffer is bound before the loop.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {3, 2, 4, 4};
  std::size_t offset = 0;
  for (GLuint location = 0; location < 4; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    // The offsets come to 0, 3, 5 and 9 floats, which are bytes 0, 12, 20 and 36 of a 52-byte
    // vertex.
    offset += static_cast<std::size_t>(sizes[location]);
  }
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

void QuadBatch::AddTriangle(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                            engine::Color color, QuadShape shape) {
  const auto first = static_cast<GLint>(vertices_.size() / kFloatsPerVertex);
  // Only the texture and the blending split a run. Colour, mode, radius and half size travel with
  // each vertex, so different shapes can share a draw call.
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().additive != shape.additive)
    runs_.push_back({texture, first, 0, shape.additive});
  runs_.back().count += 3;
  const float mode = static_cast<float>(shape.mode);
  for (const QuadVertex* v : {&a, &b, &c})
    vertices_.insert(vertices_.end(), {v->position.x, v->position.y, v->position.z, v->uv.x, v->uv.y, color.r, color.g,
                                       color.b, color.a, mode, shape.radius, shape.halfSize.x, shape.halfSize.y});
}

void QuadBatch::AddQuad(GLuint texture, const QuadVertex (&corners)[4], engine::Color color, QuadShape shape) {
  AddTriangle(texture, corners[0], corners[1], corners[2], color, shape);
  AddTriangle(texture, corners[0], corners[2], corners[3], color, shape);
}

void QuadBatch::AddRect(GLuint texture, engine::Vector2 min, engine::Vector2 max, engine::Vector2 uvMin,
                        engine::Vector2 uvMax, engine::Color color, QuadShape shape) {
  // The top edge lies at max.y, as y grows upwards here, and takes uvMin.y.
  const QuadVertex corners[4] = {{{min.x, max.y, 0.0f}, {uvMin.x, uvMin.y}},
                                 {{max.x, max.y, 0.0f}, {uvMax.x, uvMin.y}},
                                 {{max.x, min.y, 0.0f}, {uvMax.x, uvMax.y}},
                                 {{min.x, min.y, 0.0f}, {uvMin.x, uvMax.y}}};
  AddQuad(texture, corners, color, shape);
}

void QuadBatch::Draw() {
  if (vertices_.empty()) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const std::size_t bytes = vertices_.size() * sizeof(float);
  // Grow geometrically; re-specifying the whole store also lets the driver drop the old frame's.
  if (bytes > capacity_) capacity_ = bytes * 3 / 2;
  // Allocates the whole capacity, not just `bytes`: a first need of 1000 bytes reserves 1500, and
  // a later need of 1400 keeps that size.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  GLint blend[4] = {};  // the caller's source and destination factors, colour then alpha
  const bool anyAdditive = std::any_of(runs_.begin(), runs_.end(), [](const Run& run) { return run.additive; });
  // The factors are read back only when some run will replace them. Without one, `adding` stays
  // false and `blend` is never used.
  if (anyAdditive) {
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
  }
  bool adding = false;
  for (const Run& run : runs_) {
    if (run.additive != adding) {
      adding = run.additive;
      const GLenum colourDst = adding ? GL_ONE : static_cast<GLenum>(blend[1]);
      const GLenum colourSrc = adding ? GL_SRC_ALPHA : static_cast<GLenum>(blend[0]);
      // Alpha keeps the caller's factors in both cases; only the colour switches to adding.
      glBlendFuncSeparate(colourSrc, colourDst, static_cast<GLenum>(blend[2]), static_cast<GLenum>(blend[3]));
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  // A last run that was additive would otherwise leave its blending to the caller.
  if (adding)
    glBlendFuncSeparate(static_cast<GLenum>(blend[0]), static_cast<GLenum>(blend[1]), static_cast<GLenum>(blend[2]),
                        static_cast<GLenum>(blend[3]));
  glBindVertexArray(0);
}

}  // namespace platform
