/*
 * Holds the vertex and fragment sources that Renderer::Init builds into programs. Uniforms are set
 * by name from Renderer.cpp, so a rename has to be made in both places. The mesh and depth vertex
 * shaders read the same instance matrix, whose bottom row carries a colour instead of 0, 0, 0, 1.
 * The mesh and billboard fragment shaders use the same fog formula, so both fade alike, while the
 * 2D pair works without fog or colour conversion.
 */
#pragma once
// GLSL ES 3.00 sources of every pass. Colours arrive linear except where noted; each colour pass
// that lights or fogs encodes its output to sRGB itself (see ColorSpace.h).

namespace engine::shaders {

// aModel takes attribute locations 3 to 6, one per column. The colour has to be read before the
// bottom row is reset, and without the reset it would spoil the w of every position. The normal
// formula relies on the axes being perpendicular: with a scale of 2 along x, a normal's x is
// multiplied by 2 / 4, the inverse scale. For the glint, a cycle of 0.9 and a phase of 0.2 wrap to
// 0.1, so vGlintTime is 0.8 and the band is running.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vInstance;  // the instance's centre and the length of its first axis
flat out vec4 vColor;     // the instance's linear colour, carried in the model's bottom row
// Where the instance is in its own glint cycle, times 8: the band runs while it is below 1. Each
// instance's cycle starts at a moment hashed from its position, so it is worked out once a vertex
// rather than once a pixel.
flat out float vGlintTime;
uniform float uGlintCycle;  // 0..1 through the glint period
void main() {
  vColor = vec4(aModel[0][3], aModel[1][3], aModel[2][3], aModel[3][3]);
  mat4 model = aModel;
  model[0][3] = 0.0;
  model[1][3] = 0.0;
  model[2][3] = 0.0;
  model[3][3] = 1.0;
  vec4 world = model * vec4(aPosition, 1.0);
  vInstance = vec4(model[3].xyz, length(model[0].xyz));
  float phase = fract(sin(dot(vInstance.xyz, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  vGlintTime = fract(uGlintCycle + phase) * 8.0;
  // Inverse-transpose of rotation * scale without an inverse: divide by the squared scales.
  mat3 m = mat3(model);
  vec3 invScale2 = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = normalize(m * (aNormal * invScale2));
  vWorld = world.xyz;
  vUv = aUv;
  vShadow = uLightViewProjection * vec4(world.xyz + vNormal * uNormalBias, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Shadow() maps the light's clip space from -1..1 to 0..1 and treats points outside the map as
// lit; if three of its four taps are fully lit and one is dark, it returns 0.75. Glint() moves the
// band from -1.2 to 1.2 instance lengths as vGlintTime goes from 0 to 1. Glint is added after
// lighting, so unlit materials show it, and before fog, so distance hides it. With fog from 50 to
// 150, a point 100 away is mixed half and half. Mixing is done in linear colour and encoded last.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uLit;
uniform int uShadows;
uniform int uOpaque;
uniform int uTextured;  // 0: a plain-colour material (its texture is the white one)
uniform float uShadowTexel;
uniform float uGlint;  // strength of the sweeping glint, 0 for none
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vInstance;
flat in vec4 vColor;
flat in float vGlintTime;
out vec4 oColor;

float Shadow() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  // Four hardware-filtered taps: a 4x4 texel PCF footprint.
  float s = 0.0;
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
  return s * 0.25;
}

// A bright band crossing the instance diagonally in the first eighth of its own cycle,
// strongest on faces towards the camera, like a highlight running over polished metal.
vec3 Glint() {
  float t = vGlintTime;
  float across = dot(vWorld - vInstance.xyz, normalize(vec3(1.0, 1.0, 0.3))) / max(vInstance.w, 1e-4);
  float band = 1.0 - smoothstep(0.0, 0.35, abs(across - mix(-1.2, 1.2, t)));
  float facing = max(dot(normalize(vNormal), normalize(uCamera - vWorld)), 0.0);
  return vec3(1.0, 0.95, 0.8) * (uGlint * band * (0.35 + 0.65 * facing));
}

void main() {
  // A plain-colour material reads as white: no texture fetch and no decode for it.
  vec4 tex = vec4(1.0);
  if (uTextured != 0) {
    tex = texture(uTexture, vUv);
    tex.rgb = pow(tex.rgb, vec3(2.2));
  }
  // Opaque materials cut out where the texture is mostly transparent and write full alpha.
  if (uOpaque != 0 && tex.a < 0.5) discard;
  float alpha = uOpaque != 0 ? 1.0 : vColor.a * tex.a;
  vec3 color = vColor.rgb * tex.rgb;
  if (uLit != 0) {
    float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    // A branch, not a select: faces turned from the light (and unshadowed materials) sample nothing.
    float shadow = 1.0;
    if (uShadows != 0 && facing > 0.0) shadow = Shadow();
    color *= uAmbient + uLight * facing * shadow;
  }
  if (uGlint > 0.0 && vGlintTime < 1.0) color += Glint();
  float fog = clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  oColor = vec4(pow(color, vec3(1.0 / 2.2)), alpha);
}
)";

// Must place vertices exactly as kMeshVertex does, or shadows would come away from their meshes.
// Taking only xyz of the product and setting w to 1 has the same effect as resetting the bottom
// row there.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
  // The bottom row carries the instance colour (see InstanceBatcher.h): rows 0..2 place it.
  vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
  gl_Position = uLightViewProjection * vec4(world, 1.0);
}
)";

// The body is empty because the rasteriser writes the depth by itself. No texture is read, so a
// mesh casts the shadow of its whole surface, including parts the mesh shader discards.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One triangle covering the screen; the colour comes from the view direction's elevation.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolation does not keep its length. Its y runs
// from -1 straight down to 1 straight up: at 0.25 the square root gives 0.5, already halfway to
// uTop. Below the horizon the sign is flipped, since pow is undefined for a negative base. Both
// sides give uHorizon at 0, so there is no seam.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
in vec3 vDirection;
out vec4 oColor;
void main() {
  float h = normalize(vDirection).y;
  // The horizon band is narrow and the zenith colour fills most of the sky, as outdoors.
  vec3 color = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.5)) : mix(uHorizon, uBottom, pow(-h, 0.4));
  oColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// Positions arrive in world space, already turned to the camera by the batch's Build, so no model
// matrix is applied. vWorld is passed on only for the fog distance.
inline constexpr const char* kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Vertex colours are sRGB; fog is mixed in linear space like the meshes'.
inline constexpr const char* kBillboardFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
  vec4 tex = texture(uTexture, vUv) * vColor;
  vec3 color = pow(tex.rgb, vec3(2.2));
  float fog = clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  oColor = vec4(pow(color, vec3(1.0 / 2.2)), tex.a);
}
)";

// Screen pixels (origin top-left) to clip space; colours stay sRGB.
inline constexpr const char* kQuad2DVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSlot = int(aSlot + 0.5);
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kQuad2DFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
out vec4 oColor;
// A batch draws from two textures; each quad picks one, or none (slot 2) for plain colour. Both
// are sampled outside any branch, so their mip selection stays well defined.
void main() {
  vec4 a = texture(uTexture0, vUv);
  vec4 b = texture(uTexture1, vUv);
  vec4 tex = vSlot == 0 ? a : (vSlot == 1 ? b : vec4(1.0));
  oColor = tex * vColor;
}
)";

}  // namespace engine::shaders
