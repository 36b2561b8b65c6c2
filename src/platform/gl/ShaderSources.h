#pragma once

// The renderer's GLSL, written in the subset that GLSL 3.30 core and GLSL ES 3.00 share;
// ShaderProgram puts the version line in front.

namespace fg::shaders {

/// Lit meshes: sun (Lambert plus a highlight), sky/ground ambient, optional texture, emission,
/// exponential-squared fog that also fades everything out towards the draw distance, and the moving water
/// surface (waves displace the vertices when uWaves > 0). With LIGHT_PER_VERTEX (the water) the sun's
/// Lambert term and the ambient are worked out per vertex: the waves tilt the normal by a few degrees
/// at most, so that interpolating the light looks the same as interpolating the normal. The
/// highlight and the fog stay per pixel.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform float uWaves;
uniform float uTime;
#ifdef LIGHT_PER_VERTEX
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    if (uWaves > 0.0) {
        float a = world.x * 0.045 + uTime * 1.1;
        float b = world.z * 0.06 - uTime * 0.8;
        float c = (world.x + world.z) * 0.11 + uTime * 1.9;
        world.y += uWaves * (sin(a) + 0.7 * sin(b) + 0.3 * sin(c));
        vec2 slope = uWaves * vec2(0.045 * cos(a) + 0.033 * cos(c), 0.042 * cos(b) + 0.033 * cos(c));
        normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    }
    vWorld = world.xyz;
    vNormal = normal;
#ifdef LIGHT_PER_VERTEX
    float sun = max(dot(normal, uSunDirection), 0.0);
    vColor = uColor.rgb * aColor * (mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * normal.y) + uSunColor * sun);
#else
    vColor = aColor;
#endif
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec2 uFadeRange;
uniform float uShininess;
uniform float uTime;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
#ifdef LIGHT_PER_VERTEX
    vec4 base = vec4(vColor, uColor.a);
    if (uHasTexture > 0.5) {
        base *= texture(uTexture, vUv);
    }
    vec3 lit = base.rgb;
#else
    vec4 base = uColor * vec4(vColor, 1.0);
    if (uHasTexture > 0.5) {
        base *= texture(uTexture, vUv);
    }
    float sun = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 lit = base.rgb * (ambient + uSunColor * sun);
#endif
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    if (uShininess > 0.0) {
        vec3 h = normalize(uSunDirection + toEye / max(distance, 0.001));
        lit += uSunColor * pow(max(dot(n, h), 0.0), uShininess) * 0.6;
    }
    lit += uEmission;
    float fog = 1.0 - exp(-(uFogDensity * distance) * (uFogDensity * distance));
    fog = max(fog, clamp((distance - uFadeRange.x) / max(uFadeRange.y - uFadeRange.x, 0.001), 0.0, 1.0));
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

/// Lit meshes, cheap: the light (sun Lambert, sky/ground ambient) is worked out per vertex, which a
/// software renderer pays once per vertex instead of once per pixel; flat-faced and finely divided
/// meshes look the same as with `kMeshFragment`. The fog is per vertex too unless FOG_PER_PIXEL is
/// defined (meshes with long edges, whose ends can be far apart in the fog). TEXTURED samples the
/// material's texture. Untextured with vertex fog, a pixel costs one interpolated colour: the
/// vertex folds the emission and the fog into it.
inline constexpr const char* kVertexLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec2 uFadeRange;
out vec3 vLit;
#ifdef FOG_PER_PIXEL
out vec3 vToEye;
#elif defined(TEXTURED)
out vec3 vAdd;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float sun = max(dot(n, uSunDirection), 0.0);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y) + uSunColor * sun;
    vec3 lit = uColor.rgb * aColor * light;
#ifdef FOG_PER_PIXEL
    vLit = lit;
    vToEye = uCameraPosition - world.xyz;
#else
    float distance = length(uCameraPosition - world.xyz);
    float fog = 1.0 - exp(-(uFogDensity * distance) * (uFogDensity * distance));
    fog = max(fog, clamp((distance - uFadeRange.x) / max(uFadeRange.y - uFadeRange.x, 0.001), 0.0, 1.0));
#ifdef TEXTURED
    vLit = lit * (1.0 - fog);
    vAdd = uEmission * (1.0 - fog) + uFogColor * fog;
#else
    vLit = (lit + uEmission) * (1.0 - fog) + uFogColor * fog;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv * uUvScale + uUvOffset;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kVertexLitFragment = R"(
in vec3 vLit;
#ifdef FOG_PER_PIXEL
in vec3 vToEye;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec2 uFadeRange;
#elif defined(TEXTURED)
in vec3 vAdd;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 lit = vLit;
    float alpha = uColor.a;
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    lit *= texel.rgb;
    alpha *= texel.a;
#endif
#ifdef FOG_PER_PIXEL
    float distance = length(vToEye);
    float fog = 1.0 - exp(-(uFogDensity * distance) * (uFogDensity * distance));
    fog = max(fog, clamp((distance - uFadeRange.x) / max(uFadeRange.y - uFadeRange.x, 0.001), 0.0, 1.0));
    fragColor = vec4(mix(lit + uEmission, uFogColor, fog), alpha);
#elif defined(TEXTURED)
    fragColor = vec4(lit + vAdd, alpha);
#else
    fragColor = vec4(lit, alpha);
#endif
}
)";

/// The sky: one triangle over the screen at the far plane; each pixel's view direction picks the
/// gradient from horizon to zenith, a haze below the horizon and a glow around the sun. The
/// direction from the eye through a point of the screen is linear across it, so the vertices work
/// it out and each pixel only normalises it. A software renderer spends most of the sky's time on
/// its maths, so each pixel does without pow() (a log and an exponential each): the gradient's
/// up^0.6 is a polynomial in sqrt(up), within 0.0012 of it, and the sun's disc, s^600, is s^12
/// (the glow) raised to the 50th power by squaring.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundHaze;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float k = inversesqrt(dot(vDirection, vDirection));
    float up = vDirection.y * k;
    float t = sqrt(max(up, 0.0));
    float gradient = t * (0.48371474 + t * (1.6579424 + t * (-2.8652913 + t * (2.6793927 + t * -0.95695485))));
    // Above the horizon towards the zenith; below it towards the ground haze.
    bool above = up >= 0.0;
    vec3 color = mix(uSkyHorizon, above ? uSkyTop : uGroundHaze, above ? gradient : min(-up * 4.0, 1.0));
    float s = max(dot(vDirection, uSunDirection) * k, 0.0);
    float s4 = s * s;
    s4 *= s4;
    float glow = s4 * s4 * s4;
    float s24 = glow * glow;
    float s48 = s24 * s24;
    float s96 = s48 * s48;
    float s192 = s96 * s96;
    float disc = s192 * s192 * s192 * s24;
    color += uSunColor * (disc * 1.5 + glow * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

/// Particles: camera-facing quads with a soft round falloff; the colour's alpha fades them. Outside
/// the disc the alpha is 0, which leaves the blended pixel as it was without a `discard` (that
/// would cost a software renderer its early depth test). A quad's six corners share one colour,
/// so it is passed flat rather than interpolated for every pixel.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
flat out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float soft = max(1.0 - dot(vCorner, vCorner), 0.0);
    fragColor = vec4(vColor.rgb, vColor.a * soft * soft);
}
)";

/// Stretches the scene's smaller off-screen picture over the window (low quality presets). A
/// textured triangle rather than a framebuffer blit: software renderers blit between formats slowly.
inline constexpr const char* kBlitVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

} // namespace fg::shaders
