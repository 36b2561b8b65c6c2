/*
 * Translates between paths and node indices: find() walks down from a scope's start by name,
 * path() climbs the parent links.
 */
#include "platform/scene/SceneDocument.h"

namespace fg {

int SceneDocument::find(std::string_view path, std::size_t scope) const
{
    if (path.empty() || path.front() != '/' || scope >= scopes_.size()) {
        return -1;
    }
    path.remove_prefix(1);
    const Scope& s = scopes_[scope];
    int current = -1;
    bool first = true;
    while (true) {
        const std::size_t slash = path.find('/');
        // Without a further slash the count is npos, which takes the whole rest as the last step.
        const std::string_view step = path.substr(0, slash);
        int next = -1;
        if (first) {
            // A prefab scope has one possible start, matched by its name in the prefab file, not
            // by the node's own name.
            if (s.root >= 0) {
                next = step == s.rootName ? s.root : -1;
            } else {
                for (std::size_t r : roots_) {
                    // Among roots of the same name the first is taken, with no return to a later
                    // one if a deeper step fails.
                    if (nodes_[r].name == step) {
                        next = static_cast<int>(r);
                        break;
                    }
                }
            }
            first = false;
        } else {
            for (std::size_t c : nodes_[static_cast<std::size_t>(current)].children) {
                if (nodes_[c].name == step) {
                    next = static_cast<int>(c);
                    break;
                }
            }
        }
        // "/Root/" ends in an empty step, so it fails unless a child has an empty name.
        if (next < 0) {
            return -1;
        }
        current = next;
        if (slash == std::string_view::npos) {
            return current;
        }
        path.remove_prefix(slash + 1);
    }
}

std::string SceneDocument::path(std::size_t node) const
{
    std::string out;
    for (int n = static_cast<int>(node); n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent) {
        // Prepending puts ancestors in front: "/Child" becomes "/Root/Child".
        out = "/" + nodes_[static_cast<std::size_t>(n)].name + out;
    }
    return out;
}

} // namespace fg
