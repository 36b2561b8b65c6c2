#pragma once

#include "platform/core/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg::test {

/// Asks for a scene load from inside a frame, as game code does, when `index` is set.
class SceneRequester : public Behaviour {
public:
    int index = -1;
    int updates = 0;

    void update() override
    {
        ++updates;
        if (index >= 0) {
            engine().scenes().loadScene(index);
            index = -1;
        }
    }

    static void reflect(TypeBuilder<SceneRequester>& t);
};

inline void SceneRequester::reflect(TypeBuilder<SceneRequester>& t)
{
    t.name("SceneRequester").base<Behaviour>();
    t.field("index", &SceneRequester::index);
}

} // namespace fg::test
