#pragma once

#include "platform/gl/DrawItem.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/MeshLod.h"
#include "platform/gl/ParticleSystem.h"
#include "platform/gl/RenderQuality.h"
#include "platform/gl/RenderView.h"
#include "platform/gl/StillBatcher.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

#include <glm/vec2.hpp>

#include <array>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fg {

class Engine;
class MeshRenderer;
class World;
struct Material;

/// Draws a world through the GL renderer: the enabled camera of highest depth, every live
/// MeshRenderer with its material, the sun Light and the scene's RenderSettings (fog, sky,
/// ambient), and the particles of the live ParticleEmitters.
///
/// - Meshes are built once per name (and per quality's detail) and kept; a "terrain" renderer
///   takes its heights from a TerrainCollider on the same object, so the ground drawn is the
///   ground the physics uses; without one it draws rolling hills of 100 x 20 x 100 metres that
///   fall to height 0 towards their edges. Terrain edges get walls down to height 0. A terrain is
///   drawn in square patches: those out of view are skipped, and a far patch whose ground a
///   coarser grid draws within a pixel on screen is drawn with every 2nd or 4th sample (skirts
///   under the patch edges hide the cracks between patches of different steps).
/// - Textures are the procedural ones by name; an unknown name draws the checker placeholder.
/// - An object on the "Water" layer is drawn as the moving sea surface: waves and a sun glint.
/// - Renderers that keep still are drawn merged (StillBatcher): the parts of a body (a plane's
///   fuselage, wings, gear...) as one mesh per body and opaque material, drawn with the body's
///   pose; the scenery as one mesh per cell of the ground and opaque material. Something that
///   moves again (the gear going up, a gate opening) is drawn on its own until it settles.
/// - Round primitives far away or small are drawn with fewer segments (MeshLod), chosen from
///   their size on screen with a margin so that none flickers between two; at the top preset only
///   meshes drawn in full detail are lit per pixel.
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
    /// Renderers drawn (merged parts included) and culled by the last `render`.
    int drawnCount() const { return drawn_; }
    int culledCount() const { return culled_; }
    /// Meshes drawn by the last `render` (a merged body counts once).
    int drawCalls() const { return drawCalls_; }
    /// Drops every cached mesh and texture (a scene change frees terrain meshes).
    void clearCaches();
    /// The renderer's mesh at a level of detail (MeshLod; 0: full) and a texture by name, built
    /// on first use and kept (the minimap's pictures draw the same meshes).
    const GpuMesh* meshFor(MeshRenderer& renderer, int level = 0);
    const GlTexture* textureFor(std::string_view name);

private:
    /// A square of a terrain drawn on its own: culled when out of view, coarser when far.
    struct TerrainPatch {
        glm::ivec2 from { 0 }; // first and last sample, x and z
        glm::ivec2 to { 0 };
        std::array<float, MeshLod::kLevels> error {}; // metres, by level; infinite: not allowed
        std::array<std::unique_ptr<GpuMesh>, MeshLod::kLevels> meshes; // made when needed
        int level = -1; // drawn at last frame
    };
    struct TerrainMesh {
        std::array<float, 8> key {};
        int step = 0;
        std::vector<float> heights;
        int resolution = 0;
        glm::vec3 size { 0.0f };
        std::unique_ptr<GpuMesh> mesh; // the whole ground in one, for the minimap
        std::vector<TerrainPatch> patches;
        float skirtDepth = 0.0f;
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

    /// The renderer's terrain entry, its heights brought up to date (and its meshes dropped when
    /// they changed).
    TerrainMesh& terrainFor(MeshRenderer& renderer);
    /// Adds the visible patches of a terrain to the frame's items, each at its level of detail.
    void addTerrain(MeshRenderer& renderer, const Material* material, const std::array<glm::vec4, 6>& planes,
        const RenderView& view, float pixelsPerUnit);
    /// A draw item's material values.
    void applyMaterial(DrawItem& item, const Material* material);
    /// Adds a renderer drawn on its own (culled, at its level of detail) to the frame's items.
    void addAlone(MeshRenderer& renderer, const Material* material, const GpuMesh* mesh, bool water,
        const StillBatcher::FrameView& frame);
    /// The level of detail of a renderer drawn alone with `pixels` of screen radius, kept in
    /// `levels_` for the next frame's margin.
    int levelFor(const MeshRenderer& renderer, float pixels);
    /// Starts, moves and stops the particle system's emitters after the scene's ParticleEmitters
    /// and fires the bursts they asked for.
    void syncEmitters(World& world);

    GlRenderer gl_;
    RenderQuality quality_;
    ParticleSystem particles_;
    /// Built-in meshes by name, one table per level of detail.
    std::array<std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>>, MeshLod::kLevels> meshes_;
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> textures_;
    std::map<std::string, std::future<std::optional<TextureImage>>, std::less<>> preparing_;
    std::map<const MeshRenderer*, TerrainMesh> terrains_;
    std::vector<DrawItem> items_;
    std::vector<EmitterLink> emitters_;
    /// The level of detail a renderer was drawn at last frame (its choice's margin depends on it).
    struct LevelState {
        int level = -1;
        bool seen = false;
    };
    std::unordered_map<const MeshRenderer*, LevelState> levels_;
    StillBatcher batcher_;
    std::vector<StillBatcher::Draw> mergedDraws_;
    std::vector<MeshRenderer*> alone_;
    int drawn_ = 0;
    int culled_ = 0;
    int drawCalls_ = 0;
};

} // namespace fg
