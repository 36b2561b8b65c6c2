#pragma once

#include <string_view>

namespace fg {

class SceneObject;

/// Paths from an object down to one of its descendants, the way animators and tweens name what
/// they move: "Gear/LeftWheel" (child names joined by '/'); "" or "." is the object itself.
class ChildPath {
public:
    /// The descendant of `root` at `path`, or null when a step is missing.
    static SceneObject* find(SceneObject& root, std::string_view path);
};

} // namespace fg
