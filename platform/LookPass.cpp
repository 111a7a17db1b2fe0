#include "platform/LookPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Material.h"
#include "engine/runtime/Log.h"
#include "platform/ShaderSources.h"

namespace platform {
namespace {

// The window size at which an outline is as wide as its material says.
constexpr float kReferenceShortSide = 1080.0f;
// A neighbour this far behind the plane through a pixel (as a share of the pixel's depth) starts
// a silhouette; creases start where normals part by more than this angle's cosine.
constexpr float kDepthEdge = 0.04f;
constexpr float kCreaseCos = 0.7f;
// Lines keep their full width up to this depth (units) and thin out beyond it.
constexpr float kFullWidthDepth = 24.0f;

// Texture units of the composite and the blob pass.
enum Unit : GLint { kSceneUnit = 0, kGeometryUnit = 1, kShadowUnit = 2, kStylesUnit = 3 };

GLuint MakeTexture(GLint format, GLenum layout, GLenum type, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
  return texture;
}

}  // namespace

LookPass::~LookPass() {
  FreeTargets();
  const GLuint arrays[] = {cubeArray_, screenArray_};
  glDeleteVertexArrays(2, arrays);
  const GLuint buffers[] = {cubeVertices_, cubeIndices_, casterBuffer_};
  glDeleteBuffers(3, buffers);
}

bool LookPass::Build(GlslDialect dialect, std::string& error) {
  using namespace shaders;
  if (!blobProgram_.Build("blob shadows", {kBlobVertex}, {kGeometry, kBlobFragment}, dialect, error) ||
      !compositeProgram_.Build("outline composite", {kScreenVertex}, {kGeometry, kCompositeFragment}, dialect, error))
    return false;
  const GlProgram& b = blobProgram_;
  blob_ = {b.Uniform("uViewProjection"), b.Uniform("uInverseViewProjection"), b.Uniform("uViewport"),
           b.Uniform("uReach"), b.Uniform("uStrength"), b.Uniform("uGeometry")};
  const GlProgram& c = compositeProgram_;
  composite_ = {c.Uniform("uScene"),       c.Uniform("uGeometry"),  c.Uniform("uShadow"),
                c.Uniform("uStyles"),      c.Uniform("uInverseDepth"), c.Uniform("uLast"),
                c.Uniform("uWidthScale"),  c.Uniform("uDepthEdge"), c.Uniform("uCreaseCos"),
                c.Uniform("uFullWidthDepth")};

  // The unit cube the discs' boxes are made of, with one caster per instance.
  const float corners[] = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1};
  const GLushort faces[] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                            3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
  glGenVertexArrays(1, &screenArray_);  // the screen's triangle comes from the vertex ids alone
  glGenVertexArrays(1, &cubeArray_);
  glBindVertexArray(cubeArray_);
  glGenBuffers(1, &cubeVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, cubeVertices_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glGenBuffers(1, &cubeIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cubeIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(faces), faces, GL_STATIC_DRAW);
  glGenBuffers(1, &casterBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BlobCaster), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(BlobCaster),
                        reinterpret_cast<const void*>(offsetof(BlobCaster, low)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return true;
}

void LookPass::FreeTargets() {
  const GLuint framebuffers[] = {sceneFramebuffer_, shadowFramebuffer_};
  glDeleteFramebuffers(2, framebuffers);
  const GLuint textures[] = {colour_, geometry_, shadow_};
  glDeleteTextures(3, textures);
  glDeleteRenderbuffers(1, &depth_);
  sceneFramebuffer_ = shadowFramebuffer_ = colour_ = geometry_ = shadow_ = depth_ = 0;
  width_ = height_ = 0;
}

void LookPass::Resize(int width, int height) {
  FreeTargets();
  colour_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
  geometry_ = MakeTexture(GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, width, height);
  shadow_ = MakeTexture(GL_R8, GL_RED, GL_UNSIGNED_BYTE, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);

  glGenFramebuffers(1, &sceneFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, geometry_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadow_, 0);
  // The scene's depth, tested but not written: a box's pixels in front of the surface behind them go unshaded.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window_));
  if (!complete) {
    engine::Log::Warning("the driver cannot draw into the outline targets: drawing without outlines and shadows");
    FreeTargets();
    broken_ = true;
    return;
  }
  width_ = width;
  height_ = height;
}

bool LookPass::Begin(int width, int height, engine::Color clear) {
  if (broken_ || width <= 0 || height <= 0) return false;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window_);
  if (width != width_ || height != height_) Resize(width, height);
  if (broken_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  glViewport(0, 0, width, height);
  ColourAndGeometry();
  const GLfloat background[] = {clear.r, clear.g, clear.b, 1.0f};
  glClearBufferfv(GL_COLOR, 0, background);
  // No style, no normal, at the far plane: the bits of 1.0 split in halves.
  const GLuint empty[] = {0, 0x3F80, 0, 0};
  glClearBufferuiv(GL_COLOR, 1, empty);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  styles_.Clear();
  casters_.clear();
  receivers_.clear();
  return true;
}

void LookPass::ColourOnly() {
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_NONE};
  glDrawBuffers(2, buffers);
}

void LookPass::ColourAndGeometry() {
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  glDrawBuffers(2, buffers);
}

void LookPass::DrawShadows(const LookView& view) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  const GLfloat none[] = {0, 0, 0, 0};
  glClearBufferfv(GL_COLOR, 0, none);
  if (!shadowsOn_) return;
  FitBlobBoxes(casters_, receivers_);
  if (casters_.empty()) return;
  blobProgram_.Use();
  GlProgram::Set(blob_.viewProjection, view.viewProjection);
  GlProgram::Set(blob_.inverseViewProjection, view.viewProjection.inverse());
  glUniform2f(blob_.viewport, static_cast<float>(width_), static_cast<float>(height_));
  GlProgram::Set(blob_.reach, engine::Vector3(BlobShape::kFadeHeight, BlobShape::kGrowthPerUnit, BlobShape::kSinking));
  GlProgram::Set(blob_.strength, BlobShape::kStrength);
  GlProgram::Set(blob_.geometry, kGeometryUnit);
  glActiveTexture(GL_TEXTURE0 + kGeometryUnit);
  glBindTexture(GL_TEXTURE_2D, geometry_);

  glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casters_.size() * sizeof(BlobCaster)), casters_.data(),
               GL_STREAM_DRAW);
  // Only the back faces, and only where the surface the scene drew lies in front of them (inside
  // the box or nearer): the rest of the box cannot hold a disc. Overlapping discs keep the
  // darkest, so a stack of casters darkens once.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_GEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);  // the cube winds its faces against the meshes' clockwise fronts
  glEnable(GL_BLEND);
  glBlendEquation(GL_MAX);
  glDepthMask(GL_FALSE);
  glBindVertexArray(cubeArray_);
  glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(casters_.size()));
  glBindVertexArray(0);
  glBlendEquation(GL_FUNC_ADD);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
}

void LookPass::Finish(const LookView& view) {
  DrawShadows(view);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window_));
  glViewport(0, 0, width_, height_);
  compositeProgram_.Use();
  GlProgram::Set(composite_.scene, kSceneUnit);
  GlProgram::Set(composite_.geometry, kGeometryUnit);
  GlProgram::Set(composite_.shadow, kShadowUnit);
  GlProgram::Set(composite_.styles, kStylesUnit);
  glUniform2f(composite_.inverseDepth, 1.0f / view.nearClip, 1.0f / view.nearClip - 1.0f / view.farClip);
  glUniform2i(composite_.last, width_ - 1, height_ - 1);
  GlProgram::Set(composite_.widthScale, static_cast<float>(std::min(width_, height_)) / kReferenceShortSide);
  GlProgram::Set(composite_.depthEdge, kDepthEdge);
  GlProgram::Set(composite_.creaseCos, kCreaseCos);
  GlProgram::Set(composite_.fullWidthDepth, kFullWidthDepth);
  const GLuint textures[] = {colour_, geometry_, shadow_};
  for (GLint unit = kSceneUnit; unit <= kShadowUnit; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, textures[unit]);
  }
  glActiveTexture(GL_TEXTURE0 + kStylesUnit);
  styles_.Bind();
  glActiveTexture(GL_TEXTURE0);

  // Every pixel is written, colour and depth, whatever was there.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(screenArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace platform
