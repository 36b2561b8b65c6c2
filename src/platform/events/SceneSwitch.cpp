/*
 * Passes the build index on to the engine's scene loader.
 */
#include "platform/events/SceneSwitch.h"

#include "platform/core/Engine.h"

namespace fg {

void SceneSwitch::load(int buildIndex)
{
    engine().scenes().loadScene(buildIndex);
}

} // namespace fg
