// GLSL bodies of the renderer's programs: lit or unlit meshes (two variants), the sky, textured quads
// (sprites, text, particles, UI), the blob shadows and the outline composite. Written to compile as
// GLSL 3.30 core and GLSL ES 3.00 alike.
#pragma once

#include <string_view>

namespace platform::shaders {

/// The fogAmount(distance) function and its uniforms; fragment stages that fog start with it.
extern const std::string_view kFog;
/// packGeometry() for the mesh fragment stage and the decoders of the geometry target.
extern const std::string_view kGeometry;
/// Put first in both mesh stages for the variant that reads vertex colours and wireframe markers.
extern const std::string_view kMeshChannels;
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kQuadVertex;
extern const std::string_view kQuadFragment;
extern const std::string_view kBlobVertex;
extern const std::string_view kBlobFragment;
extern const std::string_view kScreenVertex;
extern const std::string_view kCompositeFragment;

/// What the quad program does with a vertex, carried in the first component of its shape.
enum class QuadMode { Image = 0, Text = 1, SoftDot = 2, RoundedRect = 3 };

}  // namespace platform::shaders
