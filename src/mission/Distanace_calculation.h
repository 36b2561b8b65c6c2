#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

class Slider;
class Text;

/// The distance read-out of the heads-up display: every frame, the straight-line distance from
/// the carrying object (the player's plane) to the mission's final target, as a whole number on
/// the text tagged "DistanceText" and as a bar on the slider tagged "DistanceSlider", whose value
/// is its maximum minus the distance: full at the target, empty at the maximum and beyond.
///
/// The three objects are looked up by tag when the component starts. A target that is not there
/// yet (a goal switched on later, by a rescue) is looked for again each frame until it is found;
/// a read-out that is missing is left alone.
class Distanace_calculation : public Behaviour {
public:
    ObjectRef Target; ///< "FinalTarget"
    float Distance = 0.0f; ///< world units from the carrying object to `Target`
    int Distance_value = 0; ///< `Distance` truncated towards zero
    ObjectRef Distance_text; ///< "DistanceText": carries the Text of the read-out
    ObjectRef SliderDistance; ///< "DistanceSlider": carries the Slider of the read-out

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<Distanace_calculation>& t);
};

inline void Distanace_calculation::reflect(TypeBuilder<Distanace_calculation>& t)
{
    t.name("Distanace_calculation").base<Behaviour>();
    t.field("Target", &Distanace_calculation::Target);
    t.field("Distance", &Distanace_calculation::Distance);
    t.field("Distance_value", &Distanace_calculation::Distance_value);
    t.field("Distance_text", &Distanace_calculation::Distance_text);
    t.field("SliderDistance", &Distanace_calculation::SliderDistance);
}

extern template const TypeInfo& TypeRegistry::add<Distanace_calculation>();

} // namespace fg
