// QuadBatch: textured, coloured triangles gathered in drawing order and sent to the GPU in one
// upload per pass, with one draw call per run of the same texture. Serves sprites, 3D labels,
// particles and the whole UI.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/GlApi.h"
#include "platform/ShaderSources.h"

namespace platform {

/// How the quad program shades a primitive: the mode and, for rounded rectangles, the corner
/// radius and half size in pixels; additive primitives add their light to what lies behind.
struct QuadShape {
  QuadShape(shaders::QuadMode mode = shaders::QuadMode::Image, float radius = 0.0f, engine::Vector2 halfSize = {},
            bool additive = false)
      : mode(mode), radius(radius), halfSize(halfSize), additive(additive) {}

  shaders::QuadMode mode;
  float radius;
  engine::Vector2 halfSize;
  bool additive;
};

struct QuadVertex {
  engine::Vector3 position;
  engine::Vector2 uv;
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Clear();
  void AddTriangle(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, engine::Color color,
                   QuadShape shape = {});
  /// Corners in order around the quad.
  void AddQuad(GLuint texture, const QuadVertex (&corners)[4], engine::Color color, QuadShape shape = {});
  /// An axis-aligned rectangle at depth 0 (UI pixels), uv (0,0) at its top left.
  void AddRect(GLuint texture, engine::Vector2 min, engine::Vector2 max, engine::Vector2 uvMin, engine::Vector2 uvMax,
               engine::Color color, QuadShape shape = {});

  /// Draws everything gathered with the quad program, which the caller has bound and set up with
  /// its blending; additive runs switch to adding and back.
  void Draw();
  bool empty() const { return vertices_.empty(); }

 private:
  struct Run {
    GLuint texture;
    GLint first;
    GLsizei count;
    bool additive;
  };

  std::vector<float> vertices_;
  std::vector<Run> runs_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::size_t capacity_ = 0;  // bytes allocated in the vertex buffer
};

}  // namespace platform
