/*
 * Plays a clip on the first "Tyre" contact and logs each one; `start` rearms it.
 */
#include "aircraft/Airplane_tyreSoundSkid.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Airplane_tyreSoundSkid::start()
{
    Is_first = true;
}

void Airplane_tyreSoundSkid::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Tyre")) {
        return;
    }
    if (Is_first) {
        if (AudioSource* source = Source.get()) {
            source->playOneShot(Clip);
        }
        // Cleared even when no source is set, so that first contact still uses up the skid.
        Is_first = false;
    }
    Log::debug("tyres Collided");
}

} // namespace fg
