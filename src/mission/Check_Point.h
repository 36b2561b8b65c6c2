#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

namespace fg {

/// One ring of a mission's route. The ring's object carries a box trigger volume; when the
/// player's plane (tag "Plane") flies into it, the ring's markers go out, its passing effect and
/// sound play, `NextCheckPoint` is shown and the ring's own box is switched off, so that it reacts
/// once. One second of game time later (`Delay`) the ring's object is switched off.
///
/// A route is a chain: the first ring active, every later one inactive in the scene, each ring
/// naming the next. A ring can only be passed in order, since an inactive ring has no volume.
class Check_Point : public Behaviour {
public:
    /// Seconds of game time from the pass to the ring's object going out.
    static constexpr double kDeactivateDelay = 1.0;

    ObjectRef Circle; ///< the ring's circle marker
    ObjectRef rectangleOutline; ///< the ring's rectangular outline marker
    ObjectRef StarEffect; ///< shown when the ring is passed; inactive in the scene
    ComponentRef<AudioSource> Source;
    std::string Clip; ///< played once on `Source` when the ring is passed
    ObjectRef NextCheckPoint; ///< the next ring (or what follows the last), inactive in the scene

    void onTriggerEnter(Collider& other) override;
    /// Run by name a second after the pass: switches the ring's object off.
    void Delay();

    static void reflect(TypeBuilder<Check_Point>& t);
};

inline void Check_Point::reflect(TypeBuilder<Check_Point>& t)
{
    t.name("Check_Point").base<Behaviour>();
    t.field("Circle", &Check_Point::Circle);
    t.field("rectangleOutline", &Check_Point::rectangleOutline);
    t.field("StarEffect", &Check_Point::StarEffect);
    t.field("Source", &Check_Point::Source);
    t.asset("Clip", &Check_Point::Clip, AssetKind::Clip);
    t.field("NextCheckPoint", &Check_Point::NextCheckPoint);
    t.op("Delay", &Check_Point::Delay);
}

extern template const TypeInfo& TypeRegistry::add<Check_Point>();

} // namespace fg
