#include "platform/gl/StillBatcher.h"

#include "platform/gl/MeshFactory.h"
#include "platform/physics/PoseInterpolation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>

namespace fg {

namespace {

// Each time a renderer leaves a group it waits twice as long to join again, up to this many
// doublings (about 16 s at 60 frames a second).
constexpr int kMostBackoffs = 5;
// A renderer not seen for this many frames is forgotten (it was destroyed, or stays hidden).
constexpr int kForgetFrames = 3600;

bool samePose(const Transform::Pose& a, const Transform::Pose& b)
{
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

bool inView(const StillBatcher::FrameView& frame, const glm::vec3& centre, float radius, float distance)
{
    bool visible = distance - radius <= frame.view.farPlane;
    for (std::size_t i = 0; visible && i < frame.planes.size(); ++i) {
        visible = glm::dot(glm::vec3(frame.planes[i]), centre) + frame.planes[i].w >= -radius;
    }
    return visible;
}

} // namespace

bool StillBatcher::Look::operator<(const Look& o) const
{
    return std::tie(texture, uvOffset.x, uvOffset.y, uvScale.x, uvScale.y, emission.x, emission.y, emission.z)
        < std::tie(o.texture, o.uvOffset.x, o.uvOffset.y, o.uvScale.x, o.uvScale.y, o.emission.x,
            o.emission.y, o.emission.z);
}

bool StillBatcher::Key::operator<(const Key& o) const
{
    const auto address = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    return std::make_tuple(address(body), rigid, cell.x, cell.y, coarse, std::cref(look))
        < std::make_tuple(address(o.body), o.rigid, o.cell.x, o.cell.y, o.coarse, std::cref(o.look));
}

void StillBatcher::setDetail(int meshDetail, bool perPixelLighting)
{
    if (meshDetail != meshDetail_ || perPixelLighting != perPixelLighting_) {
        clear();
        meshDetail_ = meshDetail;
        perPixelLighting_ = perPixelLighting;
    }
}

void StillBatcher::clear()
{
    groups_.clear();
    ++groupEpoch_;
    members_.clear();
    moves_.clear();
    for (auto& table : primitives_) {
        table.clear();
    }
}

std::size_t StillBatcher::triangleCount() const
{
    std::size_t n = 0;
    for (const auto& [key, g] : groups_) {
        for (const auto& mesh : g.meshes) {
            n += mesh ? mesh->triangleCount() : 0;
        }
    }
    return n;
}

void StillBatcher::leave(Member& m)
{
    if (m.meshOf) {
        m.meshOf = nullptr;
        m.leaves = std::min(m.leaves + 1, kMostBackoffs);
    }
}

bool StillBatcher::movedThisFrame(const Transform& t)
{
    Moves& moves = moves_[&t];
    if (moves.frame != frame_) {
        const Transform::Pose pose = t.pose();
        // One not looked at last frame counts as still: it is known from the next frame on.
        moves.moved = moves.frame + 1 == frame_ && !samePose(moves.pose, pose);
        moves.pose = pose;
        moves.frame = frame_;
    }
    return moves.moved;
}

void StillBatcher::carriedPose(
    const Transform& t, const Member& m, const Transform*& carrier, Transform::Pose& pose)
{
    // Still under the carrier it had (which may have paused, or moved on).
    bool under = false;
    for (const Transform* a = t.parent(); a && m.body && !under; a = a->parent()) {
        under = a == m.body;
    }
    if (under) {
        if (const std::optional<Transform::Pose> p = t.poseIn(*m.body); p && samePose(*p, m.pose)) {
            carrier = m.body;
            pose = *p;
            return;
        }
    }
    carrier = nullptr;
    pose = t.pose();
    if (!m.body && samePose(pose, m.pose)) {
        return; // still in the world
    }
    // It moved: carried by the highest ancestor that moved this frame (a walking animal, a turning
    // rotor), or moving on its own.
    for (const Transform* a = t.parent(); a && movedThisFrame(*a); a = a->parent()) {
        carrier = a;
    }
    if (carrier) {
        pose = *t.poseIn(*carrier);
    }
}

bool StillBatcher::offer(MeshRenderer& renderer, const Material* material, const GpuMesh& mesh)
{
    if (renderer.mesh == "terrain" || (material && material->color.w < 0.999f)) {
        return false; // blended ones are drawn in their own order, back to front
    }
    Member& m = members_[&renderer];
    if (m.handle != renderer.handle()) {
        m = Member {};
        m.handle = renderer.handle();
    }
    m.seen = true;
    m.unseenFrames = 0;
    const auto* body = renderer.object().getComponentInParent<Rigidbody>();
    const Transform* frame = body ? &body->transform() : nullptr;
    Transform::Pose pose {};
    if (frame) {
        const std::optional<Transform::Pose> inBody = renderer.transform().poseIn(*frame);
        if (!inBody) {
            return false;
        }
        pose = *inBody;
    } else {
        carriedPose(renderer.transform(), m, frame, pose);
    }
    const bool rigid = body != nullptr;
    Look look;
    glm::vec3 color(1.0f);
    if (material) {
        look.texture = material->texture;
        look.uvOffset = material->textureOffset;
        look.uvScale = material->textureScale;
        // As the scene renderer draws it alone: scene files write "EMISSION", game code that
        // blinks a light toggles "_EMISSION".
        if (material->isKeywordEnabled("EMISSION") || material->isKeywordEnabled("_EMISSION")) {
            look.emission
                = glm::vec3(material->emissionColor.x, material->emissionColor.y, material->emissionColor.z);
        }
        color = glm::vec3(material->color.x, material->color.y, material->color.z);
    }
    if (frame == m.body && rigid == m.rigid && color == m.color && look == m.look && samePose(pose, m.pose)
        && m.mesh == renderer.mesh) {
        m.stillFrames = std::min(m.stillFrames + 1, kStillFrames << kMostBackoffs);
    } else {
        leave(m);
        m.body = frame;
        m.rigid = rigid;
        m.look = std::move(look);
        m.color = color;
        m.pose = pose;
        m.mesh = renderer.mesh;
        m.stillFrames = 0;
        m.group = nullptr;
        const glm::vec3 s = glm::abs(pose.scale);
        m.centre = pose.transformPoint(mesh.boundsCentre());
        m.radius = mesh.boundsRadius() * std::max({ s.x, s.y, s.z });
    }
    if (m.stillFrames < (kStillFrames << m.leaves) || (!frame && !(m.radius < kLargeRadius))) {
        return false;
    }
    if (!m.group || m.groupEpoch != groupEpoch_) {
        Key key;
        key.body = frame;
        key.rigid = rigid;
        key.look = m.look;
        if (!frame) {
            key.cell = glm::ivec2(std::floor(m.centre.x / kCellSize), std::floor(m.centre.z / kCellSize));
        }
        if (!rigid) {
            key.coarse = perPixelLighting_ || MeshFactory::isRound(m.mesh);
        }
        auto [it, added] = groups_.try_emplace(key);
        if (added) {
            it->second.key = key;
        }
        m.group = &it->second;
        m.groupEpoch = groupEpoch_;
    }
    m.group->pending.push_back(&renderer);
    return true;
}

const MeshData& StillBatcher::primitive(const std::string& mesh, int level)
{
    auto& table = primitives_[static_cast<std::size_t>(level)];
    if (auto it = table.find(mesh); it != table.end()) {
        return it->second;
    }
    std::optional<MeshData> data = MeshFactory::primitive(mesh, MeshLod::detail(meshDetail_, level));
    // An unknown name shows as a box, as it does drawn alone.
    return table.emplace(mesh, data ? std::move(*data) : MeshFactory::box()).first->second;
}

void StillBatcher::append(MeshData& into, const MeshData& part, const Transform::Pose& pose,
    const glm::vec3& origin, const glm::vec3& color)
{
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    const glm::mat3 turn = glm::mat3_cast(pose.rotation);
    const glm::vec3 s = pose.scale;
    const glm::vec3 inverseScale(
        s.x != 0.0f ? 1.0f / s.x : 0.0f, s.y != 0.0f ? 1.0f / s.y : 0.0f, s.z != 0.0f ? 1.0f / s.z : 0.0f);
    // Placed relative to the origin, so that far from the world's centre the floats keep their
    // precision; normals as the inverse transpose of the part's matrix turns them.
    const glm::vec3 offset = pose.position - origin;
    for (MeshVertex v : part.vertices) {
        v.position = offset + turn * (s * v.position);
        v.color = color * v.color; // the shaders' material colour times vertex colour, in that order
        const glm::vec3 n = turn * (v.normal * inverseScale);
        const float length = glm::length(n);
        v.normal = length > 1e-12f ? n / length : turn * v.normal;
        into.vertices.push_back(v);
    }
    for (std::uint32_t index : part.indices) {
        into.indices.push_back(base + index);
    }
}

const GpuMesh* StillBatcher::meshAt(Group& g, int level)
{
    auto& mesh = g.meshes[static_cast<std::size_t>(level)];
    if (!mesh) {
        MeshData merged;
        std::size_t vertices = 0;
        std::size_t indices = 0;
        for (const Built& b : g.built) {
            vertices += primitive(b.mesh, level).vertices.size();
            indices += primitive(b.mesh, level).indices.size();
        }
        merged.vertices.reserve(vertices);
        merged.indices.reserve(indices);
        for (const Built& b : g.built) {
            append(merged, primitive(b.mesh, level), b.pose, g.origin, b.color);
        }
        mesh = std::make_unique<GpuMesh>();
        mesh->upload(merged);
    }
    return mesh.get();
}

std::size_t StillBatcher::estimateVertices(const Group& g)
{
    const int level = g.key.coarse ? MeshLod::kLevels - 1 : 0;
    std::size_t n = 0;
    for (const MeshRenderer* r : g.pending) {
        n += primitive(members_[r].mesh, level).vertices.size();
    }
    return n;
}

void StillBatcher::build(Group& g)
{
    for (const Built& b : g.built) {
        if (auto it = members_.find(b.renderer); it != members_.end() && it->second.meshOf == &g) {
            it->second.meshOf = nullptr;
        }
    }
    g.built.clear();
    for (auto& mesh : g.meshes) {
        mesh.reset();
    }
    g.level = -1;
    g.origin = g.key.body ? glm::vec3(0.0f)
                          : glm::vec3((static_cast<float>(g.key.cell.x) + 0.5f) * kCellSize, 0.0f,
                              (static_cast<float>(g.key.cell.y) + 0.5f) * kCellSize);
    for (MeshRenderer* r : g.pending) {
        Member& m = members_[r];
        g.built.push_back({ r, m.mesh, m.pose, m.color });
        m.meshOf = &g;
    }
    // A body's full mesh is always there: its bounds serve every level.
    meshAt(g, g.key.coarse ? MeshLod::kLevels - 1 : 0);
}

void StillBatcher::draw(Group& g, const FrameView& frame, const LevelChooser& chooseLevel,
    std::vector<Draw>& draws, std::vector<MeshRenderer*>& alone)
{
    int inMesh = 0;
    for (MeshRenderer* r : g.pending) {
        inMesh += members_[r].meshOf == &g ? 1 : 0;
    }
    if (g.built.empty() || static_cast<std::size_t>(inMesh) != g.built.size()) {
        // A member left and the group is not built again yet: all are drawn alone meanwhile.
        alone.insert(alone.end(), g.pending.begin(), g.pending.end());
        g.level = -1;
        return;
    }
    // Members that joined since the build are drawn alone until the next one.
    const auto newcomersAlone = [&] {
        for (MeshRenderer* r : g.pending) {
            if (members_[r].meshOf != &g) {
                alone.push_back(r);
            }
        }
    };
    const int baseLevel = g.key.coarse ? MeshLod::kLevels - 1 : 0;
    const GpuMesh& base = *g.meshes[static_cast<std::size_t>(baseLevel)];
    Draw d;
    d.look = &g.key.look;
    if (g.key.body) {
        // Drawn where the body is between its physics steps (or the carrier is), as its other
        // parts are.
        const Transform::Pose bodyPose = PoseInterpolation::drawPose(*g.key.body);
        d.model = glm::translate(glm::mat4(1.0f), bodyPose.position) * glm::mat4_cast(bodyPose.rotation);
    } else {
        d.model = glm::translate(glm::mat4(1.0f), g.origin);
    }
    const glm::vec3 centre = glm::vec3(d.model * glm::vec4(base.boundsCentre(), 1.0f));
    d.radius = base.boundsRadius();
    const float distance = glm::length(centre - frame.view.position);
    if (!inView(frame, centre, d.radius, distance)) {
        g.level = -1;
        mergedCulled_ += inMesh;
        newcomersAlone();
        return;
    }
    if (g.key.rigid) {
        g.level = MeshLod::choose(MeshLod::screenRadius(d.radius, distance, frame.pixelsPerUnit), g.level);
        d.mesh = meshAt(g, g.level);
        d.detailLevel = g.level;
    } else {
        if (g.key.coarse) {
            // Merged only while every member in view would be drawn at the coarsest level alone.
            for (MeshRenderer* r : g.pending) {
                const Member& m = members_[r];
                const glm::vec3 at = g.key.body ? glm::vec3(d.model * glm::vec4(m.centre, 1.0f)) : m.centre;
                const float memberDistance = glm::length(at - frame.view.position);
                if (!inView(frame, at, m.radius, memberDistance)) {
                    continue;
                }
                const float pixels = MeshLod::screenRadius(m.radius, memberDistance, frame.pixelsPerUnit);
                if (chooseLevel(*r, pixels) < MeshLod::kLevels - 1) {
                    alone.insert(alone.end(), g.pending.begin(), g.pending.end());
                    return;
                }
            }
        }
        d.mesh = &base;
        // Never lit per pixel: alone, its members are lit per vertex too (coarse, or lighting per
        // vertex throughout).
        d.detailLevel = MeshLod::kLevels - 1;
    }
    newcomersAlone();
    draws.push_back(d);
    mergedDrawn_ += inMesh;
}

void StillBatcher::finish(const FrameView& frame, const LevelChooser& chooseLevel, std::vector<Draw>& draws,
    std::vector<MeshRenderer*>& alone)
{
    mergedDrawn_ = 0;
    mergedCulled_ = 0;
    std::vector<Group*> toBuild;
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.pending.empty()) {
            // Its members are gone, moving or hidden.
            for (const Built& b : g.built) {
                if (auto m = members_.find(b.renderer); m != members_.end() && m->second.meshOf == &g) {
                    m->second.meshOf = nullptr;
                }
            }
            it = groups_.erase(it);
            ++groupEpoch_; // members' links to their groups are looked up afresh
            continue;
        }
        std::size_t inMesh = 0;
        for (MeshRenderer* r : g.pending) {
            inMesh += members_[r].meshOf == &g ? 1 : 0;
        }
        const bool current = !g.built.empty() && inMesh == g.built.size() && inMesh == g.pending.size();
        // A lone scenery renderer gains nothing from a mesh of its own; a body's lone part keeps
        // the body's level of detail.
        if (!current && (g.pending.size() >= 2 || g.key.rigid)) {
            toBuild.push_back(&g);
        }
        ++it;
    }
    // Bodies first (few parts, and they come and go with planes), then the largest groups.
    std::stable_sort(toBuild.begin(), toBuild.end(), [](const Group* a, const Group* b) {
        if (a->key.rigid != b->key.rigid) {
            return a->key.rigid;
        }
        return a->pending.size() > b->pending.size();
    });
    std::size_t budget = kBuildVertexBudget;
    bool builtOne = false;
    for (Group* g : toBuild) {
        const std::size_t vertices = estimateVertices(*g);
        if (builtOne && vertices > budget) {
            continue;
        }
        build(*g);
        budget -= std::min(budget, vertices);
        builtOne = true;
    }
    for (auto& [key, g] : groups_) {
        draw(g, frame, chooseLevel, draws, alone);
        g.pending.clear();
    }
    std::erase_if(moves_, [this](const auto& entry) { return entry.second.frame + 1 < frame_; });
    ++frame_;
    for (auto it = members_.begin(); it != members_.end();) {
        Member& m = it->second;
        if (m.seen) {
            m.seen = false;
            ++it;
            continue;
        }
        leave(m);
        m.stillFrames = 0;
        it = ++m.unseenFrames > kForgetFrames ? members_.erase(it) : std::next(it);
    }
}

} // namespace fg
