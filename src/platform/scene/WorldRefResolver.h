#pragma once

#include "platform/scene/RefResolver.h"

namespace fg {

class World;

/// Resolves paths against the objects of a live world (World::find).
class WorldRefResolver : public RefResolver {
public:
    explicit WorldRefResolver(const World& world)
        : world_(world)
    {
    }

    std::variant<ObjectRef, std::string> object(std::string_view path) const override;
    std::variant<AnyComponentRef, std::string> component(
        std::string_view path, const TypeInfo& type) const override;

private:
    const World& world_;
};

} // namespace fg
