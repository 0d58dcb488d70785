#include "frontend/shaders.h"

namespace sky::gfx::shaders {

// Fog shared by the stage shaders: linear (0), exponential (1), exponential squared (2).
#define SKY_FOG_GLSL                                                                        \
  "uniform int uFogMode;\n"                                                                 \
  "uniform int uFogOn;\n"                                                                   \
  "uniform vec4 uFogColor;\n"                                                               \
  "uniform vec3 uFogParams;\n" /* start, end, density */                                    \
  "vec3 applyFog(vec3 c, float d) {\n"                                                      \
  "  if (uFogOn == 0) return c;\n"                                                          \
  "  float f;\n"                                                                            \
  "  if (uFogMode == 0) f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);\n" \
  "  else if (uFogMode == 1) f = exp(-uFogParams.z * d);\n"                                 \
  "  else { float e = uFogParams.z * d; f = exp(-e * e); }\n"                               \
  "  return mix(uFogColor.rgb, c, clamp(f, 0.0, 1.0));\n"                                   \
  "}\n"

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
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec3 vNormal;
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
  vUV = aUV * iUV.xy + iUV.zw;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vDepth = length((uView * world).xyz);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = SKY_FOG_GLSL R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in float vDepth;
uniform sampler2D uTexture;
uniform int uPipeline;  // 0 lit, 1 unlit, 2 glyphs, 3 particles
uniform vec3 uLightDir;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 c;
  if (uPipeline == 2) {
    float d = texture(uTexture, vUV).r;
    float w = max(fwidth(d), 1e-3) * 0.75;
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    if (a <= 0.0) discard;
    c = vec4(vColor.rgb, vColor.a * a);
  } else {
    vec4 t = texture(uTexture, vUV);
    c = clamp(vColor, 0.0, 1.0) * t;
    if (uPipeline == 0) {
      float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
      c.rgb *= uAmbient + (vec3(1.0) - uAmbient) * diffuse;
    }
    c.rgb += vEmission * t.a;
    if (c.a <= 0.002) discard;
  }
  fragColor = vec4(applyFog(c.rgb, vDepth), c.a);
}
)";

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

const char* const kLineFragment = SKY_FOG_GLSL R"(
in vec4 vColor;
in vec3 vEmission;
in vec2 vUV;
in float vDepth;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUV);
  vec4 c = clamp(vColor, 0.0, 1.0) * t;
  fragColor = vec4(applyFog(c.rgb + vEmission * t.a, vDepth), c.a);
}
)";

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
    if (vParams.x < 0.5) {
      if (vCorner.x > amount) discard;
    } else if (vParams.x < 1.5) {
      if (vCorner.y > amount) discard;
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

const char* const kFullscreenVertex = R"(
out vec2 vUV;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kBrightFragment = R"(
in vec2 vUV;
uniform sampler2D uTexture;
uniform float uThreshold;
out vec4 fragColor;
void main() {
  vec3 c = texture(uTexture, vUV).rgb;
  float l = max(c.r, max(c.g, c.b));
  float k = clamp((l - uThreshold) / max(1.0 - uThreshold, 1e-3), 0.0, 1.0);
  fragColor = vec4(c * k, 1.0);
}
)";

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
