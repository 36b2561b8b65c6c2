#pragma once

#include "mission/BodyArrivals.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

namespace fg {

/// A collectable star along the route. Each time the player's plane (tag "Plane") flies into its
/// trigger volume the star's visible object goes out and its effect and pick-up sound play; the
/// volume stays on, so flying back through repeats the effect and the sound. Stars are not counted.
///
/// An entry is the plane coming in: the first of its colliders to enter; the plane enters again
/// only once all of them have left.
class Star_TriggerScript : public Behaviour {
public:
    ObjectRef Star; ///< the star's visible object
    ObjectRef StarEffect; ///< effect, inactive in the scene
    ComponentRef<AudioSource> Source;
    std::string Clip; ///< pick-up sound

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    static void reflect(TypeBuilder<Star_TriggerScript>& t);

private:
    BodyArrivals arrivals_;
};

inline void Star_TriggerScript::reflect(TypeBuilder<Star_TriggerScript>& t)
{
    t.name("Star_TriggerScript").base<Behaviour>();
    t.field("Star", &Star_TriggerScript::Star);
    t.field("StarEffect", &Star_TriggerScript::StarEffect);
    t.field("Source", &Star_TriggerScript::Source);
    t.asset("Clip", &Star_TriggerScript::Clip, AssetKind::Clip);
}

extern template const TypeInfo& TypeRegistry::add<Star_TriggerScript>();

} // namespace fg
