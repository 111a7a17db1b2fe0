// LookPass: the outlines and blob shadows around the opaque scene. The opaque meshes and the sky
// draw into offscreen targets (the lit colour and, beside it, each pixel's normal, depth, outline
// style and whether it shows shadows); the casters' discs go into a shadow mask; one pass over the
// screen then writes colour and depth into the window with shadows and outlines applied, and the
// blended meshes, sprites and particles draw over that as before.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "platform/BlobBoxes.h"
#include "platform/GlApi.h"
#include "platform/GlProgram.h"
#include "platform/OutlineStyles.h"
#include "platform/RenderResources.h"

namespace engine {
class Material;
}

namespace platform {

/// What the pass needs of the camera it draws for.
struct LookView {
  engine::Matrix4x4 viewProjection;
  float nearClip, farClip;
};

class LookPass {
 public:
  LookPass() = default;
  ~LookPass();
  LookPass(const LookPass&) = delete;
  LookPass& operator=(const LookPass&) = delete;

  bool Build(GlslDialect dialect, std::string& error);

  /// Makes the targets `width` x `height` pixels, binds them with `clear` as the background and
  /// remembers the window's framebuffer. False, with a warning once, when the driver cannot make
  /// them; the caller then draws straight into the window.
  bool Begin(int width, int height, engine::Color clear);
  /// The sky writes only colour: its pixels keep the cleared geometry (no style, far plane).
  void ColourOnly();
  void ColourAndGeometry();

  /// On unless switched off to measure what the discs cost.
  void SetBlobShadows(bool on) { shadowsOn_ = on; }

  OutlineStyles& styles() { return styles_; }
  std::vector<BlobCaster>& casters() { return casters_; }
  std::vector<WorldBox>& receivers() { return receivers_; }

  /// Draws the discs, then the composite into the window's framebuffer, which is left bound.
  void Finish(const LookView& view);

 private:
  void Resize(int width, int height);
  void FreeTargets();
  void DrawShadows(const LookView& view);

  GlProgram blobProgram_, compositeProgram_;
  struct {
    GLint viewProjection, inverseViewProjection, viewport, reach, strength, geometry;
  } blob_{};
  struct {
    GLint scene, geometry, shadow, styles, inverseDepth, last, widthScale, depthEdge, creaseCos, fullWidthDepth;
  } composite_{};

  int width_ = 0, height_ = 0;
  bool broken_ = false;
  bool shadowsOn_ = true;  // the driver refused the targets once; not asked again
  GLuint sceneFramebuffer_ = 0, shadowFramebuffer_ = 0;
  GLuint colour_ = 0, geometry_ = 0, shadow_ = 0, depth_ = 0;
  GLint window_ = 0;  // the framebuffer the frame ends in

  GLuint screenArray_ = 0, cubeArray_ = 0, cubeVertices_ = 0, cubeIndices_ = 0, casterBuffer_ = 0;
  OutlineStyles styles_;
  std::vector<BlobCaster> casters_;
  std::vector<WorldBox> receivers_;
};

}  // namespace platform
