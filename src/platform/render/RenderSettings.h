#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace fg {

class World;

/// Scene-wide look: fog, the sky gradient and the ambient light. One per scene; the renderer uses
/// the first one and these defaults when a scene has none.
class RenderSettings : public Component {
public:
    bool fog = true;
    Color fogColor { 0.70f, 0.80f, 0.90f, 1.0f };
    float fogDensity = 0.0015f; ///< per metre, >= 0 (exponential squared fog)
    Color skyTop { 0.25f, 0.50f, 0.90f, 1.0f };
    Color skyHorizon { 0.75f, 0.85f, 0.95f, 1.0f };
    Color ambient { 0.35f, 0.38f, 0.42f, 1.0f };

    /// The scene's settings, or null when it has none.
    static RenderSettings* current(const World& world);

    static void reflect(TypeBuilder<RenderSettings>& t);
};

inline void RenderSettings::reflect(TypeBuilder<RenderSettings>& t)
{
    t.name("RenderSettings").base<Component>();
    t.field("fog", &RenderSettings::fog);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogDensity", &RenderSettings::fogDensity);
    t.field("skyTop", &RenderSettings::skyTop);
    t.field("skyHorizon", &RenderSettings::skyHorizon);
    t.field("ambient", &RenderSettings::ambient);
}

extern template const TypeInfo& TypeRegistry::add<RenderSettings>();

} // namespace fg
