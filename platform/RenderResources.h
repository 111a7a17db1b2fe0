// RenderResources: what the scene and UI passes share: the programs with their uniform
// locations, the GPU copies of meshes and sprites, the font atlas with the texts' layouts and
// the quad batch.
#pragma once

#include <string>

#include "engine/render/RenderSettings.h"
#include "platform/GlApi.h"
#include "platform/GlProgram.h"
#include "platform/GlyphAtlas.h"
#include "platform/MeshCache.h"
#include "platform/MeshInstances.h"
#include "platform/QuadBatch.h"
#include "platform/SpriteTextures.h"
#include "platform/TextLayouts.h"

namespace platform {

struct FogUniforms {
  GLint mode = -1, params = -1, color = -1;

  void Find(const GlProgram& program);
  /// Fog as the settings describe it; `enabled` false switches it off (the UI has none).
  void Apply(const engine::RenderSettings& settings, bool enabled = true) const;
};

struct MeshUniforms {
  GLint viewProjection, cameraPosition, color, lit, edges, lightDirection, lightColor, ambient, outlineStyle,
      receivesShadows;
  FogUniforms fog;
};

/// The mesh program's two variants: without and with the mesh's vertex colours and markers.
struct MeshProgram {
  GlProgram program;
  MeshUniforms uniforms{};

  bool Build(bool channels, GlslDialect dialect, std::string& error);
};

struct SkyUniforms {
  GLint forward, right, up, zenith, horizon;
};

struct QuadUniforms {
  GLint viewProjection, cameraPosition, texture, sdfEdge;
  FogUniforms fog;
};

struct RenderResources {
  /// Builds the programs; false with the reason when the driver refuses one.
  bool Build(GlslDialect dialect, std::string& error);

  /// Desktop GL draws wireframes as lines; GL ES has no polygon mode.
  GlslDialect dialect = GlslDialect::Desktop330;
  MeshProgram meshPlain, meshChannels;
  GlProgram skyProgram, quadProgram;
  SkyUniforms sky{};
  QuadUniforms quad{};
  MeshCache meshes;
  MeshInstances instances;
  SpriteTextures textures;
  GlyphAtlas font;
  TextLayouts texts{font};
  QuadBatch quads;
  GLuint emptyVertexArray = 0;  // core profiles draw nothing without a bound vertex array

  RenderResources() { glGenVertexArrays(1, &emptyVertexArray); }
  ~RenderResources() { glDeleteVertexArrays(1, &emptyVertexArray); }
  RenderResources(const RenderResources&) = delete;
  RenderResources& operator=(const RenderResources&) = delete;
};

}  // namespace platform
