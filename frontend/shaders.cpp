/*
 * Holds the GLSL text of the drawing passes as string constants. The stage shaders for meshes and
 * lines write two pictures at once, the fogged colour and the glow alone. The full-screen shaders
 * then shrink the glow, blur it and add it back to the scene under a vignette, while the interface
 * shaders place quads straight in screen space. Outputs of a vertex shader must match the inputs
 * of its fragment shader by name and type, and sky::gfx::Renderer must feed the attribute
 * locations fixed here. The strings set no default float precision, which GLSL ES demands in
 * fragment shaders, so the text put before them has to.
 */
#include "frontend/shaders.h"

namespace sky::gfx::shaders {

// Fog shared by the stage shaders: linear (0), exponential (1), exponential squared (2).
#define SKY_FOG_GLSL                                                                        \
  "uniform int uFogMode;\n"                                                                 \
  "uniform int uFogOn;\n"                                                                   \
  "uniform vec4 uFogColor;\n"                                                               \
  "uniform vec3 uFogParams;\n" /* start, end, density */                                    \
  "float fogKeep(float d) {\n" /* share of the colour that the fog leaves */                \
  "  if (uFogOn == 0) return 1.0;\n"                                                        \
  "  float f;\n"                                                                            \
  "  if (uFogMode == 0) f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);\n" \
  "  else if (uFogMode == 1) f = exp(-uFogParams.z * d);\n"                                 \
  "  else { float e = uFogParams.z * d; f = exp(-e * e); }\n"                               \
  "  return clamp(f, 0.0, 1.0);\n"                                                          \
  "}\n"                                                                                     \
  "vec3 applyFog(vec3 c, float d) {\n"                                                      \
  "  return mix(uFogColor.rgb, c, fogKeep(d));\n"                                           \
  "}\n"

// The four iModel vectors are the columns of the model matrix. Stretching x by 2 gives the
// cofactor diagonal (1, 2, 2), so the normal (1, 1, 0) becomes (1, 2, 0) and stays square to the
// stretched surface. iUV scales first and shifts second: scale 8 and offset 0.25 take u = 1 to
// 8.25. vDepth is the distance from the eye, not the depth along the view, so turning the camera
// does not change the fog on a point.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUV;
layout(location = 10) in vec4 aColorGlow;  // part colour, share of the instance's emission
layout(location = 11) in vec3 aEmission;   // the part's own emission
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
out float vDepth;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix is the inverse transpose up to a scale, which normalize removes; it is
  // far cheaper per vertex than inverse().
  mat3 m = mat3(model);
  mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  // A mirroring scale (negative determinant) would turn the cofactor normal inward.
  float handed = dot(m[0], cof[0]) < 0.0 ? -1.0 : 1.0;
  vNormal = normalize(cof * aNormal) * handed;
  vWorld = world.xyz;
  vUV = aUV * iUV.xy + iUV.zw;
  vColor = vec4(iColor.rgb * aColorGlow.rgb, iColor.a);
  vEmission = aEmission + iEmission.rgb * aColorGlow.a;
  vDepth = length((uView * world).xyz);
  gl_Position = uViewProjection * world;
}
)";

// Glyph textures hold a distance field in red with the outline at 0.5. If d changes by 0.1 per
// pixel, w is 0.075 and alpha climbs from 0 at 0.425 to 1 at 0.575; the 1e-3 floor keeps the two
// smoothstep edges apart, as equal edges are undefined. Emission is added after shade(), so glow
// does not depend on the lights. Fog pulls the colour toward the fog colour but the glow toward
// black, or distant fog would bloom. The light directions must have unit length, since shade()
// uses their dot products as they are.
const char* const kMeshFragment = SKY_FOG_GLSL R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in float vDepth;
uniform sampler2D uTexture;
uniform int uPipeline;  // 0 lit, 1 unlit, 2 glyphs, 3 particles
uniform vec3 uCamera;   // camera position (world)
uniform vec3 uKeyDir;   // directions toward each light (world), and their colours
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uRimDir;
uniform vec3 uRimColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
// What glows (emission only), for the bloom of the post pass.
layout(location = 1) out vec4 fragGlow;

// Key, fill and rim light on a flat face, plus ambient that is a little brighter from above.
vec3 shade(vec3 albedo, vec3 n) {
  vec3 v = normalize(uCamera - vWorld);
  // Open shapes (quads) show both sides; the side seen is lit as the front.
  if (dot(n, v) < 0.0) n = -n;
  float key = max(dot(n, uKeyDir), 0.0);
  float fill = max(dot(n, uFillDir), 0.0);
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * max(dot(n, uRimDir), 0.0);
  vec3 light = uAmbient * (0.5 + 0.25 * n.y) + uKeyColor * key + uFillColor * fill;
  return albedo * light + uRimColor * rim;
}

void main() {
  vec4 c;
  vec3 glow = vec3(0.0);
  if (uPipeline == 2) {
    float d = texture(uTexture, vUV).r;
    float w = max(fwidth(d), 1e-3) * 0.75;
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    if (a <= 0.0) discard;
    c = vec4(vColor.rgb, vColor.a * a);
  } else {
    vec4 t = texture(uTexture, vUV);
    c = clamp(vColor, 0.0, 1.0) * t;
    if (uPipeline == 0) c.rgb = shade(c.rgb, normalize(vNormal));
    glow = vEmission * t.a;
    c.rgb += glow;
    if (c.a <= 0.002) discard;
  }
  fragColor = vec4(applyFog(c.rgb, vDepth), c.a);
  fragGlow = vec4(glow * fogKeep(vDepth), c.a);
}
)";

// Line vertices arrive in world space, so no model matrix is applied, and colour and emission come
// per vertex instead of per instance.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aEmission;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec4 vColor;
out vec3 vEmission;
out vec2 vUV;
out float vDepth;
void main() {
  vColor = aColor;
  vUV = aUV;
  vEmission = aEmission.rgb;
  vDepth = length((uView * vec4(aPosition, 1.0)).xyz);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Follows the unlit path of kMeshFragment but discards nothing. Only the base colour is clamped;
// emission may exceed 1 and reaches both outputs, so the line itself brightens as well as its
// bloom.
const char* const kLineFragment = SKY_FOG_GLSL R"(
in vec4 vColor;
in vec3 vEmission;
in vec2 vUV;
in float vDepth;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;
void main() {
  vec4 t = texture(uTexture, vUV);
  vec4 c = clamp(vColor, 0.0, 1.0) * t;
  vec3 glow = vEmission * t.a;
  fragColor = vec4(applyFog(c.rgb + glow, vDepth), c.a);
  fragGlow = vec4(glow * fogKeep(vDepth), c.a);
}
)";

// iRect is the lower left corner and the size, in the units of uScreen: on an 800 by 600 screen
// the point (400, 150) lands at (0, -0.5). vCorner keeps the place within the quad from 0 to 1
// whatever part of the texture iUV picks, because the fill in kUiFragment is measured on it.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iRect;
layout(location = 2) in vec4 iUV;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iParams;
uniform vec2 uScreen;
out vec2 vCorner;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vParams;
void main() {
  vec2 p = iRect.xy + aCorner * iRect.zw;
  vCorner = aCorner;
  vUV = mix(iUV.xy, iUV.zw, aCorner);
  vColor = iColor;
  vParams = iParams;
  gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vParams.x picks the fill (0 across, 1 upward, 2 radial), y is the filled share and z marks
// glyphs, which ignore the fill. Swapping the arguments of atan puts zero at the top and counts
// clockwise: the right edge gives 0.25, and the left gives -0.25, which wraps to 0.75. The radial
// fill does not look at w.
const char* const kUiFragment = R"(
in vec2 vCorner;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = clamp(vColor, 0.0, 1.0);
  if (vParams.z > 0.5) {
    float d = texture(uTexture, vUV).r;
    float w = max(fwidth(d), 1e-3) * 0.75;
    c.a *= smoothstep(0.5 - w, 0.5 + w, d);
  } else {
    float amount = vParams.y;
    // w: 1 when the fill grows from the right (top) edge.
    vec2 along = vParams.w > 0.5 ? vec2(1.0) - vCorner : vCorner;
    if (vParams.x < 0.5) {
      if (along.x > amount) discard;
    } else if (vParams.x < 1.5) {
      if (along.y > amount) discard;
    } else {
      // Radial fill, clockwise from the top.
      vec2 d = vCorner - vec2(0.5);
      float a = atan(d.x, d.y) / 6.28318530718;
      if (a < 0.0) a += 1.0;
      if (a > amount) discard;
    }
    c *= texture(uTexture, vUV);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Needs a draw of three vertices and no attributes. Ids 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), hence the corners (-1,-1), (3,-1) and (-1,3); clipping leaves just the part where vUV
// runs from 0 to 1.
const char* const kFullscreenVertex = R"(
out vec2 vUV;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// No brightness threshold is needed, because the stage shaders already write the glow to a picture
// of its own.
const char* const kBrightFragment = R"(
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // The glow picture at half size (linear filtering averages four pixels).
  fragColor = vec4(texture(uTexture, vUV).rgb, 1.0);
}
)";

// Blurs along one axis, so a full blur takes two passes with uStep set to one texel in x, then in
// y. The offsets fall between texels, where linear filtering blends two in one fetch: five fetches
// cover nine texels. The weights add up to 1 within rounding, so repeated passes do not change the
// overall brightness.
const char* const kBlurFragment = R"(
in vec2 vUV;
uniform sampler2D uTexture;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  vec3 sum = texture(uTexture, vUV).rgb * 0.227027;
  sum += texture(uTexture, vUV + uStep * 1.384615).rgb * 0.316216;
  sum += texture(uTexture, vUV - uStep * 1.384615).rgb * 0.316216;
  sum += texture(uTexture, vUV + uStep * 3.230769).rgb * 0.070270;
  sum += texture(uTexture, vUV - uStep * 3.230769).rgb * 0.070270;
  fragColor = vec4(sum, 1.0);
}
)";

// Distances are in picture heights, as uAspect scales x, so the vignette stays round. It starts
// 0.25 from the middle; at the centre of the top edge the distance is 0.5, smoothstep gives 0.5,
// and a uVignette of 0.4 leaves 0.8 of the light.
const char* const kCompositeFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform float uVignette;
uniform float uAspect;
out vec4 fragColor;
void main() {
  vec3 c = texture(uScene, vUV).rgb + texture(uBloom, vUV).rgb * uBloomStrength;
  vec2 d = (vUV - 0.5) * vec2(uAspect, 1.0);
  float v = 1.0 - uVignette * smoothstep(0.25, 0.75, length(d));
  fragColor = vec4(c * v, 1.0);
}
)";

}  // namespace sky::gfx::shaders
