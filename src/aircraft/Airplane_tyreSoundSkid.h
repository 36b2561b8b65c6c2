#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

namespace fg {

/// A trigger volume on the runway that plays a tyre skid the first time a wheel (tag "Tyre")
/// touches it, once per scene load. Every wheel contact is logged.
class Airplane_tyreSoundSkid : public Behaviour {
public:
    ComponentRef<AudioSource> Source; ///< plays the skid
    std::string Clip; ///< the skid clip
    bool Is_first = true; ///< true until the skid has played

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Airplane_tyreSoundSkid>& t);
};

inline void Airplane_tyreSoundSkid::reflect(TypeBuilder<Airplane_tyreSoundSkid>& t)
{
    t.name("Airplane_tyreSoundSkid").base<Behaviour>();
    t.field("Source", &Airplane_tyreSoundSkid::Source);
    t.asset("Clip", &Airplane_tyreSoundSkid::Clip, AssetKind::Clip);
    t.field("Is_first", &Airplane_tyreSoundSkid::Is_first);
}

extern template const TypeInfo& TypeRegistry::add<Airplane_tyreSoundSkid>();

} // namespace fg
