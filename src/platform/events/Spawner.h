#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Copies `original` (with its subtree) at `spawnPoint`'s position and rotation, or at its own
/// object's when no spawn point is set. The copy of an inactive original is made active.
class Spawner : public Behaviour {
public:
    ObjectRef original;
    ObjectRef spawnPoint;
    ObjectRef lastSpawned; ///< the newest copy
    int spawned = 0;

    void spawn();

    static void reflect(TypeBuilder<Spawner>& t);
};

inline void Spawner::reflect(TypeBuilder<Spawner>& t)
{
    t.name("Spawner").base<Behaviour>();
    t.field("original", &Spawner::original);
    t.field("spawnPoint", &Spawner::spawnPoint);
    t.field("lastSpawned", &Spawner::lastSpawned);
    t.field("spawned", &Spawner::spawned);
    t.op("spawn", &Spawner::spawn);
}

extern template const TypeInfo& TypeRegistry::add<Spawner>();

} // namespace fg
