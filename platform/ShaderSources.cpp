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

// The geometry target beside the lit colour, read by the outline and the blob shadows: x holds
// the world normal's x and y in a byte each, y and z the bits of the window depth (its high and
// low halves), w the outline style in its low byte, bit 8 a ground that shows blob shadows, bit 9
// a normal facing -z and bits 10-15 how clear of fog the surface is, so that the passes reading it
// need not work the fog out again. Cleared to no style at the far plane.
const std::string_view kGeometry =
    "highp uvec4 packGeometry(vec3 n, uint style, bool receives, float clearness) {\n"
    "  uvec2 xy = uvec2(clamp(n.xy * 0.5 + 0.5, 0.0, 1.0) * 255.0 + 0.5);\n"
    "  highp uint bits = floatBitsToUint(gl_FragCoord.z);\n"
    "  uint flags = (receives ? 256u : 0u) | (n.z < 0.0 ? 512u : 0u) | (uint(clamp(clearness, 0.0, 1.0) * 63.0 + 0.5) << 10);\n"
    "  return uvec4(xy.x | (xy.y << 8), bits >> 16, bits & 65535u, style | flags);\n"
    "}\n"
    "highp float depthOf(highp uvec4 g) { return uintBitsToFloat((g.y << 16) | g.z); }\n"
    "vec3 normalOf(highp uvec4 g) {\n"
    "  vec2 xy = vec2(float(g.x & 255u), float(g.x >> 8)) / 255.0 * 2.0 - 1.0;\n"
    "  float z = sqrt(max(1.0 - dot(xy, xy), 0.0));\n"
    "  return vec3(xy, (g.w & 512u) != 0u ? -z : z);\n"
    "}\n"
    "uint styleOf(highp uvec4 g) { return g.w & 255u; }\n"
    "bool receivesOf(highp uvec4 g) { return (g.w & 256u) != 0u; }\n"
    "float clearnessOf(highp uvec4 g) { return float(g.w >> 10) / 63.0; }\n";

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
    "uniform int uOutlineStyle;\n"  // index into the frame's outline styles, 0 none
    "uniform int uReceivesShadows;\n"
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
    "layout(location = 0) out vec4 fragColor;\n"
    "layout(location = 1) out highp uvec4 geometry;\n"  // dropped where no second target is bound
    "void main() {\n"
    "#ifdef MESH_CHANNELS\n"
    "  vec4 base = uColor * vColor;\n"
    "#else\n"
    "  vec4 base = uColor;\n"
    "#endif\n"
    "  vec3 rgb = base.rgb;\n"
    "  vec3 n = length(vNormal) > 1e-5 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);\n"
    "  if (uLit == 1) {\n"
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
    "  float fog = fogAmount(length(vFromCamera));\n"
    "  fragColor = vec4(mix(rgb, uFogColor, fog), alpha);\n"
    "  geometry = packGeometry(n, uint(uOutlineStyle), uReceivesShadows == 1, 1.0 - fog);\n"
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

// A box under each caster, around the ground its disc can fall on; each pixel of it finds the
// surface the scene drew there and darkens it by the disc's softness, height and fog. Pixels
// covered twice are harmless: the mask keeps the darkest value.
const std::string_view kBlobVertex =
    "layout(location = 0) in vec3 aCorner;\n"  // a corner of the unit cube, -1..1
    "layout(location = 1) in vec4 aCaster;\n"  // centre x, bottom y, centre z, radius
    "layout(location = 2) in vec3 aBox;\n"     // lowest and highest y the disc can fall on, reach around the centre
    "uniform mat4 uViewProjection;\n"
    "out vec4 vCaster;\n"
    "void main() {\n"
    "  vCaster = aCaster;\n"
    "  float y = aCorner.y > 0.0 ? aBox.y : aBox.x;\n"
    "  gl_Position = uViewProjection * vec4(aCaster.x + aCorner.x * aBox.z, y, aCaster.z + aCorner.z * aBox.z, 1.0);\n"
    "}\n";

const std::string_view kBlobFragment =
    "in vec4 vCaster;\n"
    "uniform highp usampler2D uGeometry;\n"
    "uniform highp mat4 uInverseViewProjection;\n"
    "uniform vec2 uViewport;\n"
    "uniform highp vec3 uReach;\n"
    "uniform float uStrength;\n"
    "out vec4 mask;\n"
    "void main() {\n"
    "  highp uvec4 g = texelFetch(uGeometry, ivec2(gl_FragCoord.xy), 0);\n"
    "  if (!receivesOf(g)) discard;\n"
    "  highp vec4 ndc = vec4(gl_FragCoord.xy / uViewport * 2.0 - 1.0, depthOf(g) * 2.0 - 1.0, 1.0);\n"
    "  highp vec4 world = uInverseViewProjection * ndc;\n"
    "  highp vec3 p = world.xyz / world.w;\n"
    "  float height = vCaster.y - p.y;\n"
    "  if (height < -uReach.z) discard;\n"
    "  height = max(height, 0.0);\n"
    "  float fade = 1.0 - height / uReach.x;\n"
    "  if (fade <= 0.0) discard;\n"
    "  float radius = vCaster.w * (1.0 + uReach.y * height);\n"
    "  float disc = 1.0 - smoothstep(radius * 0.3, radius, length(p.xz - vCaster.xz));\n"
    "  float s = disc * fade * fade * uStrength * clearnessOf(g);\n"
    "  if (s <= 0.004) discard;\n"
    "  mask = vec4(s);\n"
    "}\n";

// One triangle over the screen, for passes that shade every pixel once.
const std::string_view kScreenVertex =
    "void main() {\n"
    "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  gl_Position = vec4(corner, 0.0, 1.0);\n"
    "}\n";

// The lit scene into the window with the blob shadows multiplied in and outlines drawn over it,
// and its depth, so that what is blended afterwards still hides behind the meshes. A pixel of an
// outlined surface turns into line where a neighbour `width` pixels away lies well behind the
// plane through it (the silhouette, kept on the near side) or turns away sharply (a crease, kept
// on one side).
const std::string_view kCompositeFragment =
    "uniform sampler2D uScene;\n"
    "uniform highp usampler2D uGeometry;\n"
    "uniform sampler2D uShadow;\n"
    "uniform sampler2D uStyles;\n"  // row 0 colour, row 1 width / 16, per style
    "uniform highp vec2 uInverseDepth;\n"  // 1 / view depth = x - y * window depth
    "uniform ivec2 uLast;\n"              // the last pixel's column and row
    "uniform float uWidthScale;\n"
    "uniform float uDepthEdge;\n"
    "uniform float uCreaseCos;\n"
    "uniform highp float uFullWidthDepth;\n"  // lines thin out beyond this depth, so far things stay readable
    "layout(location = 0) out vec4 fragColor;\n"
    "highp float inverseDepth(highp uvec4 g) { return uInverseDepth.x - uInverseDepth.y * depthOf(g); }\n"
    "float crease(vec3 n, highp float z, highp uvec4 g) {\n"
    "  if (abs(z * inverseDepth(g) - 1.0) > 0.08) return 0.0;\n"
    "  return smoothstep(uCreaseCos + 0.15, uCreaseCos - 0.15, dot(n, normalOf(g)));\n"
    "}\n"
    "void main() {\n"
    "  ivec2 p = ivec2(gl_FragCoord.xy);\n"
    "  highp uvec4 c = texelFetch(uGeometry, p, 0);\n"
    "  vec3 rgb = texelFetch(uScene, p, 0).rgb * (1.0 - texelFetch(uShadow, p, 0).r);\n"
    "  uint style = styleOf(c);\n"
    "  if (style != 0u) {\n"
    "    vec4 line = texelFetch(uStyles, ivec2(int(style), 0), 0);\n"
    "    highp float z = 1.0 / inverseDepth(c);\n"
    "    float width = texelFetch(uStyles, ivec2(int(style), 1), 0).r * 16.0 * uWidthScale;\n"
    "    int w = max(int(width * min(1.0, uFullWidthDepth / z) + 0.5), 1);\n"
    "    highp uvec4 l = texelFetch(uGeometry, ivec2(max(p.x - w, 0), p.y), 0);\n"
    "    highp uvec4 r = texelFetch(uGeometry, ivec2(min(p.x + w, uLast.x), p.y), 0);\n"
    "    highp uvec4 d = texelFetch(uGeometry, ivec2(p.x, max(p.y - w, 0)), 0);\n"
    "    highp uvec4 u = texelFetch(uGeometry, ivec2(p.x, min(p.y + w, uLast.y)), 0);\n"
    "    float bend = min(z * (inverseDepth(l) + inverseDepth(r)), z * (inverseDepth(d) + inverseDepth(u))) - 2.0;\n"
    "    float edge = smoothstep(uDepthEdge, 2.0 * uDepthEdge, -bend);\n"
    "    vec3 n = normalOf(c);\n"
    "    edge = max(edge, max(crease(n, z, r), crease(n, z, u)));\n"
    "    rgb = mix(rgb, line.rgb, edge * line.a * clearnessOf(c));\n"
    "  }\n"
    "  gl_FragDepth = depthOf(c);\n"
    "  fragColor = vec4(rgb, 1.0);\n"
    "}\n";

}  // namespace platform::shaders
