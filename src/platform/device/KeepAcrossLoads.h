#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace fg {

/// Keeps its object's root (and everything under it) when another scene loads. What to do when a
/// later scene brings a second copy is the game's business.
class KeepAcrossLoads : public Component {
public:
    void awake() override;

    static void reflect(TypeBuilder<KeepAcrossLoads>& t);
};

inline void KeepAcrossLoads::reflect(TypeBuilder<KeepAcrossLoads>& t)
{
    t.name("KeepAcrossLoads").base<Component>();
}

extern template const TypeInfo& TypeRegistry::add<KeepAcrossLoads>();

} // namespace fg
