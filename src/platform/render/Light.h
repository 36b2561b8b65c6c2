#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

class World;

/// The sun: a directional light shining along its object's forward axis.
class Light : public Behaviour {
public:
    Color color { 1.0f, 0.96f, 0.88f, 1.0f };
    float intensity = 1.0f; ///< >= 0; 1 is a clear midday

    /// The first enabled and active light, or null (the renderer then uses a default sun).
    static Light* sun(const World& world);
    /// World direction the light travels in (unit length).
    glm::vec3 direction() const;

    static void reflect(TypeBuilder<Light>& t);
};

inline void Light::reflect(TypeBuilder<Light>& t)
{
    t.name("Light").base<Behaviour>();
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
}

extern template const TypeInfo& TypeRegistry::add<Light>();

} // namespace fg
