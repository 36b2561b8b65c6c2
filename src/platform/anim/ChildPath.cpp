/*
 * Walks the path one child name at a time and gives null as soon as a child is missing.
 */
#include "platform/anim/ChildPath.h"

#include "platform/scene/SceneObject.h"

namespace fg {

SceneObject* ChildPath::find(SceneObject& root, std::string_view path)
{
    SceneObject* at = &root;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // Empty and "." steps stay put, so "A//B" reaches the same object as "A/B".
        if (!step.empty() && step != ".") {
            at = at->findChild(step);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

} // namespace fg
