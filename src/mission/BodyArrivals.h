#pragma once

#include "platform/scene/ObjectRef.h"

#include <vector>

namespace fg {

class Collider;

/// Which bodies are inside a trigger volume, so that a plane made of several colliders arrives
/// once: `enter` answers true only for the first of a body's colliders to come in, and the body
/// arrives again only after all of them have left. A collider without a body counts on its own.
///
/// The owner calls `enter` and `exit` from its trigger callbacks and `clear` when it stops being
/// live (a trigger that is switched off hears no exits).
class BodyArrivals {
public:
    /// Records the collider as inside; true when no other collider of its body already is.
    bool enter(const Collider& collider);
    void exit(const Collider& collider);
    /// True while any collider of the collider's body is recorded as inside.
    bool isInside(const Collider& collider) const;
    void clear() { inside_.clear(); }

private:
    struct Entry {
        AnyComponentRef collider;
        AnyComponentRef body; ///< its Rigidbody, or the collider itself when it has none
    };

    std::vector<Entry> inside_;
};

} // namespace fg
