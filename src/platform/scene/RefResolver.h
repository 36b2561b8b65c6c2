#pragma once

#include "platform/scene/ObjectRef.h"

#include <string>
#include <string_view>
#include <variant>

namespace fg {

struct TypeInfo;

/// Turns the paths written in scene files and scenarios into references. ValueCodec parses the
/// path syntax ("/Root/Child", "/Root/Child#TypeName") and checks the types; a resolver only
/// answers what is at a path. The scene loader resolves against the document it is building, the
/// scenario runner against the live world (WorldRefResolver).
class RefResolver {
public:
    virtual ~RefResolver() = default;

    /// The object at an absolute path ("/Root/Child"), or an error message. A resolver that checks
    /// a document before its objects exist answers an empty reference for a path that is there.
    virtual std::variant<ObjectRef, std::string> object(std::string_view path) const = 0;
    /// The first component on the object at `path` that is a `type` (or derives from it), or an
    /// error message (no such object, or no such component on it).
    virtual std::variant<AnyComponentRef, std::string> component(
        std::string_view path, const TypeInfo& type) const = 0;
};

} // namespace fg
