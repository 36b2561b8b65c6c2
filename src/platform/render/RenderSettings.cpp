/*
 * Looks the settings up in the world on each call.
 */
#include "platform/render/RenderSettings.h"

#include "platform/scene/World.h"

namespace fg {

RenderSettings* RenderSettings::current(const World& world)
{
    return world.findFirst<RenderSettings>();
}

} // namespace fg
