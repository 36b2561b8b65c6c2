#pragma once

#include "platform/gl/DrawItem.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/ParticleSystem.h"
#include "platform/gl/RenderQuality.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/Handle.h"

#include <glm/vec2.hpp>

#include <array>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class Engine;
class MeshRenderer;
class World;

/// Draws a world through the GL renderer: the enabled camera of highest depth, every live
/// MeshRenderer with its material, the sun Light and the scene's RenderSettings (fog, sky,
/// ambient), and the particles of the live ParticleEmitters.
///
/// - Meshes are built once per name (and per quality's detail) and kept; a "terrain" renderer
///   takes its heights from a TerrainCollider on the same object, so the ground drawn is the
///   ground the physics uses; without one it draws rolling hills of 100 x 20 x 100 metres that
///   fall to height 0 towards their edges. Terrain edges get walls down to height 0.
/// - Textures are the procedural ones by name; an unknown name draws the checker placeholder.
/// - An object on the "Water" layer is drawn as the moving sea surface: waves and a sun glint.
/// - Culling: a renderer beyond the camera's draw distance (far plane times the quality's draw
///   distance) or outside the view is skipped; fog fades things out before they are cut.
/// - With no enabled camera, the window is cleared to a dark grey.
class SceneRenderer {
public:
    SceneRenderer() = default;

    /// Starts drawing every procedural texture on worker threads (no GL needed), so that the first
    /// frame finds them ready; call as early as possible.
    void prepareTextures();
    /// Builds the GL programs; returns an error message (empty on success). Needs a current context.
    std::string init();
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }

    /// Draws the engine's world for a window of `windowPixels`, leaving the window's framebuffer
    /// bound for the UI. `frameSeconds` advances the particles.
    void render(Engine& engine, glm::ivec2 windowPixels, float frameSeconds);

    /// Particles the game (and its effects) emits into.
    ParticleSystem& particles() { return particles_; }
    /// Renderers drawn and culled by the last `render`.
    int drawnCount() const { return drawn_; }
    int culledCount() const { return culled_; }
    /// Drops every cached mesh and texture (a scene change frees terrain meshes).
    void clearCaches();
    /// The renderer's mesh and a texture by name, built on first use and kept (the minimap's
    /// pictures draw the same meshes).
    const GpuMesh* meshFor(MeshRenderer& renderer);
    const GlTexture* textureFor(std::string_view name);

private:
    struct TerrainMesh {
        std::array<float, 8> key {};
        int step = 0;
        std::unique_ptr<GpuMesh> mesh;
        bool seen = false;
    };

    /// What a live ParticleEmitter component has running in the particle system.
    struct EmitterLink {
        Handle component;
        int emitterId = 0;
        int burstsSeen = 0;
        ParticleEffect effect = ParticleEffect::Fire;
        float rate = 0.0f;
        float scale = 1.0f;
        bool seen = false;
    };

    /// Starts, moves and stops the particle system's emitters after the scene's ParticleEmitters
    /// and fires the bursts they asked for.
    void syncEmitters(World& world);

    GlRenderer gl_;
    RenderQuality quality_;
    ParticleSystem particles_;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> textures_;
    std::map<std::string, std::future<std::optional<TextureImage>>, std::less<>> preparing_;
    std::map<const MeshRenderer*, TerrainMesh> terrains_;
    std::vector<DrawItem> items_;
    std::vector<EmitterLink> emitters_;
    int drawn_ = 0;
    int culled_ = 0;
};

} // namespace fg
