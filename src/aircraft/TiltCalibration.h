#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Tilt steering level where the player holds the device: at start it applies the stored level
/// angle ("TiltLevel", hundredths of a degree) to the input, and `LevelHere` (the "level here"
/// button) stores the device's current roll as the new level.
class TiltCalibration : public Behaviour {
public:
    void start() override;
    void LevelHere();

    static void reflect(TypeBuilder<TiltCalibration>& t);
};

inline void TiltCalibration::reflect(TypeBuilder<TiltCalibration>& t)
{
    t.name("TiltCalibration").base<Behaviour>();
    t.op("LevelHere", &TiltCalibration::LevelHere);
}

extern template const TypeInfo& TypeRegistry::add<TiltCalibration>();

} // namespace fg
