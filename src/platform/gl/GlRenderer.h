#pragma once

#include "platform/gl/DrawItem.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/ParticleSystem.h"
#include "platform/gl/RenderView.h"
#include "platform/gl/SceneLighting.h"
#include "platform/gl/ShaderProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
/// short), which keeps a pixel to an interpolated colour and maybe a texel. The water keeps its sun
/// glint and its fog per pixel (its light is per vertex too); per-pixel lighting is kept, with
/// `setPerPixelLighting`, for meshes that are not large and are drawn in full detail (a coarser
/// level means a few pixels across, where per-vertex light looks the same). A mesh program is
/// handed only the uniforms that changed since its last draw.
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
    /// The mesh programs' uniforms (the texture unit, always 0, is set once).
    enum Uniform : int {
        kModel,
        kNormalMatrix,
        kUvOffset,
        kUvScale,
        kWaves,
        kColor,
        kHasTexture,
        kEmission,
        kShininess,
        // The frame's values, the same for every draw:
        kViewProj,
        kTime,
        kSunDirection,
        kSunColor,
        kSkyAmbient,
        kGroundAmbient,
        kCameraPosition,
        kFogColor,
        kFogDensity,
        kFadeRange,
        kUniformCount
    };
    /// The mesh programs: per-pixel lighting, the water (lit per vertex, highlight and fog per pixel),
    /// then the per-vertex ones (textured or not, fog per vertex or per pixel).
    enum Shading : int {
        kPerPixel,
        kWater,
        kVertex,
        kVertexTextured,
        kVertexPixelFog,
        kVertexTexturedPixelFog,
        kShadingCount
    };
    /// A program with its uniforms' locations (-1: not used by it) and the values they were last
    /// given: a draw uploads only what changed, as a software renderer copies all of a program's
    /// constants into the frame whenever one of them changes.
    struct MeshProgram {
        ShaderProgram program;
        std::array<GLint, kUniformCount> location {};
        std::array<std::array<float, 16>, kUniformCount> value {};
        std::array<bool, kUniformCount> known {};
    };
    /// This frame's values for the mesh programs, handed to each when a draw first needs it.
    struct FrameValues {
        glm::mat4 viewProj { 1.0f };
        glm::vec3 sunDirection { 0.0f };
        glm::vec3 sunColor { 0.0f };
        glm::vec3 skyAmbient { 0.0f };
        glm::vec3 groundAmbient { 0.0f };
        glm::vec3 cameraPosition { 0.0f };
        glm::vec3 fogColor { 0.0f };
        glm::vec2 fadeRange { 0.0f };
        float time = 0.0f;
        float fogDensity = 0.0f;
    };
    struct SkyUniforms {
        GLint inverseViewProj, skyTop, skyHorizon, groundHaze, sunDirection, sunColor;
    };

    Shading shadingFor(const DrawItem& item) const;
    /// Opaque meshes and a nearly opaque sea: drawn before the sky, writing depth.
    static bool drawnBeforeSky(const DrawItem& item);
    void drawOne(const DrawItem& item);
    /// Uploads `count` floats (1-4, 9: a mat3, 16: a mat4) to `p`'s uniform when they differ from
    /// what it holds.
    static void set(MeshProgram& p, Uniform uniform, const float* values, int count);
    void drawSky(const RenderView& view, const SceneLighting& lighting);
    void useMeshProgram(const RenderView& view, const SceneLighting& lighting, float seconds);
    void resizeTarget(glm::ivec2 size);

    std::array<MeshProgram, kShadingCount> meshPrograms_;
    FrameValues frame_;
    int currentProgram_ = -1;
    const GlTexture* boundTexture_ = nullptr;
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
