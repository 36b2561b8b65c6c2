#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Buttons that store a control scheme under "control" and start the first small-plane mission
/// at once, and one that erases the whole preference store (all progress and settings).
class Changing_Controls : public Behaviour {
public:
    /// The scene the scheme buttons load: the first small-plane mission.
    static constexpr int kFirstMission = 1;

    void Joystcik_Fun();
    void Tilt_Fun();
    void Buttons_Fun();
    void Reset();

    static void reflect(TypeBuilder<Changing_Controls>& t);

private:
    void choose(int scheme);
};

inline void Changing_Controls::reflect(TypeBuilder<Changing_Controls>& t)
{
    t.name("Changing_Controls").base<Behaviour>();
    t.op("Joystcik_Fun", &Changing_Controls::Joystcik_Fun);
    t.op("Tilt_Fun", &Changing_Controls::Tilt_Fun);
    t.op("Buttons_Fun", &Changing_Controls::Buttons_Fun);
    t.op("Reset", &Changing_Controls::Reset);
}

extern template const TypeInfo& TypeRegistry::add<Changing_Controls>();

} // namespace fg
