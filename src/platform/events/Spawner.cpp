/*
 * Instantiates a copy at a chosen transform, then activates and records it.
 */
#include "platform/events/Spawner.h"

#include "platform/scene/World.h"

namespace fg {

void Spawner::spawn()
{
    SceneObject* source = original.get();
    // Without an original, lastSpawned and the count stay unchanged.
    if (!source) {
        return;
    }
    const Transform& at = spawnPoint ? spawnPoint->transform() : transform();
    SceneObject& copy = world().instantiate(*source, at.position(), at.rotation());
    copy.setActive(true);
    lastSpawned = ObjectRef(&copy);
    ++spawned;
}

} // namespace fg
