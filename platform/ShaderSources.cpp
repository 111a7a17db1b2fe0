#include "platform/ShaderSources.h"

namespace platform::shaders {
// Fog as RenderSettings::FogAmount computes it, from each fragment's own distance (large
// triangles would smear distances interpolated from their corners): mode 0 off, 1 linear, 2 exponential, 3 squared.
const std::string_view kFog =
    "uniform int uFogMode;\n"
    "uniform vec3 uFogParams;\n"  // start, end, density
    "uniform vec3 uFogColor;\n"
    "float fogAmount(float d) {\n"
    "  if (uFogMode == 1) {\n"
    "    if (uFogParams.y <= uFogParams.x) return d >= uFogParams.y ? 1.0 : 0.0;\n"
    "    return clamp((d - uFogParams.x) / (uFogParams.y - uFogParams.x), 0.0, 1.0);\n"
    "  }\n"
    "  if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * max(d, 0.0));\n"
    "  if (uFogMode == 3) {\n"
    "    float e = uFogParams.z * max(d, 0.0);\n"
    "    return 1.0 - exp(-e * e);\n"
    "  }\n"
    "  return 0.0;\n"
    "}\n";

const std::string_view kMeshChannels = "#define MESH_CHANNELS\n";

// Instanced: each instance brings its model matrix and normal matrix; a run shares its colour. Without the
// mesh's own colour and markers, fewer values are interpolated per triangle, which the
// software rasteriser sets up one triangle at a time.
const std::string_view kMeshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 4) in mat4 aModel;\n"
    "layout(location = 8) in mat3 aNormalMatrix;\n"

    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "out vec3 vNormal;\n"
    "out vec3 vFromCamera;\n"
    "#ifdef MESH_CHANNELS\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec4 aMarker;\n"
    "out vec4 vColor;\n"
    "out vec3 vMarker;\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 world = aModel * vec4(aPosition, 1.0);\n"
    "  vNormal = aNormalMatrix * aNormal;\n"
    "#ifdef MESH_CHANNELS\n"
    "  vColor = aColor;\n"
    "  vMarker = aMarker.xyz;\n"
    "#endif\n"
    "  vFromCamera = world.xyz - uCameraPosition;\n"
    "  gl_Position = uViewProjection * world;\n"
    "}\n";

const std::string_view kMeshFragment =
    "in vec3 vNormal;\n"
    "in vec3 vFromCamera;\n"
    "#ifdef MESH_CHANNELS\n"
    "in vec4 vColor;\n"
    "in vec3 vMarker;\n"
    "uniform int uEdges;\n"  // 1: only the triangle edges the barycentric markers find
    "#endif\n"
    "uniform vec4 uColor;\n"
    "uniform int uLit;\n"  // 1: ambient plus one directional light; 0: the colour as it is
    "uniform vec3 uLightDirection;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "#ifdef MESH_CHANNELS\n"
    "  vec4 base = uColor * vColor;\n"
    "#else\n"
    "  vec4 base = uColor;\n"
    "#endif\n"
    "  vec3 rgb = base.rgb;\n"
    "  if (uLit == 1) {\n"
    "    vec3 n = length(vNormal) > 1e-5 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);\n"
    "    float diffuse = max(dot(n, -uLightDirection), 0.0);\n"
    "    rgb = base.rgb * (uAmbient + uLightColor * diffuse);\n"
    "  }\n"
    "  float alpha = base.a;\n"
    "#ifdef MESH_CHANNELS\n"
    "  if (uEdges == 1) {\n"
    "    vec3 width = max(fwidth(vMarker), vec3(1e-4));\n"
    "    vec3 inside = smoothstep(vec3(0.0), width * 1.5, vMarker);\n"
    "    float line = 1.0 - min(min(inside.x, inside.y), inside.z);\n"
    "    if (line < 0.02) discard;\n"
    "    alpha *= line;\n"
    "  }\n"
    "#endif\n"
    "  fragColor = vec4(mix(rgb, uFogColor, fogAmount(length(vFromCamera))), alpha);\n"
    "}\n";

// One triangle covering the screen just before the far plane (exactly 1.0 may round past the
// cleared depth); the view direction is exact under linear interpolation.
const std::string_view kSkyVertex =
    "uniform vec3 uForward;\n"  // camera forward
    "uniform vec3 uRight;\n"    // camera right times tan(fov / 2) times the aspect
    "uniform vec3 uUp;\n"       // camera up times tan(fov / 2)
    "out vec3 vDirection;\n"
    "void main() {\n"
    "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vDirection = uForward + uRight * corner.x + uUp * corner.y;\n"
    "  gl_Position = vec4(corner, 0.99999, 1.0);\n"
    "}\n";

const std::string_view kSkyFragment =
    "in vec3 vDirection;\n"
    "uniform vec3 uZenith;\n"
    "uniform vec3 uHorizon;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float up = clamp(normalize(vDirection).y, 0.0, 1.0);\n"
    "  fragColor = vec4(mix(uHorizon, uZenith, sqrt(up)), 1.0);\n"
    "}\n";

const std::string_view kQuadVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec4 aShape;\n"  // mode, corner radius, half width, half height
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec4 vShape;\n"
    "out vec3 vFromCamera;\n"
    "void main() {\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  vShape = aShape;\n"
    "  vFromCamera = aPosition - uCameraPosition;\n"
    "  gl_Position = uViewProjection * vec4(aPosition, 1.0);\n"
    "}\n";

const std::string_view kQuadFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vShape;\n"
    "in vec3 vFromCamera;\n"
    "uniform sampler2D uTexture;\n"
    "uniform float uSdfEdge;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = vColor;\n"
    "  int mode = int(vShape.x + 0.5);\n"
    "  if (mode == 0) {\n"
    "    c *= texture(uTexture, vUv);\n"
    "  } else if (mode == 1) {\n"
    "    float d = texture(uTexture, vUv).r;\n"
    "    float w = max(fwidth(d), 1e-3) * 0.7;\n"
    "    c.a *= smoothstep(uSdfEdge - w, uSdfEdge + w, d);\n"
    "  } else if (mode == 2) {\n"
    "    float r = length(vUv * 2.0 - 1.0);\n"
    "    c.a *= 1.0 - smoothstep(0.55, 1.0, r);\n"
    "  } else {\n"
    "    vec2 p = (vUv - 0.5) * 2.0 * vShape.zw;\n"
    "    vec2 q = abs(p) - vShape.zw + vShape.y;\n"
    "    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.y;\n"
    "    c.a *= clamp(0.5 - d, 0.0, 1.0);\n"
    "  }\n"
    "  if (c.a <= 0.002) discard;\n"
    "  fragColor = vec4(mix(c.rgb, uFogColor, fogAmount(length(vFromCamera))), c.a);\n"
    "}\n";

}  // namespace platform::shaders
