#pragma once

#include "platform/gl/DrawItem.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/ParticleSystem.h"
#include "platform/gl/RenderView.h"
#include "platform/gl/SceneLighting.h"
#include "platform/gl/ShaderProgram.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <vector>

namespace fg {

/// Draws one frame of the 3D scene with OpenGL 3.3 core: the opaque meshes (small ones first, so
/// that the big ground and sea surfaces they cover are mostly rejected by the depth test; a nearly
/// opaque sea last among them, blended but writing depth), the sky where nothing was drawn, the
/// blended meshes back to front, the particles. A software renderer
/// spends its time per pixel, so each pixel should be shaded about once. With a resolution scale below 1 the
/// scene is drawn into a smaller off-screen picture and stretched onto the window, which is what makes the
/// low quality presets cheap on slow phones; the UI is drawn afterwards at full size. At 0.8 and more
/// the stretch would cost about what it saves, so the scene is drawn straight onto the window.
///
/// Shading: meshes are lit per vertex (sun, sky and ground ambient; the fog too where their edges are
/// short), which keeps a pixel to an interpolated colour and maybe a texel. Per-pixel lighting is kept
/// for the water (its waves and sun glint) and, with `setPerPixelLighting`, for meshes that are not
/// large and are drawn in full detail (a coarser level means a few pixels across, where per-vertex
/// light looks the same).
///
/// Use: `init` once with the context current, then per frame `beginScene`, `drawScene`,
/// `drawParticles`, `endScene`.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds the shader programs; returns an error message (empty on success).
    std::string init();

    /// Starts a frame for a window of `windowPixels`; `resolutionScale` (0.25-1, clamped) sizes
    /// the scene's picture. Clears colour and depth.
    void beginScene(glm::ivec2 windowPixels, float resolutionScale);
    /// The scene picture's size in pixels (for the projection's aspect ratio).
    glm::ivec2 sceneSize() const { return sceneSize_; }
    /// Draws the items and the sky; sorts `items` into drawing order. `seconds` drives the waves.
    void drawScene(
        const RenderView& view, const SceneLighting& lighting, std::vector<DrawItem>& items, float seconds);
    void drawParticles(const RenderView& view, const std::vector<ParticleSystem::Particle>& particles);
    /// Puts the scene picture on the window (when it was drawn off screen) and leaves the window's
    /// framebuffer bound with depth testing off, ready for the UI.
    void endScene();

    /// Lights the meshes that are not large and drawn in full detail per pixel (the top presets);
    /// off: per vertex.
    void setPerPixelLighting(bool on) { perPixelLighting_ = on; }

    /// Draw calls of the last frame's meshes.
    int drawCalls() const { return drawCalls_; }
    /// Scales below this draw the scene off screen and stretch it; from it up, straight on the window.
    static constexpr float kOffscreenBelowScale = 0.8f;

private:
    struct MeshUniforms {
        GLint model, viewProj, normalMatrix, uvOffset, uvScale, waves, time, color, texture, hasTexture,
            emission, sunDirection, sunColor, skyAmbient, groundAmbient, cameraPosition, fogColor, fogDensity,
            fadeRange, shininess;
    };
    /// The mesh programs: per-pixel lighting, then the per-vertex ones (textured or not, fog per
    /// vertex or per pixel).
    enum Shading : int {
        kPerPixel,
        kVertex,
        kVertexTextured,
        kVertexPixelFog,
        kVertexTexturedPixelFog,
        kShadingCount
    };
    struct MeshProgram {
        ShaderProgram program;
        MeshUniforms u {};
    };
    struct SkyUniforms {
        GLint inverseViewProj, skyTop, skyHorizon, groundHaze, sunDirection, sunColor;
    };

    Shading shadingFor(const DrawItem& item) const;
    /// Opaque meshes and a nearly opaque sea: drawn before the sky, writing depth.
    static bool drawnBeforeSky(const DrawItem& item);
    void drawOne(const DrawItem& item);
    void drawSky(const RenderView& view, const SceneLighting& lighting);
    void useMeshProgram(const RenderView& view, const SceneLighting& lighting, float seconds);
    void resizeTarget(glm::ivec2 size);

    std::array<MeshProgram, kShadingCount> meshPrograms_;
    int currentProgram_ = -1;
    bool perPixelLighting_ = false;
    ShaderProgram sky_;
    ShaderProgram particle_;
    ShaderProgram blit_;
    SkyUniforms su_ {};
    GLint particleViewProj_ = -1;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0;
    GLuint particleVbo_ = 0;
    std::vector<float> particleVertices_;
    std::size_t particleCapacity_ = 0;
    GLuint fbo_ = 0;
    GLuint colorTarget_ = 0;
    GLuint depthTarget_ = 0;
    glm::ivec2 targetSize_ { 0 };
    glm::ivec2 windowSize_ { 1 };
    glm::ivec2 sceneSize_ { 1 };
    bool offscreen_ = false;
    int drawCalls_ = 0;
};

} // namespace fg
