/*
 * Registers its object with the world as soon as the component awakes.
 */
#include "platform/device/KeepAcrossLoads.h"

#include "platform/scene/World.h"

namespace fg {

void KeepAcrossLoads::awake()
{
    world().keepAcrossLoads(object());
}

} // namespace fg
