/*
 * Draws a world's enabled cameras, lowest depth first. Draw lists the meshes once, split into
 * opaque and transparent, and then for each camera sorts both lists and draws opaque meshes, sky,
 * transparent meshes and finally one batch of sprites, labels and particles. The order matters:
 * opaque meshes fill the depth buffer that the rest is tested against, and what blends comes after
 * what it blends over. The steps share GL state, so each depends on the depth mask, culling and
 * blending that the steps before it leave behind.
 */
#include "platform/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "platform/RankedSort.h"

namespace platform {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

// One camera's values for a frame, worked out once and passed to the steps that need them.
struct View {
  const engine::Camera* camera;
  Matrix4x4 viewProjection;
  Vector3 position, right, up, forward;
  float tanHalfFov, aspect;
};

/// Shaders that light their surface; everything else shows its colour as it is.
bool IsLit(const engine::Shader* shader) { return !shader || shader->name() == "Diffuse"; }

/// The six planes (a, b, c, d with a*x + b*y + c*z + d >= 0 inside) of a view-projection's frustum.
struct Frustum {
  float planes[6][4];

  // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Each pair of planes
  // is therefore the w row plus and minus one other row: i = 0 gives w + x >= 0 and i = 1 gives w
  // - x >= 0. The planes are not normalised, which does no harm in MayShow because both sides of
  // its sum scale alike.
  explicit Frustum(const Matrix4x4& m) {
    for (int i = 0; i < 6; ++i) {
      const int row = i / 2;
      const float sign = i % 2 == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) planes[i][c] = m(3, c) + sign * m(row, c);
    }
  }

  /// False only when the mesh's bounds, placed by `model`, lie wholly outside one plane.
  bool MayShow(const engine::Bounds& bounds, const Matrix4x4& model) const {
    const Vector3 centre = model.MultiplyPoint3x4(bounds.center);
    const Vector3 e = bounds.extents;
    // The world-space half size of the transformed box along each axis.
    const Vector3 half = {std::abs(model(0, 0)) * e.x + std::abs(model(0, 1)) * e.y + std::abs(model(0, 2)) * e.z,
                          std::abs(model(1, 0)) * e.x + std::abs(model(1, 1)) * e.y + std::abs(model(1, 2)) * e.z,
                          std::abs(model(2, 0)) * e.x + std::abs(model(2, 1)) * e.y + std::abs(model(2, 2)) * e.z};
    for (const auto& p : planes) {
      // With the plane (1, 0, 0, 5) and a half size of 1, a centre at x = -5.5 gives -0.5 + 1, so
      // the box is kept; at x = -7 it gives -2 + 1 and the box is dropped. A box outside near a
      // corner of the frustum can pass all six tests, which costs a draw but loses nothing
      // visible.
      const float distance = p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3];
      const float reach = std::abs(p[0]) * half.x + std::abs(p[1]) * half.y + std::abs(p[2]) * half.z;
      if (distance + reach < 0.0f) return false;
    }
    return true;
  }
};

template <class T>
const std::vector<T*>& Enabled(engine::World& world) {
  return engine::ActiveList<T>::Of(world).members();
}

// Cameras of equal depth keep their order in the active list.
void EnabledCameras(engine::World& world, std::vector<Ranked<const engine::Camera>>& cameras) {
  RankAll(Enabled<engine::Camera>(world), cameras);
  SortByRank(cameras, [](const auto& a, const auto& b) { return a.item->depth < b.item->depth; });
}

// One light serves the whole scene: the first in the active list, or null when none is enabled.
const engine::Light* FirstLight(engine::World& world) {
  const auto& lights = Enabled<engine::Light>(world);
  return lights.empty() ? nullptr : lights.front();
}

// Right and up are scaled to the half extents of the view one unit ahead, so that forward plus or
// minus both reaches the corners of the screen. A 90 degree field of view at aspect 2 gives right
// a length of 2 and up a length of 1.
void DrawSky(RenderResources& r, const View& view, const engine::SkyColors& sky) {
  r.skyProgram.Use();
  GlProgram::Set(r.sky.forward, view.forward);
  GlProgram::Set(r.sky.right, view.right * (view.tanHalfFov * view.aspect));
  GlProgram::Set(r.sky.up, view.up * view.tanHalfFov);
  GlProgram::SetRgb(r.sky.zenith, sky.zenith);
  GlProgram::SetRgb(r.sky.horizon, sky.horizon);
  // Drawn after the opaque meshes at the far plane, so only the pixels they leave are shaded.
  glDepthMask(GL_FALSE);
  // The cleared depth equals the far plane, so a strict less-than test would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  // Culling stays off on return; Draw turns it on again before the transparent meshes.
  glDisable(GL_CULL_FACE);
  // The three vertices have no attributes, but a core profile still needs a vertex array bound.
  glBindVertexArray(r.emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// The software rasteriser shades nothing before a flush. Handing it the near meshes in parts
// lets its threads shade those while the main thread still sets up the far ones.
constexpr long kTrianglesPerFlush = 40000;

// A disc a little wider than the footprint, so that its soft edge shows around the caster.
constexpr float kBlobRadiusPerHalfSize = 1.5f;

/// The per-view uniforms, set on both mesh variants.
void SetViewUniforms(MeshProgram& mesh, const View& view, const engine::RenderSettings& settings,
                     const engine::Light* light) {
  // The setters below take only a location and act on the program in use, so this must come first.
  mesh.program.Use();
  const MeshUniforms& u = mesh.uniforms;
  GlProgram::Set(u.viewProjection, view.viewProjection);
  GlProgram::Set(u.cameraPosition, view.position);
  GlProgram::SetRgb(u.ambient, settings.ambientLight);
  // Without a light the colour is black, and the direction still gets a definite value.
  GlProgram::Set(u.lightDirection, light ? light->direction().normalized() : Vector3::down());
  GlProgram::SetRgb(u.lightColor, light ? light->color * light->intensity : Color::black());
  u.fog.Apply(settings);
}

/// Draws the visible ones of `draws` as instanced runs. `anyOrder` lets a mesh join any earlier
/// run of its kind (opaque meshes); otherwise runs keep the draws' order (blended meshes).
/// With `look`, opaque meshes also write their outline style and shadow receiving beside the colour.
void DrawMeshes(RenderResources& r, const std::vector<MeshDraw>& draws, const Frustum& frustum, bool wireframe,
                bool anyOrder, LookPass* look) {
  MeshInstances& instances = r.instances;
  // The opaque and the transparent call share this one object, so whatever the previous call
  // gathered has to go first.
  instances.Clear();
  for (const MeshDraw& d : draws) {
    if (!frustum.MayShow(d.bounds, d.model)) continue;
    // A mesh without a material, or with a material without a shader, is drawn lit; without a
    // material it is also white.
    const engine::Shader* shader = d.material ? d.material->shader : nullptr;
    const bool edges = shader && shader->name() == "Wireframe";
    MeshDrawMode mode;
    mode.lit = IsLit(shader);
    // A wireframe material on a mesh without markers falls back to drawn lines.
    mode.lines = wireframe || (edges && !d.gpu->hasMarkers);
    // Edges and lines exclude each other: the global wireframe setting wins over the marker edges.
    mode.edges = edges && !mode.lines;
    // Markers alone do not select the variant with channels. A mesh that has markers but no
    // colours uses the plain program unless its edges are drawn.
    mode.channels = mode.edges || d.gpu->hasColors;
    // Without a look pass both values stay at their defaults, so they cannot split runs that would
    // otherwise match.
    if (look) {
      mode.outlineStyle = look->styles().Of(d.material);
      mode.receivesShadows = d.material && d.material->receivesBlobShadows;
    }
    instances.Add(d.gpu, mode, d.model, d.material ? d.material->color : Color::white(), anyOrder);
  }
  // Everything may have been culled; then no buffer, program or polygon mode is touched.
  if (instances.runs().empty()) return;
  instances.Upload();
  MeshCache::SetAbsentChannels();
  const MeshProgram* bound = nullptr;
  long sinceFlush = 0;  // triangles handed over since the last flush
  for (const MeshInstances::Run& run : instances.runs()) {
    const MeshProgram& mesh = run.mode.channels ? r.meshChannels : r.meshPlain;
    // Runs of the two variants can alternate, so the program is switched only when it differs from
    // the last.
    if (bound != &mesh) {
      mesh.program.Use();
      bound = &mesh;
    }
    GlProgram::SetRgba(mesh.uniforms.color, run.color);
    GlProgram::Set(mesh.uniforms.lit, run.mode.lit ? 1 : 0);
    GlProgram::Set(mesh.uniforms.edges, run.mode.edges ? 1 : 0);
    GlProgram::Set(mesh.uniforms.outlineStyle, run.mode.outlineStyle);
    GlProgram::Set(mesh.uniforms.receivesShadows, run.mode.receivesShadows ? 1 : 0);
    if (r.dialect == GlslDialect::Desktop330) glPolygonMode(GL_FRONT_AND_BACK, run.mode.lines ? GL_LINE : GL_FILL);
    glBindVertexArray(run.gpu->vertexArray);
    // At least 1, since this is a divisor below.
    const long perInstance = std::max<long>(run.gpu->indexCount / 3, 1);
    for (int done = 0; done < run.count;) {
      // For 5000 instances of a 12-triangle mesh, room is first 40000 / 12 = 3333 instances, or
      // 39996 triangles. The next room rounds down to 0 and is raised to 1, which brings 40008 and
      // a flush; the last 1666 go in a third draw. The minimum of 1 also keeps the loop moving for
      // a mesh larger than the whole budget.
      const long room = std::max<long>((kTrianglesPerFlush - sinceFlush) / perInstance, 1);
      const int count = static_cast<int>(std::min<long>(run.count - done, room));
      // The instance pointers belong to the bound vertex array, so it is bound before this, and
      // they are set anew for each part of a run.
      instances.Bind(run.first + done);
      glDrawElementsInstanced(GL_TRIANGLES, run.gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
      done += count;
      sinceFlush += count * perInstance;
      if (sinceFlush >= kTrianglesPerFlush) {
        glFlush();
        sinceFlush = 0;
      }
    }
  }
  // Quads and the sky are drawn with the same polygon mode and must come out filled.
  if (r.dialect == GlslDialect::Desktop330) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBindVertexArray(0);
}

/// The discs of the opaque meshes whose material casts one, sized by their bounds' footprint, and
/// the bounds of the ground that shows them.
void GatherCasters(const std::vector<MeshDraw>& draws, std::vector<BlobCaster>& casters,
                   std::vector<WorldBox>& receivers) {
  for (const MeshDraw& d : draws) {
    if (!d.material) continue;
    const bool casts = d.material->castsBlobShadow && d.renderer->shadowCastingMode != engine::ShadowCastingMode::Off;
    // A mesh may do both, and then enters both lists.
    if (!casts && !d.material->receivesBlobShadows) continue;
    const Matrix4x4& m = d.model;
    const Vector3 centre = m.MultiplyPoint3x4(d.bounds.center);
    const Vector3 e = d.bounds.extents;
    // The absolute values give the axis-aligned box around the rotated one, as in
    // Frustum::MayShow.
    const Vector3 half = {std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                          std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                          std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z};
    if (d.material->receivesBlobShadows) receivers.push_back({centre - half, centre + half});
    // The disc is centred at the bottom of the box. Half sizes of 0.5 and 1.5 along x and z give a
    // radius of 1.5 * 1.5 = 2.25.
    if (casts)
      casters.push_back(
          {centre.x, centre.y - half.y, centre.z, std::max(half.x, half.z) * kBlobRadiusPerHalfSize, 0, 0, 0});
  }
}

void GatherSprites(RenderResources& r, engine::World& world, const View& view,
                   std::vector<Ranked<const engine::SpriteRenderer>>& sprites) {
  RankAll(Enabled<engine::SpriteRenderer>(world), sprites);
  auto distance = [&](const engine::SpriteRenderer* s) {
    // Depth along the view direction, not the straight distance, so sprites on a plane parallel to
    // the screen tie and keep their list order.
    return Vector3::Dot(s->transform()->position() - view.position, view.forward);
  };
  // The sorting order decides first; within one order the farther sprite is drawn first, so nearer
  // ones blend over it.
  SortByRank(sprites, [&](const auto& a, const auto& b) {
    if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
    return distance(a.item) > distance(b.item);
  });
  for (const auto& [s, rank] : sprites) {
    const Matrix4x4& model = s->transform()->localToWorldMatrix();
    const Vector2 half = s->size() * 0.5f;
    // A flip swaps the texture coordinates and leaves the corners alone: with flipX the left edge
    // reads u = 1 and the right edge u = 0.
    const float u0 = s->flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = s->flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const QuadVertex corners[4] = {{model.MultiplyPoint3x4({-half.x, half.y, 0}), {u0, v0}},
                                   {model.MultiplyPoint3x4({half.x, half.y, 0}), {u1, v0}},
                                   {model.MultiplyPoint3x4({half.x, -half.y, 0}), {u1, v1}},
                                   {model.MultiplyPoint3x4({-half.x, -half.y, 0}), {u0, v1}}};
    r.quads.AddQuad(r.textures.Get(s->sprite), corners, s->color);
  }
}

void GatherLabels(RenderResources& r, engine::World& world) {
  // Without a font there are no glyphs to place, so labels are left out and the rest of the frame
  // goes on.
  if (!r.font.loaded()) return;
  for (const engine::TextMesh* label : Enabled<engine::TextMesh>(world)) {
    if (label->text.empty()) continue;
    const TextLayout& layout = r.texts.Get(label->handle(), label->text, engine::AnchorX(label->alignment));
    const float line = label->lineHeight();
    // The anchor's point of the block sits at the label's origin.
    const Vector2 origin = {-engine::AnchorX(label->anchor) * layout.size.x,
                            (1.0f - engine::AnchorY(label->anchor)) * layout.size.y};
    const Matrix4x4& model = label->transform()->localToWorldMatrix();
    auto place = [&](float x, float y) {
      return model.MultiplyPoint3x4({(origin.x + x) * line, (origin.y + y) * line, 0.0f});
    };
    for (const GlyphQuad& g : layout.glyphs) {
      const QuadVertex corners[4] = {{place(g.min.x, g.max.y), {g.uvMin.x, g.uvMin.y}},
                                     {place(g.max.x, g.max.y), {g.uvMax.x, g.uvMin.y}},
                                     {place(g.max.x, g.min.y), {g.uvMax.x, g.uvMax.y}},
                                     {place(g.min.x, g.min.y), {g.uvMin.x, g.uvMax.y}}};
      r.quads.AddQuad(r.font.texture(), corners, label->color, {shaders::QuadMode::Text});
    }
  }
}

// Each particle is a square spanned by the camera's own right and up, so it faces the screen
// whatever way the system is turned. Particles keep the order of their system and are not sorted
// by distance.
void GatherParticles(RenderResources& r, engine::World& world, const View& view) {
  for (const engine::ParticleSystem* system : Enabled<engine::ParticleSystem>(world)) {
    for (const engine::Particle& p : system->particles()) {
      const Vector3 right = view.right * (p.size * 0.5f);
      const Vector3 up = view.up * (p.size * 0.5f);
      const QuadVertex corners[4] = {{p.position - right + up, {0, 0}},
                                     {p.position + right + up, {1, 0}},
                                     {p.position + right - up, {1, 1}},
                                     {p.position - right - up, {0, 1}}};
      r.quads.AddQuad(r.textures.white(), corners, p.color, {shaders::QuadMode::SoftDot, 0.0f, {}, system->additive});
    }
  }
}

}  // namespace

// The square root makes the colour change fastest near the horizon: a direction with y = 0.25 is
// already halfway to the zenith. Directions below the horizon clamp to 0 and get the plain horizon
// colour, which also keeps the root's argument from going negative.
Color SkyColorFor(const engine::SkyColors& sky, float directionY) {
  const float up = std::clamp(directionY, 0.0f, 1.0f);
  return Color::LerpUnclamped(sky.horizon, sky.zenith, std::sqrt(up));
}

void ScenePass::Draw(engine::World& world, int width, int height) {
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so the mask must be on for the depth buffer to be cleared.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<Ranked<const engine::Camera>>& cameras = cameras_;
  EnabledCameras(world, cameras);
  // The clear above has already run, so a world without cameras shows black.
  if (cameras.empty()) return;

  const engine::RenderSettings& settings = world.System<engine::RenderSettings>();
  const engine::Light* light = FirstLight(world);
  // The lower bound of 1 avoids dividing by zero when the window has no height.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));

  // What every camera draws: the same meshes, uploaded once.
  std::vector<MeshDraw>& opaque = opaque_;
  std::vector<MeshDraw>& transparent = transparent_;
  opaque.clear();
  transparent.clear();
  for (const engine::MeshRenderer* renderer : Enabled<engine::MeshRenderer>(world)) {
    const auto* filter = renderer->GetComponent<engine::MeshFilter>();
    const GpuMesh* gpu = filter ? r_.meshes.Get(filter->sharedMesh) : nullptr;
    // Skips renderers without a filter and meshes without triangles.
    if (!gpu) continue;
    const engine::Material* material = renderer->sharedMaterial.get();
    // The material's alpha alone decides, so a mesh without a material counts as opaque.
    std::vector<MeshDraw>& list = material && material->color.a < 1.0f ? transparent : opaque;
    // The last value is the rank that SortByRank uses for ties. It is set once, so equal distances
    // resolve the same way for each camera, although the list has been reordered in between.
    list.push_back({renderer, gpu, filter->sharedMesh->bounds(), material, renderer->transform()->localToWorldMatrix(),
                    0.0f, static_cast<uint32_t>(list.size())});
  }

  for (const auto& [camera, rank] : cameras) {
    const engine::Transform* t = camera->transform();
    const engine::Quaternion rotation = t->rotation();
    // Projection times view, so a point goes to camera space first; Frustum reads its planes from
    // this same product.
    View view{camera,
              Matrix4x4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                  camera->worldToCameraMatrix(),
              t->position(),
              rotation * Vector3::right(),
              rotation * Vector3::up(),
              rotation * Vector3::forward(),
              std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad),
              aspect};

    engine::SkyColors sky;
    const bool drawSky = camera->clearFlags == engine::CameraClearFlags::Skybox && settings.Sky(sky);
    const Color clear = camera->backgroundColor;
    // When the look pass is off or Begin returns false, `look` is null and the camera clears and
    // draws directly.
    LookPass* look = lookOn_ && look_.Begin(width, height, clear) ? &look_ : nullptr;
    if (!look) {
      glClearColor(clear.r, clear.g, clear.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The mesh builders wind front faces clockwise as seen by the camera.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    SetViewUniforms(r_.meshPlain, view, settings, light);
    SetViewUniforms(r_.meshChannels, view, settings, light);
    const bool wireframe = settings.wireframe;
    glDisable(GL_BLEND);
    // Near to far, so that hidden fragments fail the depth test before they are shaded.
    for (MeshDraw& d : opaque) d.distance = (d.model.GetColumn3(3) - view.position).sqrMagnitude();
    SortByRank(opaque, [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    const Frustum frustum(view.viewProjection);
    // Any earlier run may be joined, so a run takes the place of its nearest visible instance and
    // its farther instances are drawn along with it.
    DrawMeshes(r_, opaque, frustum, wireframe, true, look);
    if (look) look->ColourOnly();
    if (drawSky) DrawSky(r_, view, sky);
    if (look) {
      // Only the opaque list is passed, so transparent meshes neither cast discs nor count as
      // receivers.
      GatherCasters(opaque, look->casters(), look->receivers());
      look->Finish({view.viewProjection, camera->nearClipPlane, camera->farClipPlane});
    }

    for (MeshDraw& d : transparent) d.distance = (d.model.GetColumn3(3) - view.position).sqrMagnitude();
    // Far to near, because blending over what is already there depends on the order.
    SortByRank(transparent, [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they cannot
    // hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    // Only the last run may be joined here, which keeps the far-to-near order at the cost of more
    // draw calls.
    DrawMeshes(r_, transparent, frustum, wireframe, false, nullptr);

    glDisable(GL_CULL_FACE);  // sprites, labels and particles show from both sides
    // Gathered again for each camera, since sprite order and the orientation of particles depend
    // on the view.
    r_.quads.Clear();
    GatherSprites(r_, world, view, sprites_);
    GatherLabels(r_, world);
    // Coming last, particles blend over sprites and labels even where they lie behind them, as
    // none of the three writes depth.
    GatherParticles(r_, world, view);
    r_.quadProgram.Use();
    GlProgram::Set(r_.quad.viewProjection, view.viewProjection);
    GlProgram::Set(r_.quad.cameraPosition, view.position);
    // Texture unit 0 is the one that QuadBatch::Draw binds its textures to.
    GlProgram::Set(r_.quad.texture, 0);
    GlProgram::Set(r_.quad.sdfEdge, GlyphAtlas::kEdge);
    r_.quad.fog.Apply(settings);
    r_.quads.Draw();
    // Must be on again before the next camera clears its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Runs once all cameras are done, when the GPU copies listed for this frame are no longer
  // needed; the next Draw empties both mesh lists before filling them.
  r_.meshes.Sweep();
  r_.textures.Sweep();
}

}  // namespace platform
