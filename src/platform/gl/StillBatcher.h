#pragma once

#include "platform/gl/GpuMesh.h"
#include "platform/gl/MeshData.h"
#include "platform/gl/MeshLod.h"
#include "platform/gl/RenderView.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fg {

class MeshRenderer;
struct Material;

/// Draws renderers that keep still as a few merged meshes instead of one draw each: a software
/// renderer pays for every draw call on the thread that makes the frame.
///
/// - Members of a group share a texture, its offset and scale and the emission (their colours are
///   multiplied into the vertices), so opaque renderers of many materials share one draw.
/// - The parts of a body (a Rigidbody's children) that keep their pose in the body are merged per
///   body and look and drawn with the body's pose, at a level of detail chosen from the
///   group's size on screen.
/// - Renderers on no body carried by a moving ancestor (an animal walking, a rotor turning) that
///   keep their pose in it are merged per carrier and look, drawn with the carrier's pose.
/// - Scenery on no body whose world pose, mesh and material stay the same is merged per square
///   cell of the ground (`kCellSize`) and look. Each cell is culled on its own. Large
///   renderers (radius 60 m and more: the ground, runways) stay on their own, so cells stay
///   compact and keep the shading the renderer picks for large meshes.
/// - A cell draws exactly what its members would alone: round primitives (and, with per-pixel
///   lighting, every member) are merged at the coarsest level of detail only, and the cell is
///   drawn merged only while each of its members in view would be drawn at that level alone;
///   otherwise its members are drawn alone, each at its own level.
/// - A member that moves, hides, changes mesh or material (or its material's values) or is
///   destroyed leaves its group at once:
///   the group's other members are drawn alone until the group is built again. Groups are built
///   for a limited number of vertices a frame, so that many of them (the first frames of a scene,
///   a gate that opens) never make one frame slow. A renderer that keeps leaving waits twice as
///   long each time before it joins again, so objects that blink or toggle stay on their own.
///
/// Use per frame: `offer` each live renderer (true: it is merged, do not draw it alone), then
/// `finish` once.
class StillBatcher {
public:
    /// Metres a side of the scenery's cells: a cell of 50-150 objects at the game's airports and
    /// towns, small enough that cells behind the eye are culled.
    static constexpr float kCellSize = 250.0f;
    /// A renderer joins a group once it has kept still this many frames (a spinning propeller or a
    /// blinking light never does).
    static constexpr int kStillFrames = 30;
    /// Renderers at least this large (bounding radius, metres) are never merged into a cell.
    static constexpr float kLargeRadius = 60.0f;
    /// Vertices merged a frame at most (one group is always built, however large).
    static constexpr std::size_t kBuildVertexBudget = 24000;

    /// What a group's members share of their materials. Their colours differ: each member's is
    /// multiplied into its vertex colours, which the shaders multiply by the material colour (then
    /// white), so the product is the same.
    struct Look {
        std::string texture; ///< empty: untextured
        glm::vec2 uvOffset { 0.0f };
        glm::vec2 uvScale { 1.0f };
        glm::vec3 emission { 0.0f }; ///< as drawn: black while the material's emission is off
        bool operator==(const Look&) const = default;
        bool operator<(const Look& o) const;
    };
    /// One merged mesh to draw this frame, in white with its look.
    struct Draw {
        const GpuMesh* mesh = nullptr;
        glm::mat4 model { 1.0f };
        float radius = 0.0f; ///< world metres
        int detailLevel = 0; ///< the level the renderer's shading should treat it as
        const Look* look = nullptr;
    };
    /// The frame's view, as the scene renderer culls with it.
    struct FrameView {
        RenderView view;
        std::array<glm::vec4, 6> planes {}; ///< inside: dot(plane.xyz, p) + plane.w >= 0
        float pixelsPerUnit = 1.0f;
    };
    /// The level a renderer drawn alone gets for `pixels` of screen radius (the scene renderer's
    /// own choice, with its memory of the last frame's level).
    using LevelChooser = std::function<int(const MeshRenderer&, float pixels)>;

    /// Segments of round primitives at full detail, and per-pixel lighting of meshes drawn in full
    /// detail; a change drops every group.
    void setDetail(int meshDetail, bool perPixelLighting);
    void clear();

    /// Takes a live renderer (level 0 mesh `mesh`) into its group when it has kept still;
    /// false: draw it alone.
    bool offer(MeshRenderer& renderer, const Material* material, const GpuMesh& mesh);
    /// Builds groups whose members changed (within the budget), culls the groups and adds those
    /// in view to `draws`. Renderers offered this frame that must be drawn alone after all go to
    /// `alone`.
    void finish(const FrameView& frame, const LevelChooser& chooseLevel, std::vector<Draw>& draws,
        std::vector<MeshRenderer*>& alone);

    /// Renderers drawn within merged meshes by the last `finish`, and those in culled groups.
    int mergedDrawn() const { return mergedDrawn_; }
    int mergedCulled() const { return mergedCulled_; }
    /// Groups of still renderers, and the triangles their meshes hold.
    std::size_t groupCount() const { return groups_.size(); }
    std::size_t triangleCount() const;

    /// Appends `part` placed at `pose` (in the group's frame) to `into`, relative to `origin`, its
    /// vertex colours multiplied by `color`.
    static void append(MeshData& into, const MeshData& part, const Transform::Pose& pose,
        const glm::vec3& origin, const glm::vec3& color);

private:
    struct Group;
    /// What is known of one renderer: what it drew with when it last changed and how long since.
    struct Member {
        Handle handle; // a renderer made at the address of a destroyed one starts afresh
        const Transform* body = nullptr; // the body or carrier it keeps still in; null: the world
        bool rigid = false; // `body` is a Rigidbody's
        Look look;
        glm::vec3 color { 1.0f };
        std::string mesh;
        Transform::Pose pose {}; // in the body, or the world
        glm::vec3 centre { 0.0f }; // bounds, in `body` or the world
        float radius = 0.0f;
        int stillFrames = 0;
        int leaves = 0;
        int unseenFrames = 0;
        bool seen = false;
        const Group* meshOf = nullptr; // the group whose built mesh holds it
        Group* group = nullptr; // the group it is offered to, while `groupEpoch` is current
        std::uint64_t groupEpoch = 0;
    };
    struct Key {
        const Transform* body = nullptr; // null: a cell of the scenery
        bool rigid = false; // a body's parts (else a carrier's, or a cell)
        glm::ivec2 cell { 0 };
        Look look;
        bool coarse = false; // merged at the coarsest level, drawn merged only when all are
        bool operator<(const Key& o) const;
    };
    struct Built {
        const MeshRenderer* renderer = nullptr;
        std::string mesh;
        Transform::Pose pose {};
        glm::vec3 color { 1.0f };
    };
    struct Group {
        Key key;
        std::vector<MeshRenderer*> pending; // this frame's still members
        std::vector<Built> built; // what the meshes hold
        std::array<std::unique_ptr<GpuMesh>, MeshLod::kLevels> meshes; // by level, made when needed
        glm::vec3 origin { 0.0f }; // of the meshes' vertices, in the group's frame
        int level = -1; // body groups: drawn at last frame
    };

    /// A transform's world pose last frame, to tell what moved this frame.
    struct Moves {
        Transform::Pose pose {};
        long frame = -2;
        bool moved = false;
    };

    /// Whether `t`'s world pose changed since last frame (false for one not looked at then).
    bool movedThisFrame(const Transform& t);
    /// The frame a renderer on no body keeps still in, and its pose there: the carrier it had, the
    /// world, or else the highest ancestor that moved this frame (null: the world).
    void carriedPose(const Transform& t, const Member& m, const Transform*& carrier, Transform::Pose& pose);
    /// Leaving a group's mesh: the next wait to join is twice as long.
    void leave(Member& m);
    /// The part's primitive at `level`, made once.
    const MeshData& primitive(const std::string& mesh, int level);
    std::size_t estimateVertices(const Group& g);
    void build(Group& g);
    /// The group's mesh at `level` (built when missing).
    const GpuMesh* meshAt(Group& g, int level);
    /// Whether the group can be drawn as its mesh this frame; adds it to `draws` or its members to
    /// `alone`.
    void draw(Group& g, const FrameView& frame, const LevelChooser& chooseLevel, std::vector<Draw>& draws,
        std::vector<MeshRenderer*>& alone);

    int meshDetail_ = 24;
    bool perPixelLighting_ = false;
    std::unordered_map<const MeshRenderer*, Member> members_;
    std::unordered_map<const Transform*, Moves> moves_;
    long frame_ = 0;
    std::uint64_t groupEpoch_ = 1; // advances whenever a group goes
    std::map<Key, Group> groups_;
    std::array<std::map<std::string, MeshData, std::less<>>, MeshLod::kLevels> primitives_;
    int mergedDrawn_ = 0;
    int mergedCulled_ = 0;
};

} // namespace fg
