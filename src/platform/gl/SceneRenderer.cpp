/*
 * Turns the live scene into one list of draw items a frame and hands it to the GL layer. After the
 * emitters, camera and light, render() sends each MeshRenderer down one of three paths: terrain
 * patches, the still batcher, or a draw of its own, which also takes those the batcher hands back.
 * Meshes, textures and terrains are built on first use and owned by maps; the items hold raw
 * pointers into them, so the maps must not be cleared between filling the list and drawing it.
 * Terrains and levels of detail not marked seen during a frame are dropped at its end.
 */
#include "platform/gl/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/gl/MeshFactory.h"
#include "platform/gl/ParticleEmitter.h"
#include "platform/gl/ProceduralTextures.h"
#include "platform/physics/PoseInterpolation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg {

namespace {

// Rolling hills drawn for a terrain renderer that has no collider to take its heights from.
constexpr int kDefaultTerrainResolution = 65;
constexpr float kWaterShininess = 80.0f;
// The rightmost factor meets the point first: scale, then rotation, then translation. Unrotated,
// with scale 2 and position (10, 0, 0), the local point (1, 0, 0) lands at (12, 0, 0).
glm::mat4 poseMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

glm::vec3 rgb(const Color& c)
{
    return { c.x, c.y, c.z };
}

// The six planes of the view volume (inside: dot(plane.xyz, p) + plane.w >= 0).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m)
{
    // glm indexes by column first, so m[c][0] over all c is row 0. A clip-space point is inside
    // when -w <= x <= w, and likewise for y and z; x + w >= 0 is the same as dot(r3 + r0, p) >= 0,
    // so each sum or difference of rows is one plane in world space.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes = { r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2 };
    for (glm::vec4& p : planes) {
        // With a normal of length 1 the plane equation gives a distance in metres, which the
        // culling tests compare with a sphere's radius.
        p /= glm::length(glm::vec3(p));
    }
    return planes;
}

// The hills of the physics' generator, brought down to 0 towards the edges so that they rise
// from the ground around them.
std::vector<float> defaultHills()
{
    const int n = kDefaultTerrainResolution;
    std::vector<float> heights = TerrainCollider::generate("hills", 0, n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float edge
                = static_cast<float>(std::min({ x, z, n - 1 - x, n - 1 - z })) / static_cast<float>(n - 1);
            // Full height is reached a quarter of the way in, along a smooth curve. With n = 65, a
            // sample 8 in from the border has edge 8 / 64 = 0.125, so t = 0.5 and the height is
            // halved; on the border itself it is 0.
            const float t = std::clamp(edge / 0.25f, 0.0f, 1.0f);
            heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)]
                *= t * t * (3.0f - 2.0f * t);
        }
    }
    return heights;
}

} // namespace

void SceneRenderer::prepareTextures()
{
    for (const char* name : ProceduralTextures::kNames) {
        // Names built or under way are skipped, so calling this again starts no second job for
        // them.
        if (!textures_.contains(name) && !preparing_.contains(name)) {
            // The job owns its copy of the name. The future has to be stored: destroying one that
            // came from std::async waits for its job, which would make this loop run the jobs one
            // after another.
            preparing_.emplace(name, std::async(std::launch::async, [n = std::string(name)] {
                return ProceduralTextures::make(n);
            }));
        }
    }
}

std::string SceneRenderer::init()
{
    // The starting quality is pushed here because setQuality() returns early when it is given the
    // values already held, the defaults included.
    particles_.setCapacity(static_cast<std::size_t>(quality_.particleBudget()));
    gl_.setPerPixelLighting(quality_.perPixelLighting());
    return gl_.init();
}

void SceneRenderer::setQuality(const RenderQuality& quality)
{
    if (quality == quality_) {
        return;
    }
    // Only these two values shape vertices. Going from level 2 to 3 keeps 24 segments and step 1,
    // so the particle budget and lighting change without a mesh being rebuilt.
    const bool detailChanged
        = quality.meshDetail() != quality_.meshDetail() || quality.terrainStep() != quality_.terrainStep();
    quality_ = quality;
    gl_.setPerPixelLighting(quality_.perPixelLighting());
    particles_.setCapacity(static_cast<std::size_t>(quality_.particleBudget()));
    if (detailChanged) {
        for (auto& table : meshes_) {
            table.clear();
        }
        terrains_.clear();
        // The batcher has been offered meshes from the tables just emptied, so it is cleared with
        // them.
        batcher_.clear();
    }
}

// Pointers handed out by meshFor() and textureFor() dangle after this. The terrain and level maps
// are keyed by address, and a renderer of the next scene may get the address of an old one, so
// stale entries must not stay. Images still in preparing_ are kept, as they hold no GL objects and
// textureFor() can collect them later.
void SceneRenderer::clearCaches()
{
    particles_.clear();
    emitters_.clear();
    for (auto& table : meshes_) {
        table.clear();
    }
    levels_.clear();
    textures_.clear();
    terrains_.clear();
    batcher_.clear();
}

// An empty name means no texture and gives null; any other name gives a texture that stays valid
// until clearCaches().
const GlTexture* SceneRenderer::textureFor(std::string_view name)
{
    if (name.empty()) {
        return nullptr;
    }
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second.get();
    }
    std::optional<TextureImage> image;
    if (auto it = preparing_.find(name); it != preparing_.end()) {
        // get() blocks if the worker has not finished, and it can be called only once on a future,
        // so the entry is erased. The upload below happens on the calling thread, where the GL
        // context is.
        image = it->second.get();
        preparing_.erase(it);
    } else {
        image = ProceduralTextures::make(name);
    }
    auto texture = std::make_unique<GlTexture>();
    // The placeholder is stored under the requested name, so an unknown name is looked up once and
    // not on each frame.
    texture->upload(image ? *image : ProceduralTextures::checker());
    return textures_.emplace(std::string(name), std::move(texture)).first->second.get();
}

SceneRenderer::TerrainMesh& SceneRenderer::terrainFor(MeshRenderer& renderer)
{
    const auto* collider = renderer.object().getComponent<TerrainCollider>();
    // A new entry has resolution 0, which forces the first build below. Setting seen here also
    // covers calls through meshFor(), so an entry used in either way survives the next sweep in
    // render().
    TerrainMesh& entry = terrains_[&renderer];
    entry.seen = true;
    const std::array<float, 8> key = collider ? collider->shapeKey() : std::array<float, 8> {};
    const int step = quality_.terrainStep();
    // Heights are fetched again only when the collider's shape key or the preset's step changes.
    // The whole mesh and the patches are both cut from them, so they are dropped together;
    // addTerrain() takes an empty patch list as the sign to cut anew.
    if (entry.resolution == 0 || entry.key != key || entry.step != step) {
        entry.key = key;
        entry.step = step;
        entry.mesh.reset();
        entry.patches.clear();
        if (collider) {
            entry.heights = collider->effectiveHeights();
            entry.resolution = collider->clampedResolution();
            entry.size = collider->size;
        } else {
            entry.heights = defaultHills();
            entry.resolution = kDefaultTerrainResolution;
            entry.size = glm::vec3(100.0f, 20.0f, 100.0f);
        }
    }
    return entry;
}

// The tables keep ownership. A change of quality, clearCaches() or a reshaped terrain frees the
// mesh, so callers should ask again each frame instead of storing the pointer.
const GpuMesh* SceneRenderer::meshFor(MeshRenderer& renderer, int level)
{
    if (renderer.mesh == "terrain") {
        TerrainMesh& entry = terrainFor(renderer);
        // The level plays no part for terrain. render() comes here only for terrain on the Water
        // layer, which is drawn whole; other terrain goes through addTerrain().
        if (!entry.mesh) {
            entry.mesh = std::make_unique<GpuMesh>();
            entry.mesh->upload(MeshFactory::terrain(entry.heights, entry.resolution, entry.size, entry.step));
        }
        return entry.mesh.get();
    }
    // Shapes without segments have one mesh whatever the level.
    level = MeshFactory::isRound(renderer.mesh) ? std::clamp(level, 0, MeshLod::kLevels - 1) : 0;
    auto& table = meshes_[static_cast<std::size_t>(level)];
    if (auto it = table.find(renderer.mesh); it != table.end()) {
        return it->second.get();
    }
    std::optional<MeshData> data
        = MeshFactory::primitive(renderer.mesh, MeshLod::detail(quality_.meshDetail(), level));
    auto mesh = std::make_unique<GpuMesh>();
    mesh->upload(data ? *data : MeshFactory::box()); // an unknown name shows as a box, never as nothing
    return table.emplace(renderer.mesh, std::move(mesh)).first->second.get();
}

void SceneRenderer::applyMaterial(DrawItem& item, const Material* material)
{
    // Without a material the item keeps the defaults of DrawItem. With one, the emission colour
    // counts only while a keyword is on, so switching the keyword off darkens the object without
    // losing its colour.
    if (!material) {
        return;
    }
    item.color = material->color;
    item.texture = textureFor(material->texture);
    item.uvOffset = material->textureOffset;
    item.uvScale = material->textureScale;
    // Scene files write "EMISSION"; game code that blinks a light toggles "_EMISSION".
    if (material->isKeywordEnabled("EMISSION") || material->isKeywordEnabled("_EMISSION")) {
        item.emission = rgb(material->emissionColor);
    }
}

// Patches are cut once per build of the terrain. Each frame then tests every patch's bounding
// sphere, picks a level for those in view and uploads a level's mesh when it is first needed.
void SceneRenderer::addTerrain(MeshRenderer& renderer, const Material* material,
    const std::array<glm::vec4, 6>& planes, const RenderView& view, float pixelsPerUnit)
{
    // Patches of about this many cells a side: small enough that those behind the eye are
    // skipped, large enough to keep the draw calls few.
    constexpr int kPatchCells = 32;
    // A coarser patch's triangles stay under this (metres), so the fog stays per vertex.
    constexpr float kLongestCoarseEdge = 200.0f;
    TerrainMesh& entry = terrainFor(renderer);
    const int cells = entry.resolution - 1;
    if (cells < 1) {
        return;
    }
    if (entry.patches.empty()) {
        // Rounds to the nearest count: 64 cells give (64 + 16) / 32 = 2 patches a side, 40 give 1
        // and 48 give 2. Small grids still get one.
        const int count = std::max(1, (cells + kPatchCells / 2) / kPatchCells);
        // The ground's diagonal over its cells is the diagonal of one cell: 100 x 100 metres with
        // 64 cells gives 141.4 / 64 = 2.2 metres.
        const float cellDiagonal
            = glm::length(glm::vec2(entry.size.x, entry.size.z)) / static_cast<float>(cells);
        float deepest = 0.0f;
        for (int j = 0; j < count; ++j) {
            for (int i = 0; i < count; ++i) {
                TerrainPatch patch;
                // Multiplying before dividing spreads the remainder and makes neighbours share
                // their border sample: 100 cells in 3 patches run 0-33, 33-66 and 66-100.
                patch.from = { i * cells / count, j * cells / count };
                patch.to = { (i + 1) * cells / count, (j + 1) * cells / count };
                for (int level = 1; level < MeshLod::kLevels; ++level) {
                    // Each level doubles the preset's step: from step 1, level 1 takes every 2nd
                    // sample; from step 2, every 4th. A step longer than the patch's shorter side
                    // is ruled out.
                    const int step = entry.step << level;
                    const bool allowed = cellDiagonal * static_cast<float>(step) <= kLongestCoarseEdge
                        && step <= std::min(patch.to.x - patch.from.x, patch.to.y - patch.from.y);
                    patch.error[static_cast<std::size_t>(level)] = allowed
                        ? MeshFactory::terrainError(
                            entry.heights, entry.resolution, entry.size, step, patch.from, patch.to)
                        : std::numeric_limits<float>::infinity();
                    if (allowed) {
                        // Errors of forbidden levels are infinite and must stay out of this
                        // maximum, or the skirts would be infinitely deep.
                        deepest = std::max(deepest, patch.error[static_cast<std::size_t>(level)]);
                    }
                }
                if (entry.step > 1) {
                    // The full level is the preset's own step; its error against step 1 does not
                    // change between levels, so it is not counted.
                    patch.error[0] = 0.0f;
                }
                entry.patches.push_back(std::move(patch));
            }
        }
        // Deep enough for the largest crack any two neighbours can open; none when every patch
        // is drawn at one step.
        const bool anyCoarse = std::any_of(entry.patches.begin(), entry.patches.end(),
            [](const TerrainPatch& p) { return std::isfinite(p.error[1]); });
        // Looking at level 1 is enough: both limits get stricter as the step grows, so where level
        // 1 is forbidden the coarser ones are too.
        entry.skirtDepth = anyCoarse ? deepest + 1.0f : 0.0f;
    }

    const Transform& t = renderer.transform();
    const glm::vec3 scale = t.lossyScale();
    const Transform::Pose pose = PoseInterpolation::drawPose(t);
    const glm::mat4 model
        = glm::scale(glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation), scale);
    // The largest axis scale keeps the sphere around the box when the scale is uneven: (1, 3, 1)
    // triples the radius.
    const float stretch = std::max({ std::abs(scale.x), std::abs(scale.y), std::abs(scale.z) });
    bool anyVisible = false;
    for (TerrainPatch& patch : entry.patches) {
        // The patch's box in the terrain's frame: the grid's square, heights 0 to the top.
        const glm::vec3 lo(static_cast<float>(patch.from.x) / static_cast<float>(cells) * entry.size.x,
            std::min(0.0f, -entry.skirtDepth),
            static_cast<float>(patch.from.y) / static_cast<float>(cells) * entry.size.z);
        const glm::vec3 hi(static_cast<float>(patch.to.x) / static_cast<float>(cells) * entry.size.x,
            std::max(entry.size.y, 0.0f),
            static_cast<float>(patch.to.y) / static_cast<float>(cells) * entry.size.z);
        const glm::vec3 centre = glm::vec3(model * glm::vec4(0.5f * (lo + hi), 1.0f));
        const float radius = 0.5f * glm::length(hi - lo) * stretch;
        // Serves both the culling and the choice of level. For the latter it is divided by
        // stretch, because patch errors are in the terrain's unscaled metres: ground scaled by 2
        // and 100 metres away is judged like unscaled ground at 50.
        const float distance = glm::length(centre - view.position);
        bool visible = distance - radius <= view.farPlane;
        for (std::size_t i = 0; visible && i < planes.size(); ++i) {
            visible = glm::dot(glm::vec3(planes[i]), centre) + planes[i].w >= -radius;
        }
        if (!visible) {
            // Forgets the last level, so the next choice is not held to one made before the patch
            // left the view. Its uploaded meshes stay.
            patch.level = -1;
            continue;
        }
        // Its nearest part may be as close as the sphere's edge.
        patch.level = MeshLod::terrainLevel(patch.error,
            std::max(distance - radius, 0.0f) / std::max(stretch, 1e-6f), pixelsPerUnit, patch.level);
        // One slot per level, filled the first time the patch is drawn at it, so going back to an
        // earlier level uploads nothing.
        auto& mesh = patch.meshes[static_cast<std::size_t>(patch.level)];
        if (!mesh) {
            mesh = std::make_unique<GpuMesh>();
            mesh->upload(MeshFactory::terrainPatch(entry.heights, entry.resolution, entry.size,
                entry.step << patch.level, patch.from, patch.to, entry.skirtDepth));
        }
        if (mesh->empty()) {
            continue;
        }
        DrawItem item;
        item.mesh = mesh.get();
        item.model = model;
        item.radius = radius;
        applyMaterial(item, material);
        items_.push_back(item);
        anyVisible = true;
    }
    // The terrain counts as one renderer however many patches it has: drawn if at least one patch
    // was, otherwise culled.
    ++(anyVisible ? drawn_ : culled_);
}

int SceneRenderer::levelFor(const MeshRenderer& renderer, float pixels)
{
    // A renderer without an entry starts at level -1. The stored level goes back into choose() as
    // the basis for its margin, and seen keeps the entry through the sweep that ends render().
    LevelState& lod = levels_[&renderer];
    lod.level = MeshLod::choose(pixels, lod.level);
    lod.seen = true;
    return lod.level;
}

void SceneRenderer::addAlone(MeshRenderer& renderer, const Material* material, const GpuMesh* mesh,
    bool water, const StillBatcher::FrameView& frame)
{
    const RenderView& view = frame.view;
    const Transform& t = renderer.transform();
    const glm::vec3 scale = t.lossyScale();
    const Transform::Pose pose = PoseInterpolation::drawPose(t);
    const glm::mat4 model = poseMatrix(pose.position, pose.rotation, scale);
    // The bounds need not be centred on the object's origin, so their centre goes through the
    // whole model matrix.
    const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->boundsCentre(), 1.0f));
    const float radius
        = mesh->boundsRadius() * std::max({ std::abs(scale.x), std::abs(scale.y), std::abs(scale.z) });
    const float distance = glm::length(centre - view.position);
    bool visible = distance - radius <= view.farPlane;
    for (std::size_t i = 0; visible && i < frame.planes.size(); ++i) {
        visible = glm::dot(glm::vec3(frame.planes[i]), centre) + frame.planes[i].w >= -radius;
    }
    if (!visible) {
        ++culled_;
        return;
    }
    // Chosen after culling on purpose: a culled renderer leaves its entry unseen, so it is swept.
    // The mesh passed in is level 0, and its bounds serve whichever level is drawn.
    const int level = levelFor(renderer, MeshLod::screenRadius(radius, distance, frame.pixelsPerUnit));
    if (level > 0) {
        mesh = meshFor(renderer, level);
    }
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    item.radius = radius;
    item.detailLevel = level;
    applyMaterial(item, material);
    if (water) {
        item.waves = quality_.waveHeight();
        item.shininess = kWaterShininess;
        // The material's own texture wins; this fills in when there is no material or it names no
        // texture.
        if (!item.texture) {
            item.texture = textureFor("water");
        }
    }
    items_.push_back(item);
    ++drawn_;
}

void SceneRenderer::syncEmitters(World& world)
{
    constexpr int kMaxBurstsAFrame = 8;
    for (EmitterLink& link : emitters_) {
        link.seen = false;
    }
    for (Component* c : world.findAll(typeOf<ParticleEmitter>())) {
        auto& source = static_cast<ParticleEmitter&>(*c);
        auto it = std::find_if(emitters_.begin(), emitters_.end(),
            [&](const EmitterLink& l) { return l.component == source.handle(); });
        if (it == emitters_.end()) {
            emitters_.push_back({ source.handle() });
            // push_back may move the vector's storage, so the iterator is taken again.
            it = emitters_.end() - 1;
        }
        EmitterLink& link = *it;
        link.seen = true;
        const glm::vec3 at = PoseInterpolation::drawPose(source.transform()).position;
        // The component keeps a running total, so the difference is what was asked for since the
        // last sync. If 20 are due, 8 are fired and 12 are dropped, because burstsSeen then jumps
        // to the full total.
        const int bursts = std::min(source.bursts() - link.burstsSeen, kMaxBurstsAFrame);
        for (int i = 0; i < bursts; ++i) {
            particles_.burst(source.effect, at, source.scale);
        }
        link.burstsSeen = source.bursts();
        const bool changed
            = link.effect != source.effect || link.rate != source.rate || link.scale != source.scale;
        // An id of 0 means nothing is running. A changed effect, rate or scale stops the emitter
        // here, and the next block starts a new one in the same pass.
        if (link.emitterId != 0 && (!source.looping || changed)) {
            particles_.stopEmitter(link.emitterId);
            link.emitterId = 0;
        }
        if (source.looping && link.emitterId == 0) {
            link.emitterId = particles_.startEmitter(source.effect, at, source.rate, source.scale);
            link.effect = source.effect;
            link.rate = source.rate;
            link.scale = source.scale;
        }
        if (link.emitterId != 0) {
            particles_.moveEmitter(link.emitterId, at);
        }
    }
    // Emitters of components that are disabled, inactive or gone stop and their particles fade
    // out; a disabled one keeps its count of bursts, so enabling it again replays none.
    for (EmitterLink& link : emitters_) {
        if (!link.seen && link.emitterId != 0) {
            particles_.stopEmitter(link.emitterId);
            link.emitterId = 0;
        }
    }
    // Has to follow the loop above: a link erased before its emitter was stopped would take the id
    // with it and leave the emitter running.
    std::erase_if(emitters_,
        [&world](const EmitterLink& link) { return !link.seen && !world.resolveComponent(link.component); });
}

void SceneRenderer::render(Engine& engine, glm::ivec2 windowPixels, float frameSeconds)
{
    World& world = engine.world();
    // Emitters and particles advance before the camera is looked for, so effects keep their timing
    // while nothing is being viewed.
    syncEmitters(world);
    particles_.update(frameSeconds);
    gl_.beginScene(windowPixels, quality_.resolutionScale);
    drawn_ = 0;
    drawCalls_ = 0;
    culled_ = 0;

    Camera* camera = Camera::current(world);
    if (!camera) {
        glClearColor(0.12f, 0.12f, 0.14f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scene is closed on this path too. The sweeps at the end are not reached, so levels
        // and terrain meshes stay cached while there is no camera.
        gl_.endScene();
        return;
    }
    const glm::ivec2 size = gl_.sceneSize();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const float drawDistance = std::clamp(quality_.drawDistance, 0.01f, 1.0f);
    RenderView view;
    view.view = camera->drawView(); // where things are drawn between physics steps
    view.projection = camera->projection(aspect, drawDistance);
    view.position = camera->drawPosition();
    view.nearPlane = camera->nearClip;
    // Keeps the far plane beyond the near one: with near 0.3, far 20 and a draw distance of 0.01
    // the product is 0.2, so 0.3003 is used instead.
    view.farPlane = std::max(camera->farClip * drawDistance, camera->nearClip * 1.001f);

    SceneLighting lighting;
    if (const Light* sun = Light::sun(world)) {
        // The light's direction points away from the sun, while the shading wants the vector
        // towards it. Without a sun the defaults of SceneLighting stand, and a negative intensity
        // counts as 0.
        lighting.sunDirection = -sun->direction();
        lighting.sunColor = rgb(sun->color) * std::max(sun->intensity, 0.0f);
    }
    if (const RenderSettings* settings = RenderSettings::current(world)) {
        lighting.fog = settings->fog;
        lighting.fogColor = rgb(settings->fogColor);
        lighting.fogDensity = settings->fogDensity;
        lighting.skyTop = rgb(settings->skyTop);
        lighting.skyHorizon = rgb(settings->skyHorizon);
        lighting.skyAmbient = rgb(settings->ambient);
        // The scene has a single ambient colour, so light from below is taken as 55% of it; the
        // haze is 60% fog colour and 40% a fixed grey-green.
        lighting.groundAmbient = rgb(settings->ambient) * 0.55f;
        lighting.groundHaze = glm::mix(rgb(settings->fogColor), glm::vec3(0.35f, 0.38f, 0.35f), 0.4f);
    }

    StillBatcher::FrameView frame;
    frame.view = view;
    frame.planes = frustumPlanes(view.viewProjection());
    // Pixels on screen per unit of radius over distance.
    frame.pixelsPerUnit = 0.5f * static_cast<float>(size.y) * view.projection[1][1];
    // A negative index means that no renderer is treated as water.
    const int waterLayer = engine.assets().layer("Water");
    items_.clear();
    batcher_.setDetail(quality_.meshDetail(), quality_.perPixelLighting());
    for (Component* c : world.liveOfType(typeOf<MeshRenderer>())) {
        auto& renderer = static_cast<MeshRenderer&>(*c);
        Material* material = renderer.drawMaterial();
        const bool water = waterLayer >= 0 && renderer.object().layer() == waterLayer;
        if (!water && renderer.mesh == "terrain") {
            addTerrain(renderer, material, frame.planes, view, frame.pixelsPerUnit);
            continue;
        }
        const GpuMesh* mesh = meshFor(renderer);
        if (!mesh || mesh->empty()) {
            continue;
        }
        // What the batcher accepts is settled in finish(), after all offers are in. Water is never
        // offered, since merged draws carry no waves.
        if (!water && batcher_.offer(renderer, material, *mesh)) {
            continue;
        }
        addAlone(renderer, material, mesh, water, frame);
    }
    mergedDraws_.clear();
    alone_.clear();
    // Passing levelFor() lets the batcher's choices share levels_ with renderers drawn alone, so
    // the margin holds when one moves between the two paths.
    batcher_.finish(
        frame, [this](const MeshRenderer& r, float pixels) { return levelFor(r, pixels); }, mergedDraws_,
        alone_);
    for (MeshRenderer* renderer : alone_) {
        addAlone(*renderer, renderer->drawMaterial(), meshFor(*renderer), false, frame);
    }
    for (const StillBatcher::Draw& d : mergedDraws_) {
        DrawItem item;
        item.mesh = d.mesh;
        item.model = d.model;
        item.radius = d.radius;
        item.detailLevel = d.detailLevel;
        item.texture = textureFor(d.look->texture);
        item.uvOffset = d.look->uvOffset;
        item.uvScale = d.look->uvScale;
        item.emission = d.look->emission;
        items_.push_back(item);
    }
    // These count parts, while drawCalls_ counts items: 12 parts merged into 2 visible draws add
    // 12 to drawn_ and 2 to drawCalls_. Particles are in neither.
    drawn_ += batcher_.mergedDrawn();
    culled_ += batcher_.mergedCulled();
    drawCalls_ = static_cast<int>(items_.size());
    gl_.drawScene(view, lighting, items_, static_cast<float>(engine.time().time()));
    gl_.drawParticles(view, particles_.particles());
    gl_.endScene();

    // A renderer culled or gone this frame chooses its level afresh when it shows again.
    for (auto it = levels_.begin(); it != levels_.end();) {
        if (!it->second.seen) {
            it = levels_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
    // Terrain meshes of renderers that were not drawn this frame may belong to destroyed ones.
    for (auto it = terrains_.begin(); it != terrains_.end();) {
        if (!it->second.seen) {
            it = terrains_.erase(it);
        } else {
            // The mark is cleared after the sweep and not at the start of a frame, so a terrain
            // fetched through meshFor() between two frames still counts as used in the next.
            it->second.seen = false;
            ++it;
        }
    }
}

} // namespace fg
