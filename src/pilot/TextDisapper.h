#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// A short-lived caption: each time its object is enabled it hides itself again 1.2 s (scaled)
/// later.
class TextDisapper : public Behaviour {
public:
    static constexpr double kShownSeconds = 1.2;

    void onEnable() override;
    /// Runs `kShownSeconds` after each enabling: hides the object.
    void Delay();

    static void reflect(TypeBuilder<TextDisapper>& t);
};

inline void TextDisapper::reflect(TypeBuilder<TextDisapper>& t)
{
    t.name("TextDisapper").base<Behaviour>();
    t.op("Delay", &TextDisapper::Delay);
}

extern template const TypeInfo& TypeRegistry::add<TextDisapper>();

} // namespace fg
