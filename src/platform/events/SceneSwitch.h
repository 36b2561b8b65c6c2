#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Loads a scene by build index from buttons and events. Called during a frame, the new scene
/// replaces the running one at the next frame boundary.
class SceneSwitch : public Behaviour {
public:
    void load(int buildIndex);

    static void reflect(TypeBuilder<SceneSwitch>& t);
};

inline void SceneSwitch::reflect(TypeBuilder<SceneSwitch>& t)
{
    t.name("SceneSwitch").base<Behaviour>();
    t.op("load", &SceneSwitch::load);
}

extern template const TypeInfo& TypeRegistry::add<SceneSwitch>();

} // namespace fg
