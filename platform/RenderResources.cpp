/*
 * Builds the mesh, sky and quad programs and looks up their uniform locations once, so that
 * drawing code needs no lookups by name. Each program must build before its locations are read.
 * The fog locations are found separately because the mesh and quad programs both carry that block.
 */
#include "platform/RenderResources.h"

#include "platform/ShaderSources.h"

namespace platform {

void FogUniforms::Find(const GlProgram& program) {
  mode = program.Uniform("uFogMode");
  params = program.Uniform("uFogParams");
  color = program.Uniform("uFogColor");
}

void FogUniforms::Apply(const engine::RenderSettings& settings, bool enabled) const {
  if (!enabled || !settings.fog) {
    // Mode 0 stands for no fog; the other two uniforms keep their former values.
    GlProgram::Set(mode, 0);
    return;
  }
  // The settings' modes move up by one to leave 0 free, so an enumerator of value 0 is sent as 1.
  GlProgram::Set(mode, 1 + static_cast<int>(settings.fogMode));
  GlProgram::Set(params, engine::Vector3(settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity));
  GlProgram::SetRgb(color, settings.fogColor);
}

bool MeshProgram::Build(bool channels, GlslDialect dialect, std::string& error) {
  using namespace shaders;
  const bool built = channels ? program.Build("mesh with channels", {kMeshChannels, kMeshVertex},
                                              {kMeshChannels, kFog, kGeometry, kMeshFragment}, dialect, error)
                              : program.Build("mesh", {kMeshVertex}, {kFog, kGeometry, kMeshFragment}, dialect, error);
  if (!built) return false;
  const GlProgram& m = program;
  // Filled by position, so the order must match the fields of MeshUniforms. They are all GLint,
  // and a swapped pair would compile unnoticed.
  uniforms = {m.Uniform("uViewProjection"), m.Uniform("uCameraPosition"), m.Uniform("uColor"),
              m.Uniform("uLit"),            m.Uniform("uEdges"),          m.Uniform("uLightDirection"),
              m.Uniform("uLightColor"),     m.Uniform("uAmbient"),        m.Uniform("uOutlineStyle"),
              m.Uniform("uReceivesShadows"), {}};
  uniforms.fog.Find(m);
  return true;
}

bool RenderResources::Build(GlslDialect dialect, std::string& error) {
  using namespace shaders;
  // Kept after the build because DrawMeshes reads it to decide whether it may call glPolygonMode.
  this->dialect = dialect;
  // The first program that fails ends the chain, and the later ones are not built.
  if (!meshPlain.Build(false, dialect, error) || !meshChannels.Build(true, dialect, error) ||
      !skyProgram.Build("sky", {kSkyVertex}, {kSkyFragment}, dialect, error) ||
      !quadProgram.Build("quad", {kQuadVertex}, {kFog, kQuadFragment}, dialect, error))
    return false;
  const GlProgram& s = skyProgram;
  sky = {s.Uniform("uForward"), s.Uniform("uRight"), s.Uniform("uUp"), s.Uniform("uZenith"), s.Uniform("uHorizon")};
  const GlProgram& q = quadProgram;
  quad = {q.Uniform("uViewProjection"), q.Uniform("uCameraPosition"), q.Uniform("uTexture"), q.Uniform("uSdfEdge"), {}};
  quad.fog.Find(q);
  return true;
}

}  // namespace platform
