#pragma once

#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct btBroadphasePair;
class btCollisionObject;
class btPersistentManifold;

namespace fg {

/// Spots the broadphase pairs whose narrow phase Bullet can leave out this step because its answer
/// is known beforehand:
///   - pairs against the terrain whose other side is well clear above the height field under it,
///     with no contact points from before: Bullet would walk the triangles under the shape (for a
///     body, under each of its parts) to find nothing;
///   - a shape or a body deep inside a trigger box (by kDeepInside all round): Bullet would find
///     each part penetrating it, at a cost (a sphere in a box takes a penetration-depth search).
///     These pairs are listed (`deepInside`) for the contacts to count as overlapping.
///
/// A pair is only ever left out when Bullet's own bookkeeping stays as it is: its collision
/// algorithm already exists (with a manifold for each part of a body), and for a body every part
/// still overlaps the other side's bounds and the body's parts are the same as at the last step.
/// So no manifold is made or dropped at another time, and the solver meets the contacts in the
/// same order as when every pair is processed. Trigger manifolds never reach the solver; the
/// points a deep pair keeps from its last processed step are only read as overlapping, which it
/// is.
class PairShortcuts {
public:
    /// Metres between a shape's box and the highest ground beneath it for its pair to be left out;
    /// far more than any contact threshold.
    static constexpr float kClearance = 1.0f;
    /// Metres a shape's box must stay inside every face of a trigger box for its pair to be left out.
    static constexpr float kDeepInside = 0.5f;

    struct DeepPair {
        const btCollisionObject* trigger = nullptr;
        const btCollisionObject* other = nullptr; // for a body, every part is inside
    };

    /// Call once before each step's narrow phase.
    void beginStep();
    /// True when this step's narrow phase of `pair` can be left out.
    bool canSkip(const btBroadphasePair& pair);
    /// The trigger pairs left out this step because one side is deep inside the other.
    const std::vector<DeepPair>& deepInside() const { return deep_; }

private:
    struct Seen {
        int revision = 0; // the body's compound revision at the step it was last looked at
    };
    bool allEmpty(const btBroadphasePair& pair, int expected);
    bool partsKept(const btBroadphasePair& pair, const btCollisionObject& body);
    bool deepInTrigger(
        const btBroadphasePair& pair, const btCollisionObject& trigger, const btCollisionObject& other);
    bool clearOfTerrain(
        const btBroadphasePair& pair, const btCollisionObject& field, const btCollisionObject& other);

    std::unordered_map<std::uint64_t, Seen> last_; // body pairs looked at in the last step
    std::unordered_map<std::uint64_t, Seen> now_; // and in this one
    btAlignedObjectArray<btPersistentManifold*> manifolds_; // scratch
    std::vector<DeepPair> deep_;
};

} // namespace fg
