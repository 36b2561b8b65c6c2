#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Applies the player's HUD readability settings to the canvas on its object when the scene
/// starts: "HudSize" (percent, 90-130, absent 100) becomes the canvas's `userScale`, "HudOutline"
/// (1) its `highContrast`. `Apply` does it again after the settings change.
class HudSettings : public Behaviour {
public:
    static constexpr int kMinSize = 90;
    static constexpr int kMaxSize = 130;

    void start() override;
    void Apply();

    static void reflect(TypeBuilder<HudSettings>& t);
};

inline void HudSettings::reflect(TypeBuilder<HudSettings>& t)
{
    t.name("HudSettings").base<Behaviour>();
    t.op("Apply", &HudSettings::Apply);
}

extern template const TypeInfo& TypeRegistry::add<HudSettings>();

} // namespace fg
