#pragma once

#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>
#include <unordered_map>

struct btBroadphasePair;
class btPersistentManifold;

namespace fg {

/// Spots the broadphase pairs whose narrow phase Bullet can leave out this step because it could
/// not change a thing: pairs against the terrain whose other side is well clear above the height
/// field under it, with no contact points from before. For those Bullet would walk the triangles
/// under the shape (for a body, under each of its parts) to find nothing.
///
/// A pair is only ever left out when Bullet's own bookkeeping would stay exactly as it is: its
/// collision algorithm already exists (with a manifold for each part of a body), none of its
/// manifolds holds a point, and for a body every part still overlaps the terrain's bounds and the
/// body's parts are the same as at the last step. So contacts, their order and every later
/// result are the same as when every pair is processed.
class PairShortcuts {
public:
    /// Metres between a shape's box and the highest ground beneath it for its pair to be left out;
    /// far more than any contact threshold.
    static constexpr float kClearance = 1.0f;

    /// Call once before each step's narrow phase.
    void beginStep();
    /// True when this step's narrow phase of `pair` can be left out.
    bool canSkip(const btBroadphasePair& pair);

private:
    struct Seen {
        int revision = 0; // the body's compound revision at the step it was last looked at
    };
    bool allEmpty(const btBroadphasePair& pair, int expected);

    std::unordered_map<std::uint64_t, Seen> last_; // body pairs looked at in the last step
    std::unordered_map<std::uint64_t, Seen> now_; // and in this one
    btAlignedObjectArray<btPersistentManifold*> manifolds_; // scratch
};

} // namespace fg
