#pragma once

#include "platform/scene/RefResolver.h"

#include <cstddef>
#include <vector>

namespace fg {

class SceneDocument;
class SceneObject;

/// Resolves reference paths against a scene document, within one of its scopes. Without
/// `objects` it only checks that the target is there (and answers empty references); with the
/// objects built from the document's nodes (same indices) it answers references to them.
class DocumentRefResolver : public RefResolver {
public:
    DocumentRefResolver(
        const SceneDocument& document, std::size_t scope, const std::vector<SceneObject*>* objects = nullptr)
        : document_(document)
        , scope_(scope)
        , objects_(objects)
    {
    }

    std::variant<ObjectRef, std::string> object(std::string_view path) const override;
    std::variant<AnyComponentRef, std::string> component(
        std::string_view path, const TypeInfo& type) const override;

private:
    const SceneDocument& document_;
    std::size_t scope_;
    const std::vector<SceneObject*>* objects_;
};

} // namespace fg
